// Reading a "WRDT" section. The node stream is a pre-order listing of
// sibling lists, read through a read-ahead buffer with an explicit stack of
// open lists, so a hostile file can neither run the loader's own stack dry
// nor make it build a cycle, a path longer than maxTrieDepth or a link
// outside the pool: every such file fails the load.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "engine/files/BigEndian.h"
#include "engine/lexicon/LexiconFormat.h"
#include "engine/lexicon/WordTrie.h"

namespace {

constexpr size_t readAheadSize = 32768;
// The height label of a node whose sibling list is still being read.
constexpr uint16_t openList = 0xFFFF;

ResultCode StreamFailure(const FileStream& stream) {
  return stream.Broken() ? ResultLexiconReadError : ResultBadLexiconFile;
}

}  // namespace

struct WordTrie::LoadState {
  // A sibling list being read, and the node whose child list it is.
  struct OpenList {
    uint32_t parent = noNode;
    uint32_t firstOwn = noNode;  // the nodes read into it, not a linked tail
    uint32_t lastOwn = noNode;
    uint32_t lastCode = 0;
    uint32_t height = 0;  // longest path down from its nodes so far
  };

  FileStream* stream = nullptr;
  size_t cursor = 0;
  size_t end = 0;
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

// Every byte of the node stream passes here: the buffered case stays inline.
inline uint8_t WordTrie::NextByte() {
  LoadState& s = *loading;
  return s.cursor != s.end ? s.buffer[s.cursor++] : RefillReadAhead();
}

uint8_t WordTrie::RefillReadAhead() {
  LoadState& s = *loading;
  s.cursor = 0;
  s.end = 0;
  if (!s.drained) {
    s.end = s.stream->ReadBlock(s.buffer, readAheadSize);
    if (s.end < readAheadSize) {
      s.drained = true;
      // The last block of a file is normally short; a broken stream stays
      // failed.
      if (!s.stream->Broken()) s.stream->ClearState();
    }
  }
  if (s.end == 0) {
    s.exhausted = true;
    return 0;
  }
  return s.buffer[s.cursor++];
}

uint32_t WordTrie::NextBigEndian(int bytes) {
  return ReadBigEndian(bytes, [this] { return NextByte(); });
}

uint32_t WordTrie::ReadNodes() {
  LoadState& s = *loading;
  // The read-ahead position in locals, which the node writes cannot
  // overwrite, so that it stays in registers; written back on the way out.
  const uint8_t* at = s.buffer + s.cursor;
  const uint8_t* end = s.buffer + s.end;
  auto byte = [&]() -> uint8_t {
    if (at != end) return *at++;
    s.cursor = s.end;
    const uint8_t next = RefillReadAhead();
    at = s.buffer + s.cursor;
    end = s.buffer + s.end;
    return next;
  };
  auto bigEndian = [&](int bytes) { return ReadBigEndian(bytes, byte); };
  auto fail = [&] {
    s.cursor = static_cast<size_t>(at - s.buffer);
    s.failure = StreamFailure(*s.stream);
    return noNode;
  };
  uint32_t depth = 1;
  s.lists[0] = LoadState::OpenList{};
  for (;;) {
    LoadState::OpenList& list = s.lists[depth - 1];
    const uint8_t b1 = byte();
    const uint16_t code = lexiconFormat::UnmaskCode(b1, byte());
    if (s.exhausted) return fail();

    if (code == lexiconFormat::NodeListEnd || code == lexiconFormat::NodeLink) {
      uint32_t tail = noNode;
      uint32_t height = list.height;
      if (code == lexiconFormat::NodeLink) {
        tail = bigEndian(3);
        if (s.exhausted) return fail();
        if (!pool.Contains(tail) || s.listHeight[tail] == openList) return fail();
        if (list.lastOwn != noNode) {
          if (pool[tail].code <= list.lastCode) return fail();
          pool[list.lastOwn].nextSibling = tail;
        }
        height = std::max<uint32_t>(height, s.listHeight[tail]);
      }
      if (depth - 1 + height > maxTrieDepth) return fail();
      for (uint32_t node = list.firstOwn; node != noNode;
           node = node == list.lastOwn ? noNode : static_cast<uint32_t>(pool[node].nextSibling))
        s.listHeight[node] = static_cast<uint16_t>(height);

      const uint32_t first = list.firstOwn != noNode ? list.firstOwn : tail;
      const uint32_t parent = list.parent;
      if (--depth == 0) {
        s.cursor = static_cast<size_t>(at - s.buffer);
        return first;
      }
      pool[parent].firstChild = first;
      LoadState::OpenList& up = s.lists[depth - 1];
      up.height = std::max(up.height, height + 1);
      continue;
    }

    // Strictly rising codes: walks stop at the first code above the one
    // they seek, and a terminal comes first.
    if (list.lastOwn != noNode && code <= list.lastCode) return fail();
    // A stream that makes more nodes than it announced is damaged.
    const uint32_t node = pool.Take();
    if (node == noNode) return fail();
    s.listHeight[node] = openList;
    if (list.lastOwn == noNode) {
      list.firstOwn = node;
    } else {
      pool[list.lastOwn].nextSibling = node;
    }
    list.lastOwn = node;
    list.lastCode = code;
    if (code == 0) {
      const uint32_t value = bigEndian(2);
      if (s.exhausted) return fail();
      pool[node] = TrieNode{0, value, noNode};
      list.height = std::max<uint32_t>(list.height, 1);
    } else {
      pool[node] = TrieNode{code, noNode, noNode};
      if (depth == maxTrieDepth) return fail();
      s.lists[depth++] = LoadState::OpenList{node};
    }
  }
}

ResultCode WordTrie::Load(FileStream& stream) {
  FreeNodes();
  const int version = stream.ReadByte();
  if (version != lexiconFormat::wordTrieVersion) return version < 0 ? StreamFailure(stream) : ResultBadLexiconFile;
  if (const ResultCode flags = flagTable->Load(stream); flags != ResultOk) return flags;

  std::unique_ptr<LoadState> state(new (std::nothrow) LoadState);
  if (!state) return ResultOutOfMemory;
  state->stream = &stream;
  loading = state.get();
  struct Done {
    WordTrie& trie;
    ~Done() { trie.loading = nullptr; }
  } done{*this};

  const uint32_t count = NextBigEndian(3);
  if (state->exhausted) return StreamFailure(stream);
  // Not even the root: the file is damaged, and nothing was allocated for
  // it, so it is no want of memory.
  if (count == 0) return ResultBadLexiconFile;
  // The node count is the pool's capacity, and the stream may make fewer
  // nodes: it says nothing of the bytes behind it and is taken as it
  // stands. Its three bytes bound the pool, and the heights beside it, to
  // 2^24 nodes. Neither is written before a node is read into it, so pages
  // that the stream never reaches are never touched, and the layout below
  // moves the nodes read into a pool of their own number.
  state->listHeight.reset(new (std::nothrow) uint16_t[count]);
  // The reader writes every node it takes.
  if (!state->listHeight || !pool.ReserveUnset(count)) return ResultOutOfMemory;
  root = ReadNodes();
  if (state->failure != ResultOk) {
    FreeNodes();
    return state->failure;
  }
  // The stream goes on just behind the node stream.
  if (!stream.Move(-static_cast<int64_t>(state->end - state->cursor))) {
    FreeNodes();
    return ResultLexiconReadError;
  }
  state->listHeight.reset();
  LayOutLists();
  FillIndex();
  return ResultOk;
}
