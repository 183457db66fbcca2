// Arbitrary bytes as a pattern file, read by ReadPatternFile. Nothing may
// crash or hang, and a file that is taken must leave tables that are safe
// to walk: links inside the trie, op chains that end, siblings that ascend.
// A file taken is then loaded into the pattern hyphenator, which hyphenates
// a few words with it: whatever its classes, ops and distances, the pattern
// road stays inside the word and its tables.
//
// The first input byte chooses the file: even, the rest of the input is the
// whole file; odd, a valid header, letter classes and ops (the ops from the
// input's next bytes) come first and the rest of the input is the records.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "hyphenator/LetterCode.h"
#include "hyphenator/PatternFile.h"
#include "hyphenator/PatternHyphenator.h"

namespace {

namespace fs = std::filesystem;

class ScratchFolder {
 public:
  ScratchFolder() : path(fs::temp_directory_path() / ("vorpel-fuzz-patterns-" + std::to_string(getpid()))) {
    fs::create_directories(path);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  const fs::path path;
};

std::vector<uint8_t> Head(const uint8_t* data, size_t size) {
  std::vector<uint8_t> out;
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  put32(patternFileMagic);
  put32(0);
  put32(patternFileVersion);
  out.resize(32, 0);
  out.push_back(patternMarker >> 8);
  out.push_back(patternMarker & 0xFF);
  out.resize(68, 0);
  for (int i = 0; i < 256; ++i) out.push_back(static_cast<uint8_t>(i));
  // Op links, values and distances: small links, so that chains form.
  for (size_t i = 0; i < patternOpCount; ++i) {
    const uint8_t b = i < size ? data[i] : 0;
    out.push_back(0);
    out.push_back(b % 8);
  }
  for (size_t i = 0; i < 2 * patternOpCount; ++i) out.push_back(static_cast<uint8_t>(i % 5));
  out.resize(patternRecordsOffset, 0);
  return out;
}

void CheckSafe(const PatternTrie& trie) {
  for (size_t i = 0; i < trie.NodeCount(); ++i) {
    const PatternNode& node = trie.Node(static_cast<uint16_t>(i));
    if (node.firstChild >= trie.NodeCount() || node.nextSibling >= trie.NodeCount() || node.nodeOp >= patternOpCount)
      std::abort();
    if (node.nextSibling != 0 && trie.Node(node.nextSibling).nodeChar <= node.nodeChar) std::abort();
  }
  for (uint16_t i = 0; i < patternOpCount; ++i) {
    size_t steps = 0;
    for (uint16_t op = i; op != 0; op = trie.Op(op).opNext)
      if (op >= patternOpCount || ++steps > patternOpCount) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const ScratchFolder folder;
  static const fs::path file = folder.path / "hyph.pat";
  static auto tables = std::make_unique<PatternTables>();
  std::vector<uint8_t> bytes;
  if (data[0] % 2 == 1) {
    const size_t opBytes = size - 1 < patternOpCount ? size - 1 : patternOpCount;
    bytes = Head(data + 1, opBytes);
    bytes.insert(bytes.end(), data + 1 + opBytes, data + size);
  } else {
    bytes.assign(data + 1, data + size);
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!ReadPatternFile(file.u16string().c_str(), *tables)) return 0;
  CheckSafe(tables->trie);
  static auto hyphenator = std::make_unique<PatternHyphenator>();
  static ReaderWriterLock lock;
  if (hyphenator->LoadPatterns(file.u16string().c_str()) != 0) std::abort();
  // Words: short and long ones, hyphens, the separator and stop codes, and
  // the input's own bytes, each as the unit of its letter code (a byte that
  // is no letter code is left out: no unit has it).
  std::vector<std::u16string> words = {
      u"kalla", u"abc-def", u"a", u"---", std::u16string(254, u'a'), std::u16string(511, u'l')};
  std::u16string own;
  for (size_t i = 1; i < size && own.size() < 64; ++i)
    if (const char16_t unit = FromLetterCode(data[i]); unit != 0) own.push_back(unit);
  words.push_back(own);
  uint32_t breakCodes[512];
  char16_t changeUnits[512];
  for (const std::u16string& word : words) {
    const auto length = static_cast<uint32_t>(word.size());
    const uint32_t count = length + 1 < 512 ? length + 1 : 512;
    HyphenOutput output{breakCodes, changeUnits, count, 0};
    hyphenator->HyphenateByPatterns(word.c_str(), length, output, lock);
  }
  return 0;
}
