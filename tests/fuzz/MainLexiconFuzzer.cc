// Arbitrary bytes as a main lexicon file, loaded by MainLexicon::Load.
// Nothing may crash, hang, leak or keep the file open, and the result must
// be one of the codes the file format has.
//
// The first input byte chooses the file: even, the rest of the input is the
// whole file; odd, a valid 124-byte header (this build's language, the
// banner, the directory at byte 124) comes first and the input follows it,
// so that the fuzzer spends its time on the directory and the sections.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/BuildLanguage.h"
#include "engine/lexicon/MainLexicon.h"
#include "tools/lexicon-writer/LexiconFileWriter.h"

namespace {

// A folder of its own for the run, removed again when the fuzzer exits.
class ScratchFolder {
 public:
  ScratchFolder()
      : path(std::filesystem::temp_directory_path() / ("vorpel-fuzz-lexicon-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  const std::filesystem::path path;
};

const std::filesystem::path& File() {
  static const ScratchFolder folder;
  static const std::filesystem::path file = folder.path / "main.lex";
  return file;
}

const Bytes& Header() {
  static const Bytes header = [] {
    LexiconHeader fields;
    fields.language = BuildLanguage;
    return WriteLexiconHeader(fields, lexiconFormat::directoryOffsetPosition + 4);
  }();
  return header;
}

// Not ResultOutOfMemory: every record count is checked against the bytes
// of a file of a few kilobytes before anything is allocated for it, and
// the word trie's node count, the one count taken as it stands, asks for
// no more than 2^24 nodes, which a run can always have; running out would
// mean that a count was trusted beyond that.
bool IsFileResult(ResultCode result) {
  switch (result) {
    case ResultOk:
    case ResultBadLexiconFile:
    case ResultLexiconReadError:
    case ResultLexiconOpenFailed:
    case ResultBadSectionSize:
    case ResultLanguageMismatch:
      return true;
    default:
      return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  {
    std::ofstream out(File(), std::ios::binary | std::ios::trunc);
    if ((data[0] & 1) != 0) out.write(reinterpret_cast<const char*>(Header().data()), Header().size());
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  const std::u16string path = File().u16string();

  MainLexicon lexicon;
  const ResultCode result = lexicon.Load(path.c_str(), 0);
  if (!IsFileResult(result) || lexicon.HoldsFile()) std::abort();
  if (result == ResultOk) {
    const WordTrie& trie = lexicon.Trie();
    if (!trie.IsEmpty() && trie.Root() >= trie.Capacity()) std::abort();
    for (char16_t letter = u'a'; letter <= u'z'; ++letter) {
      const uint32_t node = trie.FirstLetter(letter);
      if (node != noNode && (node >= trie.Capacity() || trie.Node(node).code != letter)) std::abort();
    }
    if (lexicon.GetLanguage() != BuildLanguage) std::abort();
  }
  return 0;
}
