// The hyphenator's export table as a Windows host sees it: ordinals 1 to 8
// in the alphabetical order of the names, each naming the function of its
// name, and calls through them that follow the interface's convention.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "tests/exports/ExportOrdinals.h"
#include "tests/exports/LibraryUnderTest.h"

namespace {

// Ordinals 1 to 8 follow the alphabetical order of the names, and ordinal 9 is not exported.
TEST(HyphenatorOrdinals, EachOrdinalNamesTheFunctionOfItsName) {
  SKIP_WITHOUT_ORDINALS();
  ExpectOrdinalsNameTheirFunctions(Hyphenator(), {{1, "HyphenatorCheck"},
                                                  {2, "HyphenatorCloseLex"},
                                                  {3, "HyphenatorGetOptions"},
                                                  {4, "HyphenatorInit"},
                                                  {5, "HyphenatorOpenLex"},
                                                  {6, "HyphenatorSetOptions"},
                                                  {7, "HyphenatorTerminate"},
                                                  {8, "HyphenatorVersion"}});
  EXPECT_EQ(Hyphenator().Ordinal(9), nullptr);
}

TEST(HyphenatorOrdinals, CallsThroughOrdinalsAnswer) {
  SKIP_WITHOUT_ORDINALS();
  // The ordinal's address is cast to the type of the named export, so the call uses that export's
  // convention.
  auto version = reinterpret_cast<decltype(&HyphenatorVersion)>(Hyphenator().Ordinal(8));
  ASSERT_NE(version, nullptr);
  VersionInfo info;
  // 0xCC fills every field, so capabilities reading 0 afterwards shows that the call wrote it. The
  // null buffer with capacity 0 asks for no notice.
  std::memset(&info, 0xCC, sizeof info);
  info.noticeBuffer = nullptr;
  info.noticeCapacity = 0;
  ASSERT_EQ(version(&info), 0u);
  EXPECT_EQ(info.capabilities, 0u);
  auto setOptions = reinterpret_cast<decltype(&HyphenatorSetOptions)>(Hyphenator().Ordinal(6));
  ASSERT_NE(setOptions, nullptr);
  // SetOptions answers 5 for these arguments, the same value the stack test below expects from
  // ordinal 6.
  EXPECT_EQ(setOptions(1, 2, 3), 5u);
}

#if defined(_WIN32) && !defined(_WIN64)
// Each entry gives an ordinal, its arguments as 32-bit words, their count and the expected result.
// The calls are checked for leaving the stack as they found it.
TEST(HyphenatorOrdinals, CallsThroughOrdinalsCleanTheirArgumentsOffTheStack) {
  VersionInfo info;
  std::memset(&info, 0, sizeof info);
  // The pointer fits in 32 bits because this test is built only for 32-bit Windows.
  const uint32_t versionArguments[] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&info))};
  const uint32_t setOptionsArguments[] = {1, 2, 3};
  const uint32_t terminateArguments[] = {0, 0};
  ExpectCallsCleanTheStack(
      Hyphenator(),
      {{8, versionArguments, 1, 0}, {6, setOptionsArguments, 3, 5}, {7, terminateArguments, 2, 0x00810002}});
  // The Version call through ordinal 8 did fill the record.
  EXPECT_EQ(info.apiVersion, 0x03000000u);
}
#endif

}  // namespace
