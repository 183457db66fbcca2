// The match walk behind verification and the tolerant walk behind the
// stored-form lookup. Both are driven by the word's units: a step either
// consumes a unit of the word or descends through a stored '-', so the
// recursion is never deeper than the word plus the trie's depth.
#include "engine/checking/CompoundAnalysis.h"
#include "engine/checking/TrieSearch.h"
#include "engine/lexicon/SiblingScan.h"
#include "engine/lexicon/WordTrie.h"
#include "engine/text/CharClassTable.h"

namespace {

// A plain result ends the walk; a marked one is kept while a plain one is sought.
bool Take(uint32_t r, uint32_t& best) {
  if (IsPlainMatch(r)) return true;
  if (r != 0) best = r;
  return false;
}

}  // namespace

uint32_t TrieSearch::MatchWord(const char16_t* word) {
  if (trie->IsEmpty()) return 0;
  wordStart = word;
  const char16_t lead = word[0] | 0x20;
  if (lead >= u'a' && lead <= u'z' && word[1] >= u'a' && word[1] <= u'z') {
    const uint32_t second = trie->SecondLetter(word[0], word[1]);
    if (second != WordTrie::pairWalked) return second == noNode ? 0 : MatchDown(second, word + 2);
  }
  uint32_t first;
  if (word[0] >= u'a' && word[0] <= u'z') {
    first = trie->FirstLetter(word[0]);
  } else if (trie->HasRootIndex(word[0])) {
    first = trie->RootChild(word[0]);
  } else {
    return MatchChildren(root, word);
  }
  return first == noNode ? 0 : MatchDown(first, word + 1);
}

// Most of a word is walked where nothing branches: the unit is no hyphen,
// and the node's children hold no stored hyphen that the unit could pass
// over, but perhaps a word end and marks such as the apostrophe, which only
// a unit of their own takes. There MatchChildren would take the child for
// the unit, and only then (unless the child's answer is plain) try the word
// end. That descent is a loop here, which keeps the nodes with a word end
// and tries their ends on the way back up, deepest first, as the recursion
// would; the first node that does branch is left to MatchChildren.
uint32_t TrieSearch::MatchDown(uint32_t node, const char16_t* rest) {
  struct WordEnd {
    uint32_t node;
    uint32_t offset;  // of rest
  };
  WordEnd ends[maxTrieDepth];
  uint32_t endCount = 0;
  uint32_t answer = 0;
  for (;;) {
    const char16_t c = rest[0];
    uint32_t child = Node(node).firstChild;
    if (child == noNode || (c <= u'-' && (c == 0 || c == u'-'))) {
      // At the word's end, with nothing met that branches, MatchChildren
      // would only try the word end here.
      if (c == 0 && !branched) {
        if (child != noNode && Node(child).IsTerminal())
          answer = OnCompoundVerifyPart(*this, *flagTable, Node(child), rest);
      } else {
        answer = MatchChildren(node, rest);
      }
      break;
    }
    const TrieNode* n = &Node(child);
    if (n->code == 0) {
      ends[endCount++] = {node, static_cast<uint32_t>(rest - wordStart)};
      child = n->nextSibling;
      if (child == noNode) break;
      n = &Node(child);
    }
    // A stored hyphen sorts after the marks below it; a unit above it
    // passes over it, which only MatchChildren follows.
    if (n->code <= u'-' && c > u'-' && HasStoredHyphen(child)) {
      // The word end, if any, is still MatchChildren's to try.
      if (endCount > 0 && ends[endCount - 1].node == node) --endCount;
      answer = MatchChildren(node, rest);
      break;
    }
    child = FirstSiblingAtLeast(trie->Nodes(), child, c);
    if (child == noNode || Node(child).code != c) break;
    node = child;
    ++rest;
  }
  while (endCount > 0) {
    if (IsPlainMatch(answer)) return answer;
    const WordEnd& end = ends[--endCount];
    const TrieNode& here = Node(end.node);
    const uint32_t r = OnCompoundVerifyPart(*this, *flagTable, Node(here.firstChild), wordStart + end.offset);
    if (r != 0) answer = r;
  }
  return answer;
}

