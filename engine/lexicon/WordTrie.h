// The words of a lexicon as a tree of UTF-16 units, children in ascending
// order, a terminal node (code 0) below the last unit of every word; shared
// tails make it a graph that is read as a tree. Loaded from a "WRDT"
// section, or used as a word store that holds one word at a time.
//
// A loaded trie is acyclic, every link stays inside the node array, sibling
// codes rise strictly, and no path from the root is longer than
// maxTrieDepth nodes, so walks may recurse along a path. Its root is node 0,
// and the nodes of every sibling list lie next to one another as far as the
// list is its own (a shared tail lies with the list that owns it).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/files/FileStream.h"
#include "engine/lexicon/FlagTable.h"
#include "engine/lexicon/TrieNode.h"
#include "engine/lexicon/TrieNodePool.h"
#include "include/ProofingInterface.h"

class WordTrie {
 public:
  explicit WordTrie(FlagTable& flagTable);
  WordTrie(FlagTable& flagTable, uint32_t capacity);
  ~WordTrie();
  WordTrie(const WordTrie&) = delete;
  WordTrie& operator=(const WordTrie&) = delete;

  // A pool of n nodes whose node 0 is the root; false (and no pool, no
  // root) for n of 0 or when memory runs out.
  bool Reserve(uint32_t n);
  void FreeNodes();
  // Reads a "WRDT" section from the stream's position: its version, the
  // flag table, the node count and the node stream, and leaves the stream
  // just behind the node stream. A flag-table count whose entries the rest
  // of the file cannot hold is a bad file; the node count is the pool's
  // capacity, and a pool that cannot be had is 1. The section's size in the
  // directory is not used. Whatever the trie held before is gone; on a
  // failure it is empty.
  ResultCode Load(FileStream& stream);

  // Word-store form: one chain from the root ('+') down to a terminal of
  // value 0 in the pool's last node.
  void ResetChain();
  // Makes the trie hold exactly that word, growing the pool when needed:
  // length + 1, or 0 when memory runs out.
  uint32_t StoreWord(const char16_t* word, uint32_t length);

  // No root, or a terminal root: every walk finds nothing.
  bool IsEmpty() const { return root == noNode || pool[root].IsTerminal(); }
  uint32_t Root() const { return root; }
  const TrieNode& Node(uint32_t index) const { return pool[index]; }
  // The node array, for scans that read several nodes at once.
  const TrieNode* Nodes() const { return pool.Data(); }
  // The root's child for 'a' to 'z', else noNode.
  uint32_t FirstLetter(char16_t letter) const {
    return letter >= u'a' && letter <= u'z' ? firstLetterIndex[letter - u'a'] : noNode;
  }
  // Whether a walk of a word that begins with code (above '-') may start
  // at the root's child for it, found by RootChild: true when the root has
  // neither a stored hyphen nor a word end among its children, which are
  // all that a walk from the root would meet before that child.
  bool HasRootIndex(char16_t code) const { return rootIndex != nullptr && code > u'-' && code < rootIndexSize; }
  uint32_t RootChild(char16_t code) const { return rootIndex[code]; }
  // For a word that begins with a letter of 'a' to 'z' or 'A' to 'Z' and
  // one of 'a' to 'z': the node a walk reaches after them, noNode when no
  // stored word begins so, or pairWalked where the first letter's list
  // holds a word end, a stored hyphen or nothing, or a capital has no root
  // index: these only a walk honours.
  uint32_t SecondLetter(char16_t first, char16_t second) const {
    const uint32_t row = first >= u'a' ? first - u'a' : 26 + (first - u'A');
    return pairIndex ? pairIndex[row * 26 + (second - u'a')] : pairWalked;
  }
  static constexpr uint32_t pairWalked = 0xFFFFFFFF;
  uint32_t Capacity() const { return pool.Capacity(); }
  uint32_t NodesInUse() const { return pool.NextFree(); }
  const FlagTable& Flags() const { return *flagTable; }

 private:
  void ClearIndex();
  void FillIndex();
  bool HasRootPath() const;
  void FillRootIndex();
  void FillPairIndex();

  // The root's children of the letters of the languages and beyond.
  static constexpr char16_t rootIndexSize = 0x180;
  static constexpr uint32_t pairRows = 52;

  TrieNodePool pool;
  uint32_t firstLetterIndex[26];
  std::unique_ptr<uint32_t[]> rootIndex;
  std::unique_ptr<uint32_t[]> pairIndex;
  uint32_t root = noNode;
  FlagTable* flagTable;
};
