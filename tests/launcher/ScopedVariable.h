// An environment variable set or unset for the length of a test, and given
// back its earlier state afterwards.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

class ScopedVariable {
 public:
  // No value: the variable is unset.
  ScopedVariable(std::string name, std::optional<std::string> value) : name(std::move(name)) {
    if (const char* old = std::getenv(this->name.c_str())) previous = old;
    Apply(value);
  }
  ~ScopedVariable() { Apply(previous); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) const {
    if (value)
      setenv(name.c_str(), value->c_str(), 1);
    else
      unsetenv(name.c_str());
  }

  std::string name;
  std::optional<std::string> previous;
};
