// Writes the seed corpus of the main lexicon fuzzer (tests/fuzz/corpus-lexicon)
// into the folder named by its argument: small valid files made with the
// project's writers, each behind the fuzzer's first byte (0: the whole
// file follows; 1: the fuzzer supplies the header and the directory
// follows at byte 124). Run by hand when the format changes:
//   build-fuzz/tests/fuzz/make_lexicon_corpus tests/fuzz/corpus-lexicon
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/lexicon-writer/LexiconFiles.h"

namespace {

using namespace lexiconFiles;

constexpr uint16_t language = 0x143B;

// Two states, one rule "A" with one alternative "E" at cost index 3.
Bytes SmallRuleGraph() {
  Bytes out = RuleGraphHead(2, 1, 1, 1, 5);
  for (char16_t unit : {u'A', u'\0', u'E', u'\0', u'\0'}) PutMaskedCode(out, unit);
  PutUInt24BE(out, 1);  // target 0: state 1
  // The alternative.
  PutUInt32BE(out, 0);
  PutUInt24BE(out, 2);
  PutUInt32BE(out, 0);
  PutUInt16BE(out, 3);
  PutUInt24BE(out, 0);
  PutUInt24BE(out, 0);
  PutUInt24BE(out, 0);
  // The rule.
  PutUInt32BE(out, 0);
  PutUInt24BE(out, 0);
  PutUInt24BE(out, 1);
  PutUInt24BE(out, 0);
  // The states: "A" to state 1 with the rule; state 1 without letters.
  PutUInt24BE(out, 0), PutUInt24BE(out, 0), PutUInt24BE(out, 1);
  PutUInt24BE(out, 4), PutUInt24BE(out, 1), PutUInt24BE(out, 0);
  return out;
}

const std::vector<std::u16string> words = {u"boahtit", u"boahtá", u"guolli", u"guolle", u"sámegiella",
                                           u"vuo-ras",  u"a",      u"ab--c",  u"čáhci"};

std::vector<Bytes> RichSections() {
  return {WordTrieOf(words), SmallRuleGraph(), CostSection({8, 12, 10, 6, 0, 1, 2, 2, 2}),
          LimitSection({14, 3, 60, 9, 1, 10}), CombinationSection()};
}

const std::vector<std::string> richTags = {"WRDT", "SGRH", "SPNV", "SPLM", "CMBI"};

// The file without its header, for the fuzzer's odd first byte.
Bytes WithoutHeader(const Bytes& file) { return Bytes(file.begin() + 124, file.end()); }

void Save(const std::filesystem::path& folder, const std::string& name, uint8_t mode, const Bytes& bytes) {
  std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
  out.put(static_cast<char>(mode));
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);

  Save(folder, "minimal", 0, ValidFile(language));
  std::vector<LexiconSection> rich;
  for (size_t i = 0; i < richTags.size(); ++i) rich.push_back({richTags[i], RichSections()[i]});
  Save(folder, "words-and-rules", 0, WriteLexiconFile(HeaderFor(language), rich));

  // The directory first, sections behind it, in another order.
  const std::vector<Bytes> sections = RichSections();
  const std::vector<Entry> entries = {{"SPLM", 3}, {"CMBI", 4}, {"SPNV", 2}, {"WRDT", 0}, {"SGRH", 1}, {"ENDS", 5}};
  std::vector<Bytes> reordered;
  std::vector<Entry> inFileOrder;
  for (size_t i = 0; i < entries.size() - 1; ++i) {
    reordered.push_back(sections[entries[i].section]);
    inFileOrder.push_back({entries[i].tag, static_cast<int>(i)});
  }
  inFileOrder.push_back({"ENDS", static_cast<int>(reordered.size())});
  Save(folder, "directory-first", 1, WithoutHeader(FileWithDirectory(language, reordered, inFileOrder)));
  Save(folder, "minimal-directory-first", 1,
       WithoutHeader(FileWithDirectory(language, {MinimalWordTrie(), EmptyRuleGraph(), CostSection({}),
                                                  LimitSection(standardLimits)},
                                       {{"WRDT", 0}, {"SGRH", 1}, {"SPNV", 2}, {"SPLM", 3}, {"ENDS", 4}})));
  // An empty entry ends the walk early.
  Save(folder, "empty-entry", 1,
       WithoutHeader(FileWithDirectory(language, {MinimalWordTrie(), EmptyRuleGraph(), CostSection({1, 2, 3}),
                                                  LimitSection(standardLimits)},
                                       {{"WRDT", 0}, {"SGRH", 1}, {"SPNV", 2}, {"SPLM", 3}, {"XXXX", 4}, {"YYYY", 4}})));
  return 0;
}
