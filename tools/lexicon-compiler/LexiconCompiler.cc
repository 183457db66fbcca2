#include "tools/lexicon-compiler/LexiconCompiler.h"

#include <cstdio>

#include "include/ProofingInterface.h"
#include "tools/lexicon-compiler/LexiconSource.h"
#include "tools/lexicon-writer/LexiconFileWriter.h"
#include "tools/lexicon-writer/SourceError.h"
#include "tools/lexicon-writer/SourceFaults.h"
#include "tools/lexicon-writer/WordTrieSection.h"

namespace {

// The trie, or nothing when it holds words given twice, which are added
// to the faults. A source with faults already is only looked at for those.
NodeStream WriteWords(const LexiconSource& source, TailSharing sharing, SourceFaults& faults) {
  try {
    return WriteNodeStream(source.words, sharing);
  } catch (const DuplicateWordError& e) {
    for (const auto& [first, second] : e.pairs)
      faults.Add(source.wordLines[second], "the word \"" + std::string(source.wordTexts[second]) +
                                               "\" is given twice (first at line " +
                                               std::to_string(source.wordLines[first]) + ")");
  } catch (const LexiconInputError& e) {
    // A limit of the whole file, such as the size of the trie: it counts
    // only once the rest is right.
    if (faults.Count() == 0) throw SourceError(faults.SourceName(), 0, e.what());
  }
  return {};
}

std::vector<std::string> Warnings(const LexiconSource& source, const std::string& sourceName) {
  std::vector<std::string> warnings;
  // The engine opens a main lexicon only when its header holds the
  // library's own language.
  if (source.language != LanguageLuleSweden && source.language != LanguageNorthern) {
    char language[8];
    std::snprintf(language, sizeof language, "0x%04X", static_cast<unsigned>(source.language));
    warnings.push_back(SourcePlace(sourceName, source.languageLine,
                                   "warning: no library opens language " + std::string(language) +
                                       "; the Lule Sami builds open 0x143B, the Northern Sami builds 0x043B"));
  }
  if (source.words.empty()) warnings.push_back(SourcePlace(sourceName, 0, "warning: the source has no words"));
  return warnings;
}

}  // namespace

CompiledSource CompileLexicon(std::string_view text, const std::string& sourceName, const CompileOptions& options) {
  SourceFaults faults(sourceName);
  const LexiconSource source = ParseLexiconSource(text, faults);
  const NodeStream words = WriteWords(source, options.sharing, faults);
  faults.ThrowIfAny();
  CompiledSource compiled;
  try {
    std::vector<LexiconSection> sections;
    sections.push_back({"WRDT", WriteWordTrieSection(source.flags, words)});
    sections.push_back({"SGRH", WriteRuleGraphSection(source.states)});
    sections.push_back({"SPNV", WriteCostSection(source.costs)});
    sections.push_back({"SPLM", WriteLimitSection(source.limits)});
    for (const auto& freeBytes : source.combinations) sections.push_back({"CMBI", WriteCombinationSection(freeBytes)});
    LexiconHeader header;
    header.language = source.language;
    compiled.bytes = WriteLexiconFile(header, sections);
  } catch (const LexiconInputError& e) {
    // What the reader let through but the writers refuse: limits of the
    // whole file.
    throw SourceError(sourceName, 0, e.what());
  }
  compiled.counts = {{"word", source.words.size()}, {"node", words.nodeCount}};
  compiled.warnings = Warnings(source, sourceName);
  return compiled;
}

Bytes CompileLexiconSource(std::string_view text, const std::string& sourceName, const CompileOptions& options) {
  return CompileLexicon(text, sourceName, options).bytes;
}
