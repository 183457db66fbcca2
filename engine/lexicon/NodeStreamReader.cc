#include "engine/lexicon/NodeStreamReader.h"

#include <algorithm>
#include <new>

#include "engine/files/BigEndian.h"
#include "engine/lexicon/LexiconFormat.h"

namespace {

// The height label of a node whose sibling list is still being read.
constexpr uint16_t openList = 0xFFFF;

}  // namespace

ResultCode NodeStreamReader::StreamFailure(const FileStream& stream) {
  return stream.Broken() ? ResultLexiconReadError : ResultBadLexiconFile;
}

ResultCode NodeStreamReader::Read(uint32_t& root) {
  const uint32_t count = NextBigEndian(3);
  if (exhausted) return StreamFailure(*stream);
  // Not even the root: the file is damaged, and nothing was allocated for
  // it, so it is no want of memory.
  if (count == 0) return ResultBadLexiconFile;
  // The node count is the pool's capacity, and the stream may make fewer
  // nodes: it says nothing of the bytes behind it and is taken as it
  // stands. Its three bytes bound the pool, and the heights beside it, to
  // 2^24 nodes. Neither is written before a node is read into it, so pages
  // that the stream never reaches are never touched, and the layout
  // afterwards moves the nodes read into a pool of their own number.
  listHeight.reset(new (std::nothrow) uint16_t[count]);
  // The reader writes every node it takes.
  if (!listHeight || !pool.ReserveUnset(count)) return ResultOutOfMemory;
  root = ReadNodes();
  if (failure != ResultOk) return failure;
  // The stream goes on just behind the node stream.
  if (!stream->Move(-static_cast<int64_t>(filled - cursor))) return ResultLexiconReadError;
  listHeight.reset();
  return ResultOk;
}

// Every byte of the node stream passes here: the buffered case stays inline.
inline uint8_t NodeStreamReader::NextByte() {
  return cursor != filled ? buffer[cursor++] : RefillReadAhead();
}

uint8_t NodeStreamReader::RefillReadAhead() {
  cursor = 0;
  filled = 0;
  if (!drained) {
    filled = stream->ReadBlock(buffer, readAheadSize);
    if (filled < readAheadSize) {
      drained = true;
      // The last block of a file is normally short; a broken stream stays
      // failed.
      if (!stream->Broken()) stream->ClearState();
    }
  }
  if (filled == 0) {
    exhausted = true;
    return 0;
  }
  return buffer[cursor++];
}

uint32_t NodeStreamReader::NextBigEndian(int bytes) {
  return ReadBigEndian(bytes, [this] { return NextByte(); });
}

uint32_t NodeStreamReader::ReadNodes() {
  // The read-ahead position in locals, which the node writes cannot
  // overwrite, so that it stays in registers; written back on the way out.
  const uint8_t* at = buffer + cursor;
  const uint8_t* end = buffer + filled;
  auto byte = [&]() -> uint8_t {
    if (at != end) return *at++;
    cursor = filled;
    const uint8_t next = RefillReadAhead();
    at = buffer + cursor;
    end = buffer + filled;
    return next;
  };
  auto bigEndian = [&](int bytes) { return ReadBigEndian(bytes, byte); };
  auto fail = [&] {
    cursor = static_cast<size_t>(at - buffer);
    failure = StreamFailure(*stream);
    return noNode;
  };
  uint32_t depth = 1;
  lists[0] = OpenList{};
  for (;;) {
    OpenList& list = lists[depth - 1];
    const uint8_t b1 = byte();
    const uint16_t code = lexiconFormat::UnmaskCode(b1, byte());
    if (exhausted) return fail();

    if (code == lexiconFormat::NodeListEnd || code == lexiconFormat::NodeLink) {
      uint32_t tail = noNode;
      uint32_t height = list.height;
      if (code == lexiconFormat::NodeLink) {
        tail = bigEndian(3);
        if (exhausted) return fail();
        if (!pool.Contains(tail) || listHeight[tail] == openList) return fail();
        if (list.lastOwn != noNode) {
          if (pool[tail].code <= list.lastCode) return fail();
          pool[list.lastOwn].nextSibling = tail;
        }
        height = std::max<uint32_t>(height, listHeight[tail]);
      }
      if (depth - 1 + height > maxTrieDepth) return fail();
      for (uint32_t node = list.firstOwn; node != noNode;
           node = node == list.lastOwn ? noNode : static_cast<uint32_t>(pool[node].nextSibling))
        listHeight[node] = static_cast<uint16_t>(height);

      const uint32_t first = list.firstOwn != noNode ? list.firstOwn : tail;
      const uint32_t parent = list.parent;
      if (--depth == 0) {
        cursor = static_cast<size_t>(at - buffer);
        return first;
      }
      pool[parent].firstChild = first;
      OpenList& up = lists[depth - 1];
      up.height = std::max(up.height, height + 1);
      continue;
    }

    // Strictly rising codes: walks stop at the first code above the one
    // they seek, and a terminal comes first.
    if (list.lastOwn != noNode && code <= list.lastCode) return fail();
    // A stream that makes more nodes than it announced is damaged.
    const uint32_t node = pool.Take();
    if (node == noNode) return fail();
    listHeight[node] = openList;
    if (list.lastOwn == noNode) {
      list.firstOwn = node;
    } else {
      pool[list.lastOwn].nextSibling = node;
    }
    list.lastOwn = node;
    list.lastCode = code;
    if (code == 0) {
      const uint32_t value = bigEndian(2);
      if (exhausted) return fail();
      pool[node] = TrieNode{0, value, noNode};
      list.height = std::max<uint32_t>(list.height, 1);
    } else {
      pool[node] = TrieNode{code, noNode, noNode};
      if (depth == maxTrieDepth) return fail();
      lists[depth++] = OpenList{node};
    }
  }
}

