#include "engine/lexicon/WordTrie.h"

#include <algorithm>
#include <new>

WordTrie::WordTrie(FlagTable& flagTable) : flagTable(&flagTable) { ClearIndex(); }

WordTrie::WordTrie(FlagTable& flagTable, uint32_t capacity) : WordTrie(flagTable) { Reserve(capacity); }

WordTrie::~WordTrie() { FreeNodes(); }

void WordTrie::ClearIndex() {
  for (uint32_t& entry : firstLetterIndex) entry = noNode;
  rootIndex.reset();
}

void WordTrie::FreeNodes() {
  pool.Free();
  root = noNode;
  ClearIndex();
}

bool WordTrie::Reserve(uint32_t n) {
  FreeNodes();
  if (!pool.Reserve(n)) return false;
  root = pool.Take();
  return true;
}

void WordTrie::FillIndex() {
  ClearIndex();
  if (IsEmpty()) return;
  // Ascending codes: the letters come together, and the list is finite
  // because a loaded trie has no cycle.
  for (uint32_t child = pool[root].firstChild; child != noNode; child = pool[child].nextSibling) {
    const uint32_t code = pool[child].code;
    if (code > u'z') break;
    if (code >= u'a') firstLetterIndex[code - u'a'] = child;
  }

  for (uint32_t child = pool[root].firstChild; child != noNode; child = pool[child].nextSibling) {
    const uint32_t code = pool[child].code;
    if (code == 0 || code == u'-') return;
    if (code > u'-') break;
  }
  rootIndex.reset(new (std::nothrow) uint32_t[rootIndexSize]);
  if (!rootIndex) return;
  std::fill_n(rootIndex.get(), rootIndexSize, noNode);
  for (uint32_t child = pool[root].firstChild; child != noNode; child = pool[child].nextSibling) {
    const uint32_t code = pool[child].code;
    if (code >= rootIndexSize) break;
    rootIndex[code] = child;
  }
}
