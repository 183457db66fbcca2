// The argument checks of SpellerCheck, made before the session is looked at.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/MappedPages.h"
#include "tests/exports/Session.h"

namespace {

// The engine does not know command 5. A call that passes every argument check therefore returns
// ResultUnknownCommand, which the tests read as the records having been accepted.
constexpr uint32_t unknownCommand = 5;

// These records pass every check, and each case changes one field from here.
struct CheckRecords {
  std::u16string text = u"kala guolli";
  int32_t lexicons[1] = {1};
  std::vector<char16_t> buffer = std::vector<char16_t>(64, u'#');
  std::vector<SuggestionEntry> entries = std::vector<SuggestionEntry>(8);
  CheckInput in{};
  CheckOutput out{};

  // The pointers point into this object's own members, so a copy of CheckRecords would still point
  // at the original's.
  CheckRecords() {
    in.text = text.c_str();
    in.lexicons = lexicons;
    in.textLength = static_cast<uint32_t>(text.size());
    in.lexiconCount = 1;
    in.rangeStart = 0;
    // The range covers the whole text, 11 units starting at 0.
    in.rangeLength = in.textLength;
    out.buffer = buffer.data();
    out.entries = entries.data();
    out.entryCapacity = static_cast<uint32_t>(entries.size());
    out.bufferCapacity = static_cast<uint32_t>(buffer.size());
  }
};

class CheckArgumentsTest : public SessionTest {
 protected:
  // Run builds fresh records for every call, so no change carries over from one case to the next.
  uint32_t Run(const std::function<void(CheckRecords&)>& change) {
    CheckRecords r;
    change(r);
    return Speller().Check(session, unknownCommand, &r.in, &r.out);
  }
};

// Unchanged records reach the engine, which answers only that the command is unknown.
TEST_F(CheckArgumentsTest, ValidRecordsReachTheEngine) {
  EXPECT_EQ(Run([](CheckRecords&) {}), ResultUnknownCommand);
}

// The pages are mapped once here and captured by the cases that need an unreadable or a read-only
// pointer.
TEST_F(CheckArgumentsTest, FieldsOutOfRangeAreRefused) {
  MappedPages none({MappedPages::Access::None});
  MappedPages readOnly({MappedPages::Access::ReadOnly});
  struct Case {
    const char* name;
    std::function<void(CheckRecords&)> change;
    uint32_t expected;
  };
  // The range must end within the text without wrapping: start 1 with length 11 ends at 12, one
  // past the 11 units. 0x7FFFFF is accepted as a lexicon count and 0x800000 is refused. A buffer
  // needs at least two units. States 0, 1, 2 and 6 pass, while 3, 8 and the high bit are refused.
  const std::vector<Case> cases = {
      {"range at the end, empty", [](CheckRecords& r) { r.in.rangeStart = r.in.textLength; r.in.rangeLength = 0; },
       ResultUnknownCommand},
      {"range one past the end", [](CheckRecords& r) { r.in.rangeStart = 1; }, ResultBadArgument},
      {"start past the end", [](CheckRecords& r) { r.in.rangeStart = r.in.textLength + 1; r.in.rangeLength = 0; },
       ResultBadArgument},
      {"start that would wrap", [](CheckRecords& r) { r.in.rangeStart = 0xFFFFFFFF; r.in.rangeLength = 1; },
       ResultBadArgument},
      {"length that would wrap", [](CheckRecords& r) { r.in.rangeStart = 1; r.in.rangeLength = 0xFFFFFFFF; },
       ResultBadArgument},
      {"state 1", [](CheckRecords& r) { r.in.state = 1; }, ResultUnknownCommand},
      {"state 2", [](CheckRecords& r) { r.in.state = 2; }, ResultUnknownCommand},
      {"state 3", [](CheckRecords& r) { r.in.state = 3; }, ResultBadArgument},
      {"state 6", [](CheckRecords& r) { r.in.state = 6; }, ResultUnknownCommand},
      {"state 8", [](CheckRecords& r) { r.in.state = 8; }, ResultBadArgument},
      {"state high bit", [](CheckRecords& r) { r.in.state = 0x80000000; }, ResultBadArgument},
      {"no text", [](CheckRecords& r) { r.in.text = nullptr; }, ResultBadArgument},
      {"no lexicons", [](CheckRecords& r) { r.in.lexicons = nullptr; }, ResultBadArgument},
      {"no lexicon count", [](CheckRecords& r) { r.in.lexiconCount = 0; }, ResultBadArgument},
      {"lexicon count limit", [](CheckRecords& r) { r.in.lexiconCount = 0x800000; }, ResultBadArgument},
      {"largest lexicon count", [](CheckRecords& r) { r.in.lexiconCount = 0x7FFFFF; }, ResultUnknownCommand},
      {"text length limit", [](CheckRecords& r) { r.in.textLength = 0x800000; }, ResultBadArgument},
      {"no entry slots", [](CheckRecords& r) { r.out.entryCapacity = 0; }, ResultBadArgument},
      {"entry capacity limit", [](CheckRecords& r) { r.out.entryCapacity = 0x800000; }, ResultBadArgument},
      {"buffer of one unit", [](CheckRecords& r) { r.out.bufferCapacity = 1; }, ResultBadArgument},
      {"buffer of two units", [](CheckRecords& r) { r.out.bufferCapacity = 2; }, ResultUnknownCommand},
      {"buffer capacity limit", [](CheckRecords& r) { r.out.bufferCapacity = 0x800000; }, ResultBadArgument},
      {"no entries", [](CheckRecords& r) { r.out.entries = nullptr; }, ResultBadArgument},
      {"no buffer", [](CheckRecords& r) { r.out.buffer = nullptr; }, ResultBadArgument},
      {"unreadable text", [&](CheckRecords& r) { r.in.text = none.As<char16_t>(); }, ResultBadArgument},
      {"unreadable entries", [&](CheckRecords& r) { r.out.entries = none.As<SuggestionEntry>(); },
       ResultBadArgument},
      {"read-only entries", [&](CheckRecords& r) { r.out.entries = readOnly.As<SuggestionEntry>(); },
       ResultBadArgument},
      {"read-only buffer", [&](CheckRecords& r) { r.out.buffer = readOnly.As<char16_t>(); }, ResultBadArgument},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.change), c.expected) << c.name;
}

