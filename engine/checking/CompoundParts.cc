// The callbacks at every word end of the match walk and the tolerant walk.
// A part that leaves input is followed by a walk of the rest over the trie
// of every main lexicon of the call.
#include "engine/checking/CompoundAnalysis.h"
#include "engine/checking/TrieSearch.h"
#include "engine/checking/Verifier.h"
#include "engine/lexicon/MainLexicon.h"

namespace {

// Part limit and counters put back on every way out of a re-verification.
struct CompoundFields {
  explicit CompoundFields(CheckContext& context)
      : context(context), abort(context.compoundAbort), limit(context.partLimit), count(context.partCount) {}
  ~CompoundFields() {
    context.compoundAbort = abort;
    context.partLimit = limit;
    context.partCount = count;
  }
  CheckContext& context;
  const uint32_t abort;
  const int32_t limit;
  const int32_t count;
};

// A compound is not accepted when its joined text is a word by itself, an
// excluded word or a refused one.
bool AnyMayLead(const AnalysisList& list, uint64_t attaching) {
  for (int32_t i = 0; i < list.listCount; ++i)
    if (FlagTable::MayLead(list.listEntries[i], attaching)) return true;
  return false;
}

bool WholeWordRefusesCompound(CheckContext& context) {
  const CompoundFields kept(context);
  context.partLimit = 1;
  context.partCount = 0;
  return Verifier(context).ReverifyWhole(context.wholeWord) != VerifyNotFound;
}

// The analyses of the stored word that ends at the terminal, into fresh,
// and their number: 0 also for a first part with input left whose analyses
// can begin no join, which nothing may follow.
int32_t PartAnalyses(const CheckContext& context, const FlagTable& flagTable, const TrieNode& terminal,
                     const char16_t* rest, AnalysisList& fresh) {
  if (rest[0] != 0 && context.partCount == 0 && !flagTable.MayLead(terminal.Value(), context.attachClasses))
    return 0;
  return flagTable.Expand(terminal.Value(), fresh, context.admitMarked == 0);
}

}  // namespace

uint32_t OnCompoundVerifyPart(TrieSearch& search, const FlagTable& flagTable, const TrieNode& terminal,
                              const char16_t* rest) {
  CheckContext& context = *search.context;
  if (rest[0] == 0 && context.partCount == 0) {
    // A word by itself: the table knows its answer.
    const bool skipMarked = context.admitMarked == 0;
    switch (flagTable.WordEnd(terminal.Value(), skipMarked)) {
      case FlagTable::EndAnswer::Accepted:
        flagTable.Expand(terminal.Value(), context.analyses, skipMarked);
        return 1;
      case FlagTable::EndAnswer::Refused:
        context.compoundAbort = 1;
        return 0;
      case FlagTable::EndAnswer::Nothing:
        return 0;
      case FlagTable::EndAnswer::Unknown:
        break;
    }
  }
  AnalysisList fresh;
  if (PartAnalyses(context, flagTable, terminal, rest, fresh) == 0) return 0;
  // A first part's analyses are its own; a later part's are the joins.
  AnalysisList combined;
  if (context.partCount > 0) {
    combined.CopyFrom(context.partAnalyses);
    if (CombineAnalyses(combined, fresh) == 0) return 0;
  }
  const AnalysisList& joined = context.partCount > 0 ? combined : fresh;
  if (rest[0] != 0) {
    if (context.partCount >= context.partLimit - 1 || !AnyMayLead(joined, context.attachClasses)) return 0;
    AnalysisList saved;
    saved.CopyFrom(context.partAnalyses);
    ++context.partCount;
    for (int32_t i = 0; i < context.callListCount; ++i) {
      const MainLexicon* lexicon = AsMainLexicon(*context.callList[i]);
      if (lexicon == nullptr) continue;
      context.partAnalyses.CopyFrom(joined);
      const uint32_t r = Verifier(context).Verify(*lexicon, rest);
      context.partAnalyses.CopyFrom(saved);
      if (r != 0) {
        --context.partCount;
        return r;
      }
    }
    --context.partCount;
    return 0;
  }
  if (context.partCount > 0 && WholeWordRefusesCompound(context)) return 0;
  if (joined.IsFinal()) {
    context.analyses.CopyFrom(joined);
    return 1;
  }
  if (joined.AnyFinal()) context.compoundAbort = 1;
  return 0;
}

uint32_t OnCompoundLookupPart(TrieSearch& search, const FlagTable& flagTable, const TrieNode& terminal,
                              const char16_t* rest) {
  CheckContext& context = *search.context;
  AnalysisList fresh;
  if (PartAnalyses(context, flagTable, terminal, rest, fresh) == 0) return 0;
  AnalysisList saved;
  saved.CopyFrom(context.analyses);
  if (context.partCount == 0) {
    context.analyses.CopyFrom(fresh);
  } else if (CombineAnalyses(context.analyses, fresh) == 0) {
    return 0;
  }
  if (rest[0] == 0) {
    *search.output = 0;
    return 1;
  }
  char16_t* const mark = search.output;
  // The mark, and room behind it for a part and its zero.
  if (context.partCount >= context.partLimit - 1 || mark + 3 >= context.formEnd ||
      !AnyMayLead(context.analyses, context.attachClasses)) {
    context.analyses.CopyFrom(saved);
    return 0;
  }
  mark[0] = junctionMark[0];
  mark[1] = junctionMark[1];
  ++context.partCount;
  for (int32_t i = 0; i < context.callListCount; ++i) {
    const MainLexicon* lexicon = AsMainLexicon(*context.callList[i]);
    if (lexicon == nullptr) continue;
    const uint32_t r = Verifier(context).LookupStoredForm(*lexicon, rest, mark + 2);
    if (r != 0) {
      --context.partCount;
      search.output = mark;
      return r;
    }
  }
  --context.partCount;
  search.output = mark;
  context.analyses.CopyFrom(saved);
  return 0;
}
