// Arbitrary bytes as a pattern file, read by ReadPatternFile. Nothing may
// crash or hang, and a file that is taken must leave tables that are safe
// to walk: links inside the trie, op chains that end, siblings that ascend.
// A file taken is then loaded into an instance, which hyphenates a few
// words with it: whatever its classes, ops and distances, the pattern road
// stays inside the word and its tables.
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

#include "hyphenator/HyphenatorInstance.h"
#include "hyphenator/PatternFile.h"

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
  static auto instance = std::make_unique<HyphenatorInstance>();
  if (instance->LoadPatterns(file.u16string().c_str()) != 0) std::abort();
  // Words of letter codes: short and long ones, hyphens, the separator
  // and stop codes, and the input's own bytes.
  std::vector<std::vector<uint8_t>> words = {
      {'k', 'a', 'l', 'l', 'a'}, {'a', 'b', 'c', '-', 'd', 'e', 'f'}, {'a'}, {'-', '-', '-'},
      std::vector<uint8_t>(254, 'a'), std::vector<uint8_t>(511, 'l')};
  std::vector<uint8_t> own;
  for (size_t i = 1; i < size && own.size() < 64; ++i)
    if (data[i] != 0) own.push_back(data[i]);
  words.push_back(own);
  uint32_t breakCodes[512];
  uint8_t changeBytes[512];
  uint32_t caseClass = 0;
  for (std::vector<uint8_t>& word : words) {
    word.push_back(0);
    const auto count = static_cast<uint32_t>(word.size() < 512 ? word.size() : 512);
    instance->HyphenateByPatterns(word.data(), &caseClass, breakCodes, changeBytes, count);
  }
  return 0;
}
