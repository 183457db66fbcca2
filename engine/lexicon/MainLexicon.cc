// A main lexicon, and the reading of its file: the header, the section
// directory and the dispatch of its sections to their readers.
#include "engine/lexicon/MainLexicon.h"

#include <cstring>
#include <memory>

#include "engine/BuildLanguage.h"
#include "engine/files/FileSystem.h"
#include "engine/lexicon/LexiconFormat.h"
#include "engine/lexicon/LexiconReaders.h"
#include "engine/lexicon/ParameterSections.h"
#include "engine/lexicon/SectionDirectory.h"

namespace {

constexpr size_t combinationSectionSize = 14;
constexpr int combinationValueCount = 4;
constexpr int combinationByteCount = 5;

// Offsets are 32-bit: a file of 2 GiB or more is bounded by what they reach.
constexpr uint64_t largestOffset = 0xFFFFFFFFull;

bool IsTag(const char* tag, const char* name) { return std::memcmp(tag, name, 4) == 0; }

// The stream goes, and the file is closed, on every way out of Load.
class StreamScope {
 public:
  explicit StreamScope(std::unique_ptr<FileStream>& stream) : stream(stream) {}
  ~StreamScope() { stream.reset(); }
  StreamScope(const StreamScope&) = delete;
  StreamScope& operator=(const StreamScope&) = delete;

 private:
  std::unique_ptr<FileStream>& stream;
};

}  // namespace

MainLexicon::MainLexicon() : wordTrie(flagTable) {}

// The members free the rule graph, the node pool and a stream left open;
// the Lexicon part frees the flag table.
MainLexicon::~MainLexicon() = default;

ResultCode MainLexicon::Load(const char16_t* path, uint32_t /*createIfMissing*/) {
  StreamScope scope(stream);
  stream = OpenFileStream(path, OpenRead | OpenBinary);
  if (stream == nullptr || stream->Failed()) return ResultLexiconOpenFailed;
  platform::FileStatus status{};
  if (GetFileStatus(path, status) != 0 || status.size == -1) return ResultLexiconOpenFailed;
  const uint64_t fileSize = status.size < 0 ? largestOffset : static_cast<uint64_t>(status.size);
  const ResultCode read = ReadFile(fileSize);
  if (read == ResultOk) NoteHeldUnits();
  return read;
}

void MainLexicon::NoteHeldUnits() {
  heldUnits.reset();
  for (uint32_t i = 0; i < wordTrie.NodesInUse(); ++i) heldUnits.set(static_cast<char16_t>(wordTrie.Node(i).code));
  unitsKnown = true;
}

ResultCode MainLexicon::ReadFile(uint64_t fileSize) {
  if (const ResultCode header = CheckHeader(); header != ResultOk) return header;

  SectionDirectory directory(fileSize);
  char tag[5] = {};
  uint32_t size = 0;
  if (directory.Open(*stream, lexiconFormat::directoryOffsetPosition, tag, size) != ResultOk)
    return ResultBadLexiconFile;
  SectionCounts counts;
  // The first entry is always dispatched; the walk ends at the first entry
  // of size 0 after it ("ENDS", or an empty section).
  do {
    if (const ResultCode read = DispatchSection(tag, size, counts); read != ResultOk) return read;
    if (directory.Next(*stream, tag, size) != ResultOk) return ResultBadLexiconFile;
  } while (size != 0);

  for (const int count : {counts.wordTrie, counts.ruleGraph, counts.costs, counts.limits})
    if (count != 1) return ResultBadLexiconFile;
  return stream->Failed() ? ResultBadLexiconFile : ResultOk;
}

ResultCode MainLexicon::CheckHeader() {
  FileStream& in = *stream;
  if (!in.Seek(0)) return ResultLexiconReadError;
  const uint32_t magic = ReadUInt32LE(in);
  ReadUInt32LE(in);
  const uint32_t version = ReadUInt32LE(in);
  language = ReadUInt16LE(in);
  if (in.Failed()) return ResultLexiconReadError;
  if (magic != lexiconFormat::magic || version != lexiconFormat::version) return ResultBadLexiconFile;
  if (language != BuildLanguage) return ResultLanguageMismatch;

  for (int i = 0; i < 7; ++i) ReadUInt16LE(in);
  if (in.Failed()) return ResultLexiconReadError;
  ReadUInt32LE(in);

  char banner[lexiconFormat::engineBannerLength];
  for (char& c : banner) c = static_cast<char>(in.ReadByte());
  if (in.Failed()) return ResultLexiconReadError;
  if (std::memcmp(banner, lexiconFormat::engineBanner, sizeof banner) != 0) return ResultBadLexiconFile;
  return ResultOk;
}

ResultCode MainLexicon::DispatchSection(const char* tag, uint32_t size, SectionCounts& counts) {
  // The trie's and the graph's readers take what they read from the file,
  // not from the directory's size.
  if (IsTag(tag, "WRDT")) return LoadWordTrieSection(counts.wordTrie);
  if (IsTag(tag, "SGRH")) return LoadRuleGraphSection(counts.ruleGraph);
  if (IsTag(tag, "SPNV")) {
    ++counts.costs;
    return LoadParameterSection(*stream, size);
  }
  if (IsTag(tag, "SPLM")) {
    ++counts.limits;
    return LoadLimitSection(*stream, size);
  }
  if (IsTag(tag, "CMBI")) return CheckCombinationSection(*stream, size);
  return ResultBadLexiconFile;
}

// A second trie or graph is read as the format says (the load fails at the
// end all the same), into a fresh object, so nothing of the first one leaks
// or lingers. A third is refused at once: the load is lost already, and a
// directory that names one large section over and over must not make the
// load read it over and over.
ResultCode MainLexicon::LoadWordTrieSection(int& count) {
  if (++count > 2) return ResultBadLexiconFile;
  if (count == 2) {
    std::destroy_at(&wordTrie);
    flagTable.Free();
    std::construct_at(&wordTrie, flagTable);
  }
  return wordTrie.Load(*stream);
}

ResultCode MainLexicon::LoadRuleGraphSection(int& count) {
  if (++count > 2) return ResultBadLexiconFile;
  if (count == 2) {
    std::destroy_at(&ruleGraph);
    std::construct_at(&ruleGraph);
  }
  return ruleGraph.Load(*stream);
}

ResultCode MainLexicon::CheckCombinationSection(FileStream& in, uint32_t size) {
  if (in.ReadByte() != lexiconFormat::parameterVersion) return ResultBadLexiconFile;
  if (size != combinationSectionSize) return ResultBadSectionSize;
  for (int i = 0; i < combinationValueCount; ++i)
    if (ReadUInt16BE(in) != 1) return ResultBadSectionSize;
  uint32_t last = 0;
  for (int i = 0; i < combinationByteCount; ++i) last = ReadMaskedByte(in);
  if (last != 0) return ResultBadSectionSize;
  return in.Failed() ? ResultLexiconReadError : ResultOk;
}