bool TrieSearch::HasStoredHyphen(uint32_t child) const {
  const TrieNode* n = &Node(child);
  while (n->code < u'-' && n->nextSibling != noNode) n = &Node(n->nextSibling);
  return n->code == u'-';
}

uint32_t TrieSearch::MatchChildren(uint32_t node, const char16_t* rest) {
  if (!branched) return MatchBelow(node, rest);
  // A plain answer ends the walk, so only the others are ever asked again.
  const uint64_t key = StateKey(node, rest);
  uint32_t answer;
  if (memo.Find(key, answer)) return answer;
  answer = MatchBelow(node, rest);
  if (!IsPlainMatch(answer)) memo.Keep(key, answer);
  return answer;
}

uint32_t TrieSearch::MatchBelow(uint32_t node, const char16_t* rest) {
  uint32_t best = 0;
  const TrieNode& here = Node(node);
  if (rest[0] != 0) {
    const char16_t c = rest[0];
    // The children in code order. Up to the hyphen come a word's end and a
    // few marks; a stored hyphen below the unit is one that the word does
    // not have here.
    uint32_t child = here.firstChild;
    for (; child != noNode; child = Node(child).nextSibling) {
      const auto code = static_cast<char16_t>(Node(child).code);
      if (code > u'-' || code >= c) break;
      if (code != u'-') continue;
      branched = true;
      uint32_t r = MatchChildren(child, rest);
      if (r != 0 && here.code == u'-') r |= MatchMarkStoredHyphen;
      if (Take(r, best)) return r;
    }
    // Then the letters below the unit, passed over.
    if (child != noNode) child = FirstSiblingAtLeast(trie->Nodes(), child, c);
    if (child != noNode) {
      if (Node(child).code == c) {
        // With no word ending here, no hyphen of the word to pass over and
        // nothing found yet, the child's answer is this node's: the call
        // can take this one's place.
        if (best == 0 && !EndsWord(here) && rest[0] != u'-') return MatchChildren(child, rest + 1);
        if (c == u'-') branched = true;
        const uint32_t r = MatchChildren(child, rest + 1);
        if (Take(r, best)) return r;
      }
    }
  }
  if (EndsWord(here)) {
    const uint32_t r = OnCompoundVerifyPart(*this, *flagTable, Node(here.firstChild), rest);
    if (Take(r, best)) return r;
  }
  if (rest[0] == u'-' && rest[1] != u'-') {
    // A hyphenation point of the word that the stored form lacks.
    branched = true;
    uint32_t r = MatchChildren(node, rest + 1);
    if (IsPlainMatch(r)) return r | MatchMarkWordHyphen;
    if (r != 0) best = r;
  }
  return best;
}

uint32_t TrieSearch::LookupForm(const char16_t* word, char16_t* start) {
  if (trie->IsEmpty()) return 0;
  wordStart = word;
  output = outputStart = start;
  return LookupFormBelow(root, word);
}

// A found form ends the walk, so only failures are ever asked again; a
// failed path leaves nothing behind that a later one reads.
uint32_t TrieSearch::LookupFormBelow(uint32_t node, const char16_t* rest) {
  if (!branched) return LookupBelow(node, rest);
  const uint64_t key = StateKey(node, rest);
  uint32_t answer;
  if (memo.Find(key, answer)) return answer;
  answer = LookupBelow(node, rest);
  if (answer == 0) memo.Keep(key, answer);
  return answer;
}

