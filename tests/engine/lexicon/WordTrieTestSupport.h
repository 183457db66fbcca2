// Node streams written item by item, and "WRDT" sections around them, for
// the tests of the word-trie loader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/lexicon/LexiconFormat.h"
#include "tools/lexicon-writer/ByteWriter.h"
#include "tools/lexicon-writer/TrieWriter.h"

namespace trieStreams {

struct Items {
  Bytes bytes;

  Items& Node(char16_t code) {
    PutMaskedCode(bytes, code);
    return *this;
  }
  Items& Terminal(uint16_t value) {
    PutMaskedCode(bytes, 0);
    PutUInt16BE(bytes, value);
    return *this;
  }
  Items& End(size_t times = 1) {
    for (size_t i = 0; i < times; ++i) PutMaskedCode(bytes, lexiconFormat::NodeListEnd);
    return *this;
  }
  Items& Link(uint32_t index) {
    PutMaskedCode(bytes, lexiconFormat::NodeLink);
    PutUInt24BE(bytes, index);
    return *this;
  }
};

// Version, an empty flag table unless one is given, node count, nodes.
inline Bytes Section(uint32_t nodeCount, const Bytes& nodes, const Bytes& flagTable = {0, 0}) {
  Bytes out{lexiconFormat::wordTrieVersion};
  out.insert(out.end(), flagTable.begin(), flagTable.end());
  PutUInt24BE(out, nodeCount);
  out.insert(out.end(), nodes.begin(), nodes.end());
  return out;
}

// One word of n units 'a' under the root: a path of n + 2 nodes.
inline Items Chain(size_t n) {
  Items items;
  items.Node(u'+');
  for (size_t i = 0; i < n; ++i) items.Node(u'a');
  return items.Terminal(0).End(n + 2);
}

}  // namespace trieStreams
