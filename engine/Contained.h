// No exception leaves an export: the body's failure value replaces it.
// Guards inside the body give their locks back while the stack unwinds.
#pragma once

#include <utility>

template <typename Result, typename Body>
Result Contained(Result failure, Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    return failure;
  }
}
