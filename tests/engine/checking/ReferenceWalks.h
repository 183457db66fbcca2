// The match walk, the tolerant walk and the compound callbacks they call at
// every stored word's end, written plainly from the rules of the walks and
// of compound analysis rather than from the engine's code: recursions over
// first-child and next-sibling links that try every path and keep nothing,
// slow (exponential in hyphens) and simple. They are the oracle for the
// engine's walks, which must answer exactly the same. The whole-word
// re-verification of a compound is done here too, over the call list; only
// the join of two analysis lists (CombineAnalyses, checked by its own table
// of cases), the expansion of a terminal's analyses and the user lists'
// answers are the engine's.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/checking/CheckContext.h"
#include "engine/checking/CompoundAnalysis.h"
#include "engine/checking/VerifyResults.h"
#include "engine/lexicon/MainLexicon.h"
#include "engine/text/CharClassTable.h"
#include "engine/userlists/UserList.h"

namespace referenceWalks {

// The marks of a match result: a hyphenation point of the word passed
// over, a real hyphen of the stored form passed over.
constexpr uint32_t wordHyphenMark = 2;
constexpr uint32_t storedHyphenMark = 4;

inline bool IsPlain(uint32_t r) { return r != 0 && (r & (wordHyphenMark | storedHyphenMark)) == 0; }

inline uint32_t Verify(const MainLexicon& lexicon, const char16_t* word, CheckContext& context);
inline uint32_t Lookup(const MainLexicon& lexicon, const char16_t* word, CheckContext& context, char16_t* output);
inline VerifyResult ReverifyWhole(CheckContext& context, const char16_t* text);

// One walk over one lexicon's trie.
class Walk {
 public:
  Walk(CheckContext& context, const MainLexicon& lexicon)
      : context(context), trie(lexicon.Trie()), flags(lexicon.Flags()) {}

  uint32_t MatchWord(const char16_t* word) {
    if (trie.IsEmpty()) return 0;
    if (word[0] >= u'a' && word[0] <= u'z') {
      const uint32_t first = trie.FirstLetter(word[0]);
      if (first == noNode) return 0;
      return MatchChildren(first, word + 1);
    }
    return MatchChildren(trie.Root(), word);
  }

  uint32_t LookupForm(const char16_t* word, char16_t* start) {
    if (trie.IsEmpty()) return 0;
    output = start;
    return LookupFormBelow(trie.Root(), word);
  }

 private:
  const TrieNode& Node(uint32_t index) const { return trie.Node(index); }
  bool EndsWord(uint32_t node) const {
    const uint32_t first = Node(node).firstChild;
    return first != noNode && Node(first).IsTerminal();
  }
  // The child of node with the code, or noNode.
  uint32_t Child(uint32_t node, char16_t code) const {
    for (uint32_t child = Node(node).firstChild; child != noNode; child = Node(child).nextSibling)
      if (Node(child).code == code) return child;
    return noNode;
  }

  uint32_t MatchChildren(uint32_t node, const char16_t* rest) {
    uint32_t best = 0;
    if (rest[0] != 0) {
      const char16_t c = rest[0];
      for (uint32_t child = Node(node).firstChild; child != noNode; child = Node(child).nextSibling) {
        const char16_t code = static_cast<char16_t>(Node(child).code);
        if (code > c) break;
        if (code == c) {
          const uint32_t r = MatchChildren(child, rest + 1);
          if (IsPlain(r)) return r;
          if (r != 0) best = r;
          break;
        }
        if (code != u'-') continue;
        // A stored hyphen that the word does not have here.
        uint32_t r = MatchChildren(child, rest);
        // The mark is a flag: a second real hyphen passed over must not
        // carry it into a plain result.
        if (r != 0 && Node(node).code == u'-') r |= storedHyphenMark;
        if (IsPlain(r)) return r;
        if (r != 0) best = r;
      }
    }
    if (EndsWord(node)) {
      const uint32_t r = VerifyPart(Node(Node(node).firstChild), rest);
      if (IsPlain(r)) return r;
      if (r != 0) best = r;
    }
    if (rest[0] == u'-' && rest[1] != u'-') {
      // A hyphenation point of the word.
      const uint32_t r = MatchChildren(node, rest + 1);
      if (IsPlain(r)) return r | wordHyphenMark;
      if (r != 0) best = r;
    }
    return best;
  }

