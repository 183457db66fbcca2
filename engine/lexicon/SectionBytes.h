// What is left of a section for the reader that walks it. A reader takes
// the bytes that a count's records need before it allocates anything for
// them, so that a count the section cannot hold is refused as a bad file,
// even where the file goes on behind the section. A reader given no
// section (a stream that holds just the section) is bounded by the file
// alone.
#pragma once

#include <cstdint>

class SectionBytes {
 public:
  static constexpr uint64_t unbounded = UINT64_MAX;

  explicit SectionBytes(uint64_t size = unbounded) : left(size) {}

  // Takes n bytes when that many are left; false, taking none, otherwise.
  bool Take(uint64_t n) {
    if (n > left) return false;
    left -= n;
    return true;
  }

 private:
  uint64_t left;
};
