// The match walk and the tolerant walk as plain recursions over first-child
// and next-sibling links, with the compound callbacks that walk the rest
// of every prefix: slow (exponential in hyphens) and simple, the oracle for
// the engine's walks, which must answer exactly the same.
#pragma once

#include <cstdint>

#include "engine/checking/CheckContext.h"
#include "engine/checking/CompoundAnalysis.h"
#include "engine/checking/TrieSearch.h"
#include "engine/checking/Verifier.h"
#include "engine/lexicon/MainLexicon.h"
#include "engine/text/CharClassTable.h"

namespace referenceWalks {

struct Walk {
  CheckContext& context;
  const WordTrie& trie;
  const FlagTable& flags;
  char16_t* output = nullptr;

  const TrieNode& Node(uint32_t index) const { return trie.Node(index); }

  static bool Take(uint32_t r, uint32_t& best) {
    if (IsPlainMatch(r)) return true;
    if (r != 0) best = r;
    return false;
  }

  uint32_t Match(const char16_t* word);
  uint32_t MatchChildren(uint32_t node, const char16_t* rest);
  uint32_t VerifyPart(const TrieNode& terminal, const char16_t* rest);
  uint32_t Lookup(const char16_t* word, char16_t* start);
  uint32_t LookupBelow(uint32_t node, const char16_t* rest);
  uint32_t LookupPart(const TrieNode& terminal, const char16_t* rest);
  uint32_t Child(uint32_t node, char16_t code) const {
    for (uint32_t child = Node(node).firstChild; child != noNode; child = Node(child).nextSibling) {
      if (Node(child).code == code) return child;
      if (Node(child).code > code) break;
    }
    return noNode;
  }
};

inline uint32_t Verify(MainLexicon& lexicon, const char16_t* word, CheckContext& context);
inline uint32_t Lookup(MainLexicon& lexicon, const char16_t* word, CheckContext& context, char16_t* output);

inline uint32_t Verify(MainLexicon& lexicon, const char16_t* word, CheckContext& context) {
  Walk walk{context, lexicon.Trie(), lexicon.Flags()};
  return walk.Match(word);
}

inline uint32_t Lookup(MainLexicon& lexicon, const char16_t* word, CheckContext& context, char16_t* output) {
  Walk walk{context, lexicon.Trie(), lexicon.Flags()};
  if (context.formEnd != nullptr) return walk.Lookup(word, output);
  context.formEnd = output + storedFormUnits;
  const uint32_t r = walk.Lookup(word, output);
  context.formEnd = nullptr;
  return r;
}

inline uint32_t Walk::Match(const char16_t* word) {
  if (trie.IsEmpty()) return 0;
  if (word[0] >= u'a' && word[0] <= u'z') {
    const uint32_t first = trie.FirstLetter(word[0]);
    return first == noNode ? 0 : MatchChildren(first, word + 1);
  }
  return MatchChildren(trie.Root(), word);
}

inline uint32_t Walk::MatchChildren(uint32_t node, const char16_t* rest) {
  uint32_t best = 0;
  const TrieNode& here = Node(node);
  if (rest[0] != 0) {
    const char16_t c = rest[0];
    for (uint32_t child = here.firstChild; child != noNode; child = Node(child).nextSibling) {
      const auto code = static_cast<char16_t>(Node(child).code);
      if (code < c) {
        if (code != u'-') continue;
        uint32_t r = MatchChildren(child, rest);
        if (r != 0 && here.code == u'-') r |= MatchMarkStoredHyphen;
        if (Take(r, best)) return r;
        continue;
      }
      if (code == c) {
        const uint32_t r = MatchChildren(child, rest + 1);
        if (Take(r, best)) return r;
      }
      break;
    }
  }
  if (here.firstChild != noNode && Node(here.firstChild).IsTerminal()) {
    const uint32_t r = VerifyPart(Node(here.firstChild), rest);
    if (Take(r, best)) return r;
  }
  if (rest[0] == u'-' && rest[1] != u'-') {
    uint32_t r = MatchChildren(node, rest + 1);
    if (IsPlainMatch(r)) return r | MatchMarkWordHyphen;
    if (r != 0) best = r;
  }
  return best;
}

inline uint32_t Walk::VerifyPart(const TrieNode& terminal, const char16_t* rest) {
  AnalysisList fresh;
  if (flags.Expand(terminal.Value(), fresh, context.admitMarked == 0) == 0) return 0;
  AnalysisList joined;
  if (context.partCount == 0) {
    joined.CopyFrom(fresh);
  } else {
    joined.CopyFrom(context.partAnalyses);
    if (CombineAnalyses(joined, fresh) == 0) return 0;
  }
  if (rest[0] != 0) {
    if (context.partCount >= context.partLimit - 1) return 0;
    AnalysisList saved;
    saved.CopyFrom(context.partAnalyses);
    ++context.partCount;
    for (int32_t i = 0; i < context.callListCount; ++i) {
      Lexicon* lexicon = context.callList[i];
      if (lexicon->IsMainLexicon() == 0) continue;
      context.partAnalyses.CopyFrom(joined);
      const uint32_t r = referenceWalks::Verify(static_cast<MainLexicon&>(*lexicon), rest, context);
      context.partAnalyses.CopyFrom(saved);
      if (r != 0) {
        --context.partCount;
        return r;
      }
    }
    --context.partCount;
    return 0;
  }
  if (context.partCount > 0) {
    const uint32_t abort = context.compoundAbort;
    const int32_t limit = context.partLimit, count = context.partCount;
    context.partLimit = 1;
    context.partCount = 0;
    const bool refused = Verifier(context).ReverifyWhole(context.wholeWord) != VerifyNotFound;
    context.compoundAbort = abort;
    context.partLimit = limit;
    context.partCount = count;
    if (refused) return 0;
  }
  if (joined.IsFinal()) {
    context.analyses.CopyFrom(joined);
    return 1;
  }
  if (joined.AnyFinal()) context.compoundAbort = 1;
  return 0;
}

inline uint32_t Walk::Lookup(const char16_t* word, char16_t* start) {
  if (trie.IsEmpty()) return 0;
  output = start;
  return LookupBelow(trie.Root(), word);
}

inline uint32_t Walk::LookupBelow(uint32_t node, const char16_t* rest) {
  const TrieNode& here = Node(node);
  auto through = [&](uint32_t child, const char16_t* after) -> uint32_t {
    if (!(output + 1 < context.formEnd)) return 0;
    *output++ = static_cast<char16_t>(Node(child).code);
    const uint32_t r = LookupBelow(child, after);
    --output;
    return r;
  };
  for (;;) {
    char16_t upper = 0;
    if (rest[0] != 0) {
      upper = ToUpperCase(rest[0]);
      const char16_t lower = ToLowerCase(rest[0]);
      if (const uint32_t child = Child(node, upper); child != noNode)
        if (const uint32_t r = through(child, rest + 1); r != 0) return r;
      if (lower != upper)
        if (const uint32_t child = Child(node, lower); child != noNode)
          if (const uint32_t r = through(child, rest + 1); r != 0) return r;
    }
    if (here.firstChild != noNode && Node(here.firstChild).IsTerminal())
      if (const uint32_t r = LookupPart(Node(here.firstChild), rest); r != 0) return r;
    if (rest[0] != 0 && u'-' < upper)
      if (const uint32_t child = Child(node, u'-'); child != noNode)
        if (const uint32_t r = through(child, rest); r != 0) return r;
    if (rest[0] != u'-') return 0;
    ++rest;
  }
}

inline uint32_t Walk::LookupPart(const TrieNode& terminal, const char16_t* rest) {
  AnalysisList fresh;
  if (flags.Expand(terminal.Value(), fresh, context.admitMarked == 0) == 0) return 0;
  AnalysisList saved;
  saved.CopyFrom(context.analyses);
  if (context.partCount == 0) {
    context.analyses.CopyFrom(fresh);
  } else if (CombineAnalyses(context.analyses, fresh) == 0) {
    return 0;
  }
  if (rest[0] == 0) {
    *output = 0;
    return 1;
  }
  char16_t* const mark = output;
  if (context.partCount >= context.partLimit - 1 || mark + 3 >= context.formEnd) {
    context.analyses.CopyFrom(saved);
    return 0;
  }
  mark[0] = junctionMark[0];
  mark[1] = junctionMark[1];
  ++context.partCount;
  for (int32_t i = 0; i < context.callListCount; ++i) {
    Lexicon* lexicon = context.callList[i];
    if (lexicon->IsMainLexicon() == 0) continue;
    const uint32_t r = referenceWalks::Lookup(static_cast<MainLexicon&>(*lexicon), rest, context, mark + 2);
    if (r != 0) {
      --context.partCount;
      output = mark;
      return r;
    }
  }
  --context.partCount;
  output = mark;
  context.analyses.CopyFrom(saved);
  return 0;
}

}  // namespace referenceWalks