  // The room for a unit and the zero behind it is left open by the rules;
  // the engine's bound, the end of its stored-form buffer, is taken.
  bool Write(char16_t unit) {
    if (output + 1 >= context.formEnd) return false;
    *output++ = unit;
    return true;
  }

  // Writes the child's code and walks on below it at the word's place.
  uint32_t Through(uint32_t child, const char16_t* rest) {
    if (!Write(static_cast<char16_t>(Node(child).code))) return 0;
    const uint32_t r = LookupFormBelow(child, rest);
    --output;
    return r;
  }

  uint32_t LookupFormBelow(uint32_t node, const char16_t* rest) {
    for (;;) {
      uint32_t saved = 0;
      std::u16string savedForm;
      AnalysisList savedAnalyses;
      if (rest[0] != 0) {
        const char16_t upper = ToUpperCase(rest[0]);
        const char16_t lower = ToLowerCase(rest[0]);
        // A stored hyphen below the unit, which the word does not have
        // here: what it finds is kept for the case that no letter path and
        // no word end finds anything. That is its form and the analyses its
        // parts joined; the letter paths start from the analyses as they
        // were, for a path letter by letter wins over one through a stored
        // hyphen, also where the hyphen path's joins would refuse it.
        if (u'-' < upper) {
          if (const uint32_t hyphen = Child(node, u'-'); hyphen != noNode) {
            char16_t* const at = output;
            AnalysisList before;
            before.CopyFrom(context.analyses);
            if (const uint32_t r = Through(hyphen, rest); r != 0) {
              saved = r;
              savedForm.assign(at);
              savedAnalyses.CopyFrom(context.analyses);
              context.analyses.CopyFrom(before);
            }
          }
        }
        // Each case by its own code: an upper case may sort after its
        // lower case.
        if (const uint32_t child = Child(node, upper); child != noNode)
          if (const uint32_t r = Through(child, rest + 1); r != 0) return r;
        if (lower != upper)
          if (const uint32_t child = Child(node, lower); child != noNode)
            if (const uint32_t r = Through(child, rest + 1); r != 0) return r;
      }
      if (EndsWord(node))
        if (const uint32_t r = LookupPart(Node(Node(node).firstChild), rest); r != 0) return r;
      if (saved != 0) {
        std::copy(savedForm.begin(), savedForm.end(), output);
        output[savedForm.size()] = 0;
        context.analyses.CopyFrom(savedAnalyses);
        return saved;
      }
      if (rest[0] != u'-') return 0;
      // The word's hyphen is dropped; the same node again.
      ++rest;
    }
  }

  uint32_t VerifyPart(const TrieNode& terminal, const char16_t* rest) {
    AnalysisList saved;
    saved.CopyFrom(context.partAnalyses);
    AnalysisList fresh;
    if (flags.Expand(terminal.Value(), fresh, context.admitMarked == 0) == 0) return 0;
    AnalysisList joined;
    joined.CopyFrom(context.partAnalyses);
    if (context.partCount == 0) {
      joined.CopyFrom(fresh);
    } else if (CombineAnalyses(joined, fresh) == 0) {
      return 0;
    }
    if (rest[0] != 0) {
      // A part ends inside the word: the rest in every main lexicon.
      if (context.partCount >= context.partLimit - 1) return 0;
      context.partCount += 1;
      for (int32_t i = 0; i < context.callListCount; ++i) {
        Lexicon& lexicon = *context.callList[i];
        if (lexicon.IsMainLexicon() == 0) continue;
        context.partAnalyses.CopyFrom(joined);
        const uint32_t r = Verify(static_cast<const MainLexicon&>(lexicon), rest, context);
        context.partAnalyses.CopyFrom(saved);
        if (r != 0) {
          context.partCount -= 1;
          return r;
        }
      }
      context.partCount -= 1;
      return 0;
    }
    if (context.partCount > 0) {
      // A compound that is a word by itself, or refused as one, is no
      // compound.
      const uint32_t abort = context.compoundAbort;
      const int32_t limit = context.partLimit;
      const int32_t count = context.partCount;
      context.partLimit = 1;
      context.partCount = 0;
      const VerifyResult r = ReverifyWhole(context, context.wholeWord);
      context.compoundAbort = abort;
      context.partLimit = limit;
      context.partCount = count;
      if (r != VerifyNotFound) return 0;
    }
    if (joined.IsFinal()) {
      context.analyses.CopyFrom(joined);
      return 1;
    }
    if (joined.AnyFinal()) context.compoundAbort = 1;
    return 0;
  }