namespace {

// The children that a unit of the word may take at a node: its upper and
// its lower case (no lower one when it is the upper one), and a stored
// hyphen when the unit lies above it; noNode for each that is missing.
struct UnitChildren {
  uint32_t upper = noNode;
  uint32_t lower = noNode;
  uint32_t hyphen = noNode;
};

// A place in a sibling list: the node's index and the node, or noNode and
// null behind the list's end.
struct ListPlace {
  ListPlace(const TrieNode* nodes, uint32_t at) : at(at), n(at == noNode ? nullptr : nodes + at) {}

  // On to the first sibling whose code is at least code, and that sibling
  // if it has the code. Neighbouring siblings (the lists are laid out so)
  // are passed without waiting for each link: the next address is known.
  uint32_t Take(const TrieNode* nodes, uint32_t code) {
    if (n == nullptr) return noNode;
    for (;;) {
      for (; n->code < code; ++n, ++at)
        if (n->nextSibling != at + 1) [[unlikely]] break;
      if (n->code >= code) return n->code == code ? at : noNode;
      at = n->nextSibling;
      if (at == noNode) {
        n = nullptr;
        return noNode;
      }
      n = nodes + at;
    }
  }

  uint32_t at;
  const TrieNode* n;
};

// The children in the list from first on, found in one pass: its codes
// rise. Each case by its own code, for an upper case may sort after its
// lower case (U+0178 after U+00FF).
UnitChildren ChildrenFor(const TrieNode* nodes, uint32_t first, char16_t upper, char16_t lower) {
  UnitChildren found;
  ListPlace place(nodes, first);
  if (place.n == nullptr) return found;
  // The usual list below the first letters: its first code lies above both
  // a stored hyphen and the upper case of a small letter.
  if (u'-' < upper && upper < lower && place.n->code > upper) {
    found.lower = place.Take(nodes, lower);
    return found;
  }
  const char16_t low = upper < lower ? upper : lower;
  const char16_t high = upper < lower ? lower : upper;
  const bool hyphen = u'-' < upper;
  if (hyphen && u'-' < low) found.hyphen = place.Take(nodes, u'-');
  const uint32_t lowChild = place.Take(nodes, low);
  if (hyphen && low <= u'-') found.hyphen = place.Take(nodes, u'-');
  const uint32_t highChild = high != low ? place.Take(nodes, high) : noNode;
  found.upper = upper == low ? lowChild : highChild;
  if (lower != upper) found.lower = lower == low ? lowChild : highChild;
  return found;
}

}  // namespace

// Spells the child's code and walks on below it.
uint32_t TrieSearch::LookupThrough(uint32_t child, const char16_t* rest) {
  if (!HasRoom()) return 0;
  *output++ = static_cast<char16_t>(Node(child).code);
  const uint32_t r = LookupFormBelow(child, rest);
  --output;
  return r;
}

uint32_t TrieSearch::LookupBelow(uint32_t node, const char16_t* rest) {
  char16_t* const start = output;
  const uint32_t r = LookupDown(node, rest);
  output = start;
  return r;
}

