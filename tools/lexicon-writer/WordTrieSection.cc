/*
 * Joins one version byte, the flag table's bytes, the node count in three bytes (WriteNodeStream
 * keeps it at most 0xFFFFFF) and the node stream.
 */
#include "tools/lexicon-writer/WordTrieSection.h"

Bytes WriteWordTrieSection(const FlagTableWriter& flagTable, const NodeStream& nodes) {
  Bytes out;
  const Bytes table = flagTable.Write();
  out.reserve(1 + table.size() + 3 + nodes.bytes.size());
  out.push_back(lexiconFormat::wordTrieVersion);
  out.insert(out.end(), table.begin(), table.end());
  PutUInt24BE(out, nodes.nodeCount);
  out.insert(out.end(), nodes.bytes.begin(), nodes.bytes.end());
  return out;
}
