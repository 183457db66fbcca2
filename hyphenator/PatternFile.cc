/*
 * Loads the binary pattern file into PatternTables and keeps the trie's node store.
 * ReadPatternStream reads the header, letter classes and 512 ops at fixed positions. ReadNodes
 * then builds the trie from nested records, and TablesAreSafe checks the result. ByteReader turns
 * reads past the end into 0xFF, so the stream's broken flag is tested only at set points. The trie
 * must be cleared first, since ReadNodes appends after the root.
 */
#include "hyphenator/PatternFile.h"

#include <memory>
#include <new>
#include <vector>

#include "engine/files/BigEndian.h"
#include "engine/files/FileSystem.h"

// Old nodes past the root stay in the array but are unreachable, since AddNode overwrites each one
// it hands out.
void PatternTrie::Clear() {
  nodes[0] = PatternNode{};
  nodeCount = 1;
}

uint16_t PatternTrie::AddNode(uint8_t c) {
  // Indices run 1 to 65535; 0 is the root, so it also serves as the full signal.
  if (nodeCount >= patternNodeCapacity) return 0;
  const auto index = static_cast<uint16_t>(nodeCount++);
  nodes[index] = PatternNode{c, 0, 0, 0};
  return index;
}

uint16_t PatternTrie::FindChild(uint16_t node, uint8_t c) const {
  uint16_t child = nodes[node].firstChild;
  while (child != 0 && nodes[child].nodeChar < c) child = nodes[child].nextSibling;
  return child != 0 && nodes[child].nodeChar == c ? child : 0;
}

namespace {

// Bytes at or past the end of the file read as 0xFF.
class ByteReader {
 public:
  explicit ByteReader(FileStream& stream) : stream(stream) {}
  uint8_t Byte() {
    const int b = stream.ReadByte();
    // In the trie, a 0xFF tag makes a new node whose op reads 0xFFFF and fails the op range check,
    // so a truncated file is refused.
    return b < 0 ? 0xFF : static_cast<uint8_t>(b);
  }
  uint16_t BigEndian16() { return static_cast<uint16_t>(ReadBigEndian(2, [this] { return Byte(); })); }
  uint32_t LittleEndian32() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(Byte()) << (8 * i);
    return value;
  }
  void Skip(int count) {
    for (int i = 0; i < count; ++i) Byte();
  }
  bool Broken() const { return stream.Broken(); }

 private:
  FileStream& stream;
};

// The header is 32 bytes: magic, 4 skipped, version, 2 skipped, then 18 more.
bool ReadHeader(ByteReader& in) {
  const uint32_t magic = in.LittleEndian32();
  in.Skip(4);
  const uint32_t version = in.LittleEndian32();
  in.Skip(2);
  if (in.Broken() || magic != patternFileMagic || version != patternFileVersion) return false;
  in.Skip(14);
  if (in.Broken()) return false;
  in.Skip(4);
  return true;
}

// The records of the trie below the root. A new node's record holds its
// first child's record and then its next sibling's: the stack keeps the
// links still to be filled, the next one on top.
bool ReadNodes(ByteReader& in, PatternTrie& trie) {
  struct Link {
    uint16_t node;
    bool sibling;
  };
  std::vector<Link> pending;
  try {
    pending.reserve(64);
    pending.push_back({0, false});
    while (!pending.empty()) {
      const Link link = pending.back();
      pending.pop_back();
      uint16_t target = 0;
      const uint8_t tag = in.Byte();
      if (tag == patternReference) {
        target = in.BigEndian16();
        // A reference must name a node already read and never the root, so links only point back.
        if (target == 0 || target >= trie.NodeCount()) return false;
      } else if (tag != patternNoNode) {
        target = trie.AddNode(tag);
        if (target == 0) return false;
        const uint16_t op = in.BigEndian16();
        if (op >= patternOpCount) return false;
        trie.Node(target).nodeOp = op;
        // The sibling link is pushed first so the child link is popped next, matching a record
        // that holds its first child before its next sibling.
        pending.push_back({target, true});
        pending.push_back({target, false});
      }
      PatternNode& owner = trie.Node(link.node);
      (link.sibling ? owner.nextSibling : owner.firstChild) = target;
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Chains that end inside the table, and siblings that ascend.
bool TablesAreSafe(const PatternTrie& trie) {
  for (uint16_t i = 0; i < patternOpCount; ++i) {
    uint16_t op = i;
    // A chain with more than 512 steps must repeat an op, so the step limit rejects cycles.
    for (size_t steps = 0; op != 0; ++steps) {
      if (op >= patternOpCount || steps > patternOpCount) return false;
      op = trie.Op(op).opNext;
    }
  }
  for (size_t i = 0; i < trie.NodeCount(); ++i) {
    const PatternNode& node = trie.Node(static_cast<uint16_t>(i));
    if (node.nextSibling != 0 && trie.Node(node.nextSibling).nodeChar <= node.nodeChar) return false;
  }
  return trie.Node(0).nextSibling == 0;
}

}  // namespace

bool ReadPatternStream(FileStream& stream, PatternTables& tables) {
  ByteReader in(stream);
  tables.trie.Clear();
  if (!ReadHeader(in) || in.BigEndian16() != patternMarker) return false;
  in.Skip(33);
  tables.hookSelector = in.Byte();
  for (uint8_t& c : tables.letterClasses) c = in.Byte();
  PatternTrie& trie = tables.trie;
  for (uint16_t i = 0; i < patternOpCount; ++i) trie.Op(i).opNext = in.BigEndian16();
  for (uint16_t i = 0; i < patternOpCount; ++i) trie.Op(i).opValue = in.Byte();
  for (uint16_t i = 0; i < patternOpCount; ++i) trie.Op(i).opDistance = in.Byte();
  // With the 32-byte header and the marker, these reads end at byte 2375, patternRecordsOffset: 34
  // + 33 + 1 + 256 + 1024 + 512 + 512 + 3.
  in.Skip(3);
  if (!ReadNodes(in, trie) || in.BigEndian16() != patternMarker || in.Broken()) return false;
  return TablesAreSafe(trie);
}

bool ReadPatternFile(const char16_t* path, PatternTables& tables) {
  std::unique_ptr<FileStream> stream = OpenFileStream(path, OpenRead | OpenBinary);
  // A file that cannot be opened returns false before anything in the tables is touched.
  return stream != nullptr && ReadPatternStream(*stream, tables);
}