// At a node the ways are tried in this order: the unit's upper case, its
// lower case, a word ending here, a stored hyphen, and the word's hyphen
// passed over. So the letter-by-letter form wins without a copy of the
// hyphen path's form, and the analyses that a hyphen path joined never
// reach the letter paths. The ways before the last recurse, through the
// memo; where the last way is a child, the walk steps down to it in this
// loop, leaving the output spelt: the child's answer is the node's.
uint32_t TrieSearch::LookupDown(uint32_t node, const char16_t* rest) {
  const TrieNode* const nodes = trie->Nodes();
  // Neither changes while the walk runs; held here, they stay in registers.
  const uint32_t top = root;
  const char16_t* const lastUnit = context->formEnd - 1;
  for (;;) {
    const char16_t c = rest[0];
    uint32_t first = nodes[node].firstChild;
    // A word's end is the first child.
    if (c == 0) {
      if (first == noNode || !nodes[first].IsTerminal()) return 0;
      return OnCompoundLookupPart(*this, *flagTable, nodes[first], rest);
    }
    // Most steps below the root are a letter whose capital sorts below it,
    // in a list that holds no capital, after perhaps a word end that cannot
    // begin a compound here (its answer is 0 and changes nothing, so the
    // node offers the same ways as without it) and perhaps a stored hyphen.
    // Those take their ways here; LookupWays sorts out the others.
    if (node != top && first != noNode) {
      const char16_t upper = ToUpperCase(c);
      const char16_t lower = ToLowerCase(c);
      if (u'-' < upper && upper < lower) {
        const TrieNode* lead = nodes + first;
        if (lead->IsTerminal() && !MayLeadPart(*context, *flagTable, *lead)) {
          first = lead->nextSibling;
          if (first == noNode) return 0;
          lead = nodes + first;
        }
        if (lead->code > upper) {
          const uint32_t child = ListPlace(nodes, first).Take(nodes, lower);
          if (child == noNode || output >= lastUnit) return 0;
          *output++ = lower;
          node = child;
          ++rest;
          continue;
        }
        if (lead->code == u'-' && (lead->nextSibling == noNode || nodes[lead->nextSibling].code > upper)) {
          // The letter first, then the stored hyphen, the last way.
          const uint32_t child = ListPlace(nodes, lead->nextSibling).Take(nodes, lower);
          if (child != noNode)
            if (const uint32_t r = LookupThrough(child, rest + 1); r != 0) return r;
          if (output >= lastUnit) return 0;
          branched = true;
          *output++ = u'-';
          node = first;
          continue;
        }
      }
    }
    uint32_t answer;
    if (!LookupWays(node, rest, answer)) return answer;
  }
}

bool TrieSearch::LookupWays(uint32_t& node, const char16_t*& rest, uint32_t& answer) {
  const TrieNode* const nodes = trie->Nodes();
  const TrieNode& here = nodes[node];
  const char16_t c = rest[0];
  answer = 0;
  // A word's end is the first child.
  uint32_t first = here.firstChild;
  const bool endsWord = first != noNode && nodes[first].IsTerminal();
  if (endsWord) first = nodes[first].nextSibling;
  const char16_t upper = ToUpperCase(c);
  const char16_t lower = ToLowerCase(c);
  UnitChildren children;
  if (node == root && trie->HasRootIndex(upper) && trie->HasRootIndex(lower)) {
    // Then the root has no stored hyphen.
    children.upper = trie->RootChild(upper);
    if (lower != upper) children.lower = trie->RootChild(lower);
  } else {
    children = ChildrenFor(nodes, first, upper, lower);
  }
  const bool wordHyphen = c == u'-';
  // Nothing is tried after the last way; where that is a child, the walk
  // steps down to it here, and its answer is the node's.
  uint32_t last = noNode;
  if (!wordHyphen) {
    if (children.hyphen != noNode) {
      last = children.hyphen;
    } else if (!endsWord) {
      last = children.lower != noNode ? children.lower : children.upper;
    }
  }
  if (children.upper != noNode && children.upper != last &&
      (answer = LookupThrough(children.upper, rest + 1)) != 0)
    return false;
  if (children.lower != noNode && children.lower != last &&
      (answer = LookupThrough(children.lower, rest + 1)) != 0)
    return false;
  if (endsWord && (answer = OnCompoundLookupPart(*this, *flagTable, nodes[here.firstChild], rest)) != 0) return false;
  if (children.hyphen != noNode && children.hyphen != last) {
    branched = true;
    if ((answer = LookupThrough(children.hyphen, rest)) != 0) return false;
  }
  if (last != noNode) {
    if (!HasRoom()) return false;
    if (last == children.hyphen) {
      branched = true;
    } else {
      ++rest;
    }
    node = last;
    *output++ = static_cast<char16_t>(nodes[node].code);
    return true;
  }
  if (!wordHyphen) return false;
  // A hyphen of the word that the stored form does not have here.
  branched = true;
  ++rest;
  return true;
}
