// The working record of one check command or one dictionary hyphenation:
// the call's lexicon list, the word and its case code, the compound
// counters, the call's own copy of the costs, and the buffer in which
// stored forms and candidates are spelled. It lives on the caller's stack
// and belongs to one call on one thread; the suggestion commands keep their
// best list beside it (Suggester).
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/checking/CallListView.h"
#include "engine/lexicon/AnalysisList.h"
#include "engine/lexicon/CostTable.h"
#include "engine/text/CarryOver.h"
#include "engine/text/CaseCode.h"
#include "engine/text/Tokeniser.h"

class Lexicon;
struct CheckOutput;

// A stored form with its terminating zero.
constexpr size_t storedFormUnits = 200;
// A suggestion candidate with its terminating zero: as long as the longest
// word the tokeniser cuts.
constexpr size_t candidateCapacity = wordBufferUnits;
constexpr int32_t defaultPartLimit = 5;

struct CheckContext {
  // The options in force for the call, and the carry-over of its session,
  // which a hit in a replacement list empties.
  CheckContext(uint32_t options, CarryOver& carryOver) : CheckContext(options, carryOver, WithoutCosts{}) {
    costs = CurrentCostTable();
  }
  // For the commands that verify or look words up: only the suggestion
  // searches read the costs, and a call that runs none need not copy them.
  struct WithoutCosts {};
  CheckContext(uint32_t options, CarryOver& carryOver, WithoutCosts) : carryOver(carryOver), options(options) {
    // The rest of each buffer is written before it is read; setting it all
    // would cost a call more than its lookup of a short word.
    wordUnits[0] = wordUnits[1] = 0;
    candidateUnits[0] = candidateUnits[1] = 0;
  }
  // word, wholeWord and candidate point into the record itself.
  CheckContext(const CheckContext&) = delete;
  CheckContext& operator=(const CheckContext&) = delete;

  // The output list of a command. While a command runs, bufferUsed is the
  // index of the list's end mark, the zero that the next string overwrites;
  // the command counts that end mark once, when it finishes.
  // 0 when written or dropped (a duplicate or an empty string), 9 when there
  // is no output record or no room (status 9 is then set). A rating of 0 or
  // above is a ranked suggestion, -1 (or below) a stored form or replacement.
  uint32_t AppendSuggestion(const char16_t* text, int32_t rating, CheckOutput* output) const;
  // Whether one of the strings written so far equals the text.
  static bool IsListed(const char16_t* text, const CheckOutput* output);
  // Appends to the call list, which must have room (listedCount below
  // its capacity).
  void AddToCallList(Lexicon* lexicon);
  // The call list as its builder sees it.
  CallListView CallList() { return {callList, callListCount, listedCount, attachClasses}; }

  CarryOver& carryOver;
  uint32_t options;
  CaseCode caseCode = CaseCodePlain;
  // Whether the caller's lexicon array may be read; the call list refuses
  // it otherwise.
  bool lexiconsReadable = false;
  // The lexicons the call consults, in order; the empty ones of the call's
  // list are left out, but count towards its limit in listedCount. Only
  // the first callListCount are set.
  int32_t callListCount = 0;
  int32_t listedCount = 0;
  Lexicon* callList[callListCapacity];
  // The classes that some analysis of a main lexicon of the call list
  // attaches to (FlagTable::AttachClasses): what a later part may join.
  uint64_t attachClasses = 0;
  // The entry that the last successful user-list Verify matched.
  int32_t matchedEntry = 0;
  AnalysisList analyses;
  AnalysisList partAnalyses;
  uint32_t admitMarked = 0;
  uint32_t compoundAbort = 0;
  int32_t partCount = 0;
  int32_t partLimit = defaultPartLimit;

 private:
  // A zero before the first unit, so a look one unit back reads 0.
  char16_t wordUnits[1 + wordBufferUnits];

 public:
  char16_t* const word = wordUnits + 1;
  const char16_t* wholeWord = word;

 private:
  char16_t candidateUnits[1 + candidateCapacity];

 public:
  char16_t* const candidate = candidateUnits + 1;
  char16_t* CandidateEnd() { return candidate + candidateCapacity; }
  // End of the stored-form buffer that the running lookup writes into (a
  // compound's parts are nested lookups into the same buffer); null while
  // no lookup runs.
  char16_t* formEnd = nullptr;
  // The call's own copy: a continuation may lower the junction cost here
  // without touching the process-wide table. Unset in a context built
  // WithoutCosts.
  CostValues costs;
};
