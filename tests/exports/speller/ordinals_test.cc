// The export table as a Windows host sees it: hosts may bind the exports by
// ordinal, so each ordinal must name the same function as its export name,
// the unused range must stay empty, and a call through an ordinal must
// follow the interface's calling convention.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "tests/exports/ExportOrdinals.h"
#include "tests/exports/LibraryUnderTest.h"

namespace {

// The pairs cover ordinals 100 to 115, one for each Speller export name, plus 200 for FindWords;
// every ordinal must resolve to the same function as the name beside it.
TEST(ExportOrdinals, EachOrdinalNamesTheFunctionOfItsName) {
  SKIP_WITHOUT_ORDINALS();
  ExpectOrdinalsNameTheirFunctions(Speller(), {{100, "SpellerDebugCommand"},
                                               {101, "SpellerAddChangeUdr"},
                                               {102, "SpellerAddUdr"},
                                               {103, "SpellerBuiltinUdr"},
                                               {104, "SpellerCheck"},
                                               {105, "SpellerClearUdr"},
                                               {106, "SpellerCloseLex"},
                                               {107, "SpellerDelUdr"},
                                               {108, "SpellerGetListUdr"},
                                               {109, "SpellerGetOptions"},
                                               {110, "SpellerGetSizeUdr"},
                                               {111, "SpellerInit"},
                                               {112, "SpellerOpenLex"},
                                               {113, "SpellerSetOptions"},
                                               {114, "SpellerTerminate"},
                                               {115, "SpellerVersion"},
                                               {200, "FindWords"}});
}

TEST(ExportOrdinals, UnusedOrdinalsResolveToNothing) {
  SKIP_WITHOUT_ORDINALS();
  // 99 and 201 lie outside the table, 116 to 199 inside it but unused.
  EXPECT_EQ(Speller().Ordinal(99), nullptr);
  // Every ordinal from 116 to 199 is checked one by one, and the ordinal is added to the failure
  // message so a stray entry shows which slot is filled.
  for (unsigned ordinal = 116; ordinal < 200; ++ordinal) EXPECT_EQ(Speller().Ordinal(ordinal), nullptr) << ordinal;
  EXPECT_EQ(Speller().Ordinal(201), nullptr);
}

TEST(ExportOrdinals, VersionAnswersThroughItsOrdinal) {
  SKIP_WITHOUT_ORDINALS();
  // Ordinal gives back an untyped address, so it is cast to the version function's type before the
  // call.
  auto version = reinterpret_cast<VersionFunction>(Speller().Ordinal(115));
  ASSERT_NE(version, nullptr);
  VersionInfo info;
  // Filling the struct with 0xCC means the three fields checked below can only match if the call
  // actually wrote them.
  std::memset(&info, 0xCC, sizeof info);
  // A null notice buffer with zero capacity is set on purpose, so that the call is given no room
  // for notice text.
  info.noticeBuffer = nullptr;
  info.noticeCapacity = 0;
  ASSERT_EQ(version(&info), 0u);
  EXPECT_EQ(info.apiVersion, 0x03000000u);
  EXPECT_EQ(info.vendorId, 23u);
  EXPECT_EQ(info.capabilities, 0x10Au);
}

TEST(ExportOrdinals, FindWordsAnswersThroughItsOrdinal) {
  SKIP_WITHOUT_ORDINALS();
  auto findWords = reinterpret_cast<FindWordsFunction>(Speller().Ordinal(200));
  ASSERT_NE(findWords, nullptr);
  // Only the fixed return value of -9 is checked; the six arguments simply give the call a full
  // argument list.
  EXPECT_EQ(findWords(1, 2, 3, 4, 5, 6), -9);
}

#if defined(_WIN32) && !defined(_WIN64)
// The check only runs in 32-bit Windows builds, because only there can the caller and the called
// function disagree about who removes the arguments from the stack.
TEST(ExportOrdinals, CallsThroughOrdinalsCleanTheirArgumentsOffTheStack) {
  VersionInfo info;
  std::memset(&info, 0, sizeof info);
  // Cutting the pointer down to 32 bits loses nothing here, because this code only builds for a
  // 32-bit target.
  const uint32_t versionArguments[] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&info))};
  const uint32_t findWordsArguments[] = {1, 2, 3, 4, 5, 6};
  // The last value of each entry is the expected return value: 0 for the version call, and
  // 0xFFFFFFF7, which is -9 read as an unsigned 32-bit number, for FindWords.
  ExpectCallsCleanTheStack(Speller(), {{115, versionArguments, 1, 0}, {200, findWordsArguments, 6, 0xFFFFFFF7u}});
  // This shows that the call made through the hand-built stack really reached the version function
  // and filled in the struct.
  EXPECT_EQ(info.apiVersion, 0x03000000u);
}
#endif

}  // namespace
