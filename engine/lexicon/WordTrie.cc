#include "engine/lexicon/WordTrie.h"

#include <algorithm>
#include <memory>
#include <new>

#include "engine/lexicon/LayOutSiblingLists.h"
#include "engine/lexicon/LexiconFormat.h"
#include "engine/lexicon/NodeStreamReader.h"

namespace {

// Room a store keeps beyond its word, and what it grows by.
constexpr uint32_t spareNodes = 11;
constexpr uint32_t growthNodes = 16;

}  // namespace

WordTrie::WordTrie(FlagTable& flagTable) : flagTable(&flagTable) { ClearIndex(); }

WordTrie::WordTrie(FlagTable& flagTable, uint32_t capacity) : WordTrie(flagTable) { Reserve(capacity); }

WordTrie::~WordTrie() { FreeNodes(); }

void WordTrie::ClearIndex() {
  for (uint32_t& entry : firstLetterIndex) entry = noNode;
  rootIndex.reset();
  pairIndex.reset();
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

ResultCode WordTrie::Load(FileStream& stream) {
  FreeNodes();
  const int version = stream.ReadByte();
  if (version != lexiconFormat::wordTrieVersion)
    return version < 0 ? NodeStreamReader::StreamFailure(stream) : ResultBadLexiconFile;
  if (const ResultCode flags = flagTable->Load(stream); flags != ResultOk) return flags;

  std::unique_ptr<NodeStreamReader> reader(new (std::nothrow) NodeStreamReader(stream, pool));
  if (!reader) return ResultOutOfMemory;
  if (const ResultCode read = reader->Read(root); read != ResultOk) {
    FreeNodes();
    return read;
  }
  LayOutSiblingLists(pool, root);
  FillIndex();
  return ResultOk;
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
  if (HasRootPath()) FillRootIndex();
  FillPairIndex();
}

bool WordTrie::HasRootPath() const {
  for (uint32_t child = pool[root].firstChild; child != noNode; child = pool[child].nextSibling) {
    const uint32_t code = pool[child].code;
    if (code == 0 || code == u'-') return false;
    if (code > u'-') break;
  }
  return true;
}

void WordTrie::FillRootIndex() {
  rootIndex.reset(new (std::nothrow) uint32_t[rootIndexSize]);
  if (!rootIndex) return;
  std::fill_n(rootIndex.get(), rootIndexSize, noNode);
  for (uint32_t child = pool[root].firstChild; child != noNode; child = pool[child].nextSibling) {
    const uint32_t code = pool[child].code;
    if (code >= rootIndexSize) break;
    rootIndex[code] = child;
  }
}

// A second letter's scan is the longest of a walk (the lists below a first
// letter are the widest); a table of 52 x 26 nodes stays in the cache. A
// capital's row is the walk's only where the root index is.
void WordTrie::FillPairIndex() {
  pairIndex.reset(new (std::nothrow) uint32_t[pairRows * 26]);
  if (!pairIndex) return;
  for (uint32_t first = 0; first < pairRows; ++first) {
    uint32_t* row = &pairIndex[first * 26];
    if (first >= 26 && !rootIndex) {
      std::fill_n(row, 26, pairWalked);
      continue;
    }
    const uint32_t node = first < 26 ? firstLetterIndex[first] : rootIndex[u'A' + first - 26];
    if (node == noNode) {
      std::fill_n(row, 26, noNode);
      continue;
    }
    const uint32_t list = pool[node].firstChild;
    bool walked = list == noNode;
    for (uint32_t child = list; !walked && child != noNode; child = pool[child].nextSibling) {
      const uint32_t code = pool[child].code;
      if (code > u'-') break;
      walked = code == 0 || code == u'-';
    }
    if (walked) {
      std::fill_n(row, 26, pairWalked);
      continue;
    }
    std::fill_n(row, 26, noNode);
    for (uint32_t child = list; child != noNode; child = pool[child].nextSibling) {
      const uint32_t code = pool[child].code;
      if (code > u'z') break;
      if (code >= u'a') row[code - u'a'] = child;
    }
  }
}

// The word-store form: one chain from the root to a terminal, rewritten
// for every word it takes.
void WordTrie::ResetChain() {
  const uint32_t capacity = pool.Capacity();
  if (capacity == 0) return;
  // The root first: in a pool of one node the terminal takes its place.
  pool[0].code = u'+';
  for (uint32_t i = 0; i + 1 < capacity; ++i) {
    pool[i].firstChild = i + 1;
    pool[i].nextSibling = noNode;
  }
  TrieNode& terminal = pool[capacity - 1];
  terminal.code = 0;
  terminal.firstChild = 0;
  terminal.nextSibling = noNode;
  pool.SetNextFree(capacity);
  root = 0;
}

uint32_t WordTrie::StoreWord(const char16_t* word, uint32_t length) {
  if (length > trieNodeLimit - growthNodes) return 0;
  if (length + spareNodes >= pool.Capacity()) {
    Reserve(length + growthNodes);
    ResetChain();
    if (pool.Capacity() < length + 2) return 0;
  }
  const uint32_t last = pool.Capacity() - 1;
  pool[last].code = 0;
  pool[last].firstChild = 0;
  for (uint32_t i = 0; i < length; ++i) pool[last - length + i].code = word[i];
  pool[root].firstChild = last - length;
  return length + 1;
}
