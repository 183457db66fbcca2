// Hyphenation lexicons for tests: a pattern file compiled from a source and
// its dictionary, a main lexicon built by the lexicon writers, written into
// a test's folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/lexicon-writer/FlaggedLexicons.h"
#include "tools/lexicon-writer/LexiconFiles.h"
#include "tests/support/TempFolder.h"
#include "tools/pattern-compiler/PatternCompiler.h"

// The paths written, as the hyphenator takes them.
inline std::u16string PutPatternFile(const TempFolder& folder, const std::filesystem::path& name,
                                     const std::string& source) {
  const std::vector<uint8_t> bytes = CompilePatterns(source, "test patterns");
  folder.Write(name, std::string(bytes.begin(), bytes.end()));
  return folder.Wide(name);
}

inline std::u16string PutDictionaryFile(const TempFolder& folder, const std::filesystem::path& name,
                                        const std::vector<FlaggedWord>& words, uint16_t language) {
  const Bytes bytes =
      WriteLexiconFile(lexiconFiles::HeaderFor(language), lexiconFiles::RequiredSections(FlaggedWordTrie(words)));
  folder.Write(name, std::string(bytes.begin(), bytes.end()));
  return folder.Wide(name);
}

// NAME-pat.bin and NAME-dic.bin beside it; the pattern file's path.
inline std::u16string PutHyphenationLexicon(const TempFolder& folder, const std::string& name,
                                            const std::string& source, const std::vector<FlaggedWord>& words,
                                            uint16_t language) {
  PutDictionaryFile(folder, name + "-dic.bin", words, language);
  return PutPatternFile(folder, name + "-pat.bin", source);
}
