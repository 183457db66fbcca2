/*
 * Lays the header out from offset 0 and pads it with zeros to 32 bytes before the marker. The ops
 * are padded with empty ops to patternOpCount, so the three arrays keep their full length, then
 * zeros fill up to patternRecordsOffset, where the records and a second marker follow.
 */
#include "tools/pattern-compiler/PatternFileWriter.h"

#include "hyphenator/PatternFile.h"

Bytes WritePatternFile(const PatternSource& source, const PatternTrieImage& trie) {
  Bytes out;
  PutUInt32LE(out, patternFileMagic);
  PutUInt32LE(out, 0);
  PutUInt32LE(out, patternFileVersion);
  out.resize(32, 0);
  PutUInt16BE(out, patternMarker);
  out.insert(out.end(), source.name.begin(), source.name.end());
  out.push_back(source.hookSelector);
  out.insert(out.end(), source.letterClasses.begin(), source.letterClasses.end());
  std::vector<PatternOp> ops = trie.ops;
  ops.resize(patternOpCount, PatternOp{0, 0, 0});
  for (const PatternOp& op : ops) PutUInt16BE(out, op.opNext);
  for (const PatternOp& op : ops) out.push_back(op.opValue);
  for (const PatternOp& op : ops) out.push_back(op.opDistance);
  out.resize(patternRecordsOffset, 0);
  out.insert(out.end(), trie.records.begin(), trie.records.end());
  PutUInt16BE(out, patternMarker);
  return out;
}