// Null or unreadable input and output records are refused before the session is used.
TEST_F(CheckArgumentsTest, RecordsThemselvesMustBeAccessible) {
  CheckRecords r;
  MappedPages none({MappedPages::Access::None});
  MappedPages readOnly({MappedPages::Access::ReadOnly});
  EXPECT_EQ(Speller().Check(session, unknownCommand, nullptr, &r.out), ResultBadArgument);
  EXPECT_EQ(Speller().Check(session, unknownCommand, &r.in, nullptr), ResultBadArgument);
  EXPECT_EQ(Speller().Check(session, unknownCommand, none.As<CheckInput>(), &r.out), ResultBadArgument);
  EXPECT_EQ(Speller().Check(session, unknownCommand, &r.in, none.As<CheckOutput>()), ResultBadArgument);
  // The output record is written, so a read-only one is refused as well.
  EXPECT_EQ(Speller().Check(session, unknownCommand, &r.in, readOnly.As<CheckOutput>()), ResultBadArgument);
}

// Handle 0 is refused before the records are looked at. Another bad handle, such as session + 1000
// or -1, is found only after the records pass: with a null input, the same bad handle gets
// ResultBadArgument.
TEST_F(CheckArgumentsTest, HandleZeroFirstOtherBadHandlesAfterTheRecords) {
  CheckRecords r;
  EXPECT_EQ(Speller().Check(0, unknownCommand, nullptr, nullptr), ResultBadHandle);
  EXPECT_EQ(Speller().Check(session + 1000, unknownCommand, nullptr, &r.out), ResultBadArgument);
  EXPECT_EQ(Speller().Check(session + 1000, unknownCommand, &r.in, &r.out), ResultBadHandle);
  EXPECT_EQ(Speller().Check(-1, unknownCommand, &r.in, &r.out), ResultBadHandle);
}

// State 3 refuses the call before command 2 runs. The sentinels in status, bufferUsed and the
// first unit of the buffer show that nothing was written.
TEST_F(CheckArgumentsTest, RefusedCallsWriteNothing) {
  CheckRecords r;
  r.in.state = 3;
  r.out.status = 0xABCD;
  r.out.bufferUsed = 0xABCD;
  EXPECT_EQ(Speller().Check(session, 2, &r.in, &r.out), ResultBadArgument);
  EXPECT_EQ(r.out.status, 0xABCDu);
  EXPECT_EQ(r.out.bufferUsed, 0xABCDu);
  EXPECT_EQ(r.buffer[0], u'#');
}

// With valid records, each listed command reaches the engine and is answered as unknown.
TEST_F(CheckArgumentsTest, EveryOtherCommandIsUnknown) {
  CheckRecords r;
  for (uint32_t command : {0u, 1u, 5u, 6u, 8u, 9u, 11u, 0xFFFFFFFFu})
    EXPECT_EQ(Speller().Check(session, command, &r.in, &r.out), ResultUnknownCommand) << command;
}

}  // namespace
