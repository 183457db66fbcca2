// Compound analysis: whether the analyses of the parts found so far may be
// joined with the next stored word, and the callbacks that the trie walks
// call wherever a stored word ends, to accept the word there or to seek its
// rest in the main lexicons of the call, at most five parts in all.
#pragma once

#include <cstdint>

#include "engine/checking/CheckContext.h"
#include "engine/lexicon/AnalysisList.h"
#include "engine/lexicon/FlagTable.h"
#include "engine/lexicon/TrieNode.h"

struct TrieSearch;

// The junction of two parts in a stored form of a compound.
constexpr char16_t junctionMarkUnit = 0x0001;
constexpr char16_t junctionMark[2] = {junctionMarkUnit, u'-'};

// Replaces list by the joins of its analyses with those of part and returns
// their number; 0 leaves list unchanged.
int32_t CombineAnalyses(AnalysisList& list, const AnalysisList& part);

// Whether a word end with more of the word behind it may begin a compound
// there: when not, the callbacks below answer 0 there and change nothing.
inline bool MayLeadPart(const CheckContext& context, const FlagTable& flagTable, const TrieNode& terminal) {
  return context.partCount != 0 || flagTable.MayLead(terminal.Value(), context.attachClasses);
}

// 0: not accepted on this path; 1: accepted here; otherwise the result of
// the nested verification of the rest.
uint32_t OnCompoundVerifyPart(TrieSearch& search, const FlagTable& flagTable, const TrieNode& terminal,
                              const char16_t* rest);
// As above for the stored-form lookup, which spells the zero or the
// junction mark and the next part's form at the search's output.
uint32_t OnCompoundLookupPart(TrieSearch& search, const FlagTable& flagTable, const TrieNode& terminal,
                              const char16_t* rest);
