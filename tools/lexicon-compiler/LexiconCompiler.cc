#include "tools/lexicon-compiler/LexiconCompiler.h"

#include "tools/lexicon-compiler/LexiconSource.h"
#include "tools/lexicon-writer/SourceError.h"
#include "tools/lexicon-writer/LexiconFileWriter.h"
#include "tools/lexicon-writer/WordTrieSection.h"

namespace {

Bytes WriteWords(const LexiconSource& source, const std::string& sourceName, TailSharing sharing) {
  try {
    return WriteWordTrieSection(source.flags, WriteNodeStream(source.words, sharing));
  } catch (const DuplicateWordError& e) {
    const std::string word(source.wordTexts[e.second]);
    throw SourceError(sourceName, source.wordLines[e.second],
                      "the word \"" + word + "\" is given twice (first at line " +
                          std::to_string(source.wordLines[e.first]) + ")");
  }
}

}  // namespace

Bytes CompileLexiconSource(std::string_view text, const std::string& sourceName, const CompileOptions& options) {
  const LexiconSource source = ParseLexiconSource(text, sourceName);
  try {
    std::vector<LexiconSection> sections;
    sections.push_back({"WRDT", WriteWords(source, sourceName, options.sharing)});
    sections.push_back({"SGRH", WriteRuleGraphSection(source.states)});
    sections.push_back({"SPNV", WriteCostSection(source.costs)});
    sections.push_back({"SPLM", WriteLimitSection(source.limits)});
    for (const auto& freeBytes : source.combinations) sections.push_back({"CMBI", WriteCombinationSection(freeBytes)});
    LexiconHeader header;
    header.language = source.language;
    return WriteLexiconFile(header, sections);
  } catch (const LexiconInputError& e) {
    // What the reader let through but the writers refuse: limits of the
    // whole file, such as the size of the trie.
    throw SourceError(sourceName, 0, e.what());
  }
}
