// The reader of a "WRDT" section's node count and node stream: a pre-order
// listing of sibling lists, read through a read-ahead buffer with an
// explicit stack of open lists, so a hostile file can neither run the
// reader's own stack dry nor make it build a cycle, a path longer than
// maxTrieDepth or a link outside the pool: every such file fails the read.
// Its buffers are too large for a host thread's stack: it is made on the
// heap, for one load.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/files/FileStream.h"
#include "engine/lexicon/TrieNode.h"
#include "engine/lexicon/TrieNodePool.h"
#include "include/ProofingInterface.h"

class NodeStreamReader {
 public:
  NodeStreamReader(FileStream& stream, TrieNodePool& pool) : stream(&stream), pool(pool) {}
  NodeStreamReader(const NodeStreamReader&) = delete;
  NodeStreamReader& operator=(const NodeStreamReader&) = delete;

  // Reads the node count from the stream's position, makes the pool that
  // many nodes large and reads the nodes into it, the root into root; the
  // stream is left just behind the node stream. On a failure the pool may
  // hold what was read.
  ResultCode Read(uint32_t& root);
  // What a stream that gave out means: a read error when it is broken,
  // else a file that ends too soon.
  static ResultCode StreamFailure(const FileStream& stream);

 private:
  static constexpr size_t readAheadSize = 32768;

  // A sibling list being read, and the node whose child list it is.
  struct OpenList {
    uint32_t parent = noNode;
    uint32_t firstOwn = noNode;  // the nodes read into it, not a linked tail
    uint32_t lastOwn = noNode;
    uint32_t lastCode = 0;
    uint32_t height = 0;  // longest path down from its nodes so far
  };

  uint32_t ReadNodes();
  uint8_t NextByte();
  uint8_t RefillReadAhead();
  uint32_t NextBigEndian(int bytes);

  FileStream* stream;
  TrieNodePool& pool;
  size_t cursor = 0;
  size_t filled = 0;  // the bytes of buffer that hold data
  bool drained = false;    // a short block: the file ends behind the buffer
  bool exhausted = false;  // a byte was asked for that the file does not hold
  ResultCode failure = ResultOk;
  // Per node, an upper bound of the longest path down from any node of its
  // list; openList until the list is closed, and only closed lists may be
  // linked to, which keeps the trie acyclic.
  std::unique_ptr<uint16_t[]> listHeight;
  OpenList lists[maxTrieDepth];
  uint8_t buffer[readAheadSize];
};
