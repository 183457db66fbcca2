// Opening, listing and changing user lists through the exports.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/exports/Session.h"



// These are the results kept from an OpenLex call on a user list.
struct OpenedList {
  uint32_t result;
  int32_t handle;
  uint32_t readOnly;
  uint32_t language;
};

inline OpenedList OpenList(int32_t session, const std::u16string& path, uint32_t type = LexiconTypeWordList,
                           bool create = false, uint32_t language = 0xFFFF) {
  // The create flag is passed as 1 or 0.
  LexiconOpenIn in{path.c_str(), create ? 1u : 0u, type, language};
  LexiconOpenOut out;
  // The 0xEE fill makes any field the call leaves alone show that pattern in the result; the
  // notice buffer is then cleared to null with capacity 0.
  std::memset(&out, 0xEE, sizeof out);
  out.noticeBuffer = nullptr;
  out.noticeCapacity = 0;
  const uint32_t result = Speller().OpenLex(session, &in, &out);
  return {result, out.lexicon, out.readOnly, out.language};
}

// The strings of a listing, from the start.
inline std::vector<std::u16string> ListStrings(int32_t session, int32_t handle, int32_t start = 0) {
  std::vector<char16_t> buffer(4096, u'#');
  CheckOutput out{};
  out.buffer = buffer.data();
  out.bufferCapacity = static_cast<uint32_t>(buffer.size());
  EXPECT_EQ(Speller().GetListUdr(session, handle, start, &out), ResultOk);
  std::vector<std::u16string> strings;
  // This walks zero-terminated strings until it reaches an empty one.
  for (const char16_t* s = buffer.data(); *s != 0; s += std::char_traits<char16_t>::length(s) + 1)
    strings.emplace_back(s);
  // The number of strings read must equal the entry count that the call reported.
  EXPECT_EQ(strings.size(), out.entryCount);
  return strings;
}

using Strings = std::vector<std::u16string>;