  uint32_t LookupPart(const TrieNode& terminal, const char16_t* rest) {
    AnalysisList saved;
    saved.CopyFrom(context.analyses);
    AnalysisList fresh;
    if (flags.Expand(terminal.Value(), fresh, context.admitMarked == 0) == 0) return 0;
    if (context.partCount == 0) {
      context.analyses.CopyFrom(fresh);
    } else if (CombineAnalyses(context.analyses, fresh) == 0) {
      return 0;
    }
    if (rest[0] == 0) {
      *output = 0;
      return 1;
    }
    // The junction mark, and (the engine's bound again) room behind it for
    // a unit and its zero.
    if (context.partCount >= context.partLimit - 1 || output + 3 >= context.formEnd) {
      context.analyses.CopyFrom(saved);
      return 0;
    }
    output[0] = 0x0001;
    output[1] = u'-';
    context.partCount += 1;
    for (int32_t i = 0; i < context.callListCount; ++i) {
      Lexicon& lexicon = *context.callList[i];
      if (lexicon.IsMainLexicon() == 0) continue;
      const uint32_t r = Lookup(static_cast<const MainLexicon&>(lexicon), rest, context, output + 2);
      if (r != 0) {
        context.partCount -= 1;
        return r;
      }
    }
    context.partCount -= 1;
    context.analyses.CopyFrom(saved);
    return 0;
  }

  CheckContext& context;
  const WordTrie& trie;
  const FlagTable& flags;
  char16_t* output = nullptr;
};

inline uint32_t Verify(const MainLexicon& lexicon, const char16_t* word, CheckContext& context) {
  return Walk(context, lexicon).MatchWord(word);
}

// The outermost lookup sets the end of the stored-form buffer, which the
// lookups of later parts share.
inline uint32_t Lookup(const MainLexicon& lexicon, const char16_t* word, CheckContext& context, char16_t* output) {
  if (context.formEnd != nullptr) return Walk(context, lexicon).LookupForm(word, output);
  context.formEnd = output + storedFormUnits;
  const uint32_t r = Walk(context, lexicon).LookupForm(word, output);
  context.formEnd = nullptr;
  return r;
}

// One lexicon's verdict on a word, without an output record.
inline VerifyResult VerifyInLexicon(CheckContext& context, const char16_t* word, Lexicon& lexicon) {
  context.compoundAbort = 0;
  const uint32_t v = lexicon.IsMainLexicon() != 0
                         ? Verify(static_cast<const MainLexicon&>(lexicon), word, context)
                         : static_cast<const UserList&>(lexicon).Verify(word, context.matchedEntry, context.analyses);
  if (context.compoundAbort != 0) return VerifyCompoundAbort;
  if (v == 0) return VerifyNotFound;
  if ((v & (wordHyphenMark | storedHyphenMark)) != 0) return VerifyHyphenMismatch;
  if (lexicon.IsMainLexicon() != 0 || lexicon.GetKind() == ListKindWords) return VerifyAccepted;
  if (lexicon.GetKind() == ListKindExclusion) return VerifyExcluded;
  context.carryOver.ClearPreviousWord();
  return lexicon.GetKind() == ListKindReplaceFinal ? VerifyReplaceFinal : VerifyReplaceOffer;
}

// The text without its hyphenation points and junction marks (a real
// hyphen "--" stays), verified over the whole call list.
inline VerifyResult ReverifyWhole(CheckContext& context, const char16_t* text) {
  std::u16string units(1, u'\0');  // a zero before the copy
  for (const char16_t* p = text; *p != 0; ++p) {
    if (p[0] == u'-' && p[1] == u'-') {
      units += u"--";
      ++p;
    } else if (p[0] != u'-' && p[0] != 0x0001) {
      units += p[0];
    }
  }
  const char16_t* const copy = units.c_str() + 1;
  const char16_t* const whole = context.wholeWord;
  context.wholeWord = copy;
  VerifyResult result = VerifyNotFound;
  for (int32_t i = 0; i < context.callListCount; ++i) {
    const VerifyResult r = VerifyInLexicon(context, copy, *context.callList[i]);
    if (r == VerifyNotFound) continue;
    result = r;
    if (r != VerifyCompoundAbort && r != VerifyReplaceOffer && r != VerifyHyphenMismatch) break;
  }
  context.wholeWord = whole;
  return result;
}

}  // namespace referenceWalks
