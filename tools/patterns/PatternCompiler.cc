#include "tools/patterns/PatternCompiler.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tools/lexicon/SourceError.h"
#include "tools/patterns/EndPatterns.h"
#include "tools/patterns/PatternFileWriter.h"
#include "tools/patterns/PatternSource.h"
#include "tools/patterns/TriePatterns.h"

std::vector<uint8_t> CompilePatterns(std::string_view sourceText, const std::string& sourceName) {
  const PatternSource source = ParsePatternSource(sourceText, sourceName);
  std::vector<TriePattern> patterns = ToTriePatterns(source, sourceName);
  FoldIntoEndPatterns(patterns);
  const PatternTrieImage trie = BuildPatternTrie(patterns);
  if (trie.ops.size() - 1 > maxPatternOps)
    throw SourceError(sourceName, 0,
                      "the patterns need " + std::to_string(trie.ops.size() - 1) + " ops; a pattern file holds " +
                          std::to_string(maxPatternOps));
  if (trie.nodeCount > maxPatternNodes)
    throw SourceError(sourceName, 0,
                      "the patterns need " + std::to_string(trie.nodeCount) + " trie nodes; a pattern file holds " +
                          std::to_string(maxPatternNodes) + " besides the root");
  return WritePatternFile(source, trie);
}

void CompilePatternFile(const std::filesystem::path& sourcePath, const std::filesystem::path& outputPath) {
  const std::string sourceName = sourcePath.string();
  std::ifstream in(sourcePath, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  if (!in || in.bad()) throw SourceError(sourceName, 0, std::string("cannot be read: ") + std::strerror(errno));
  const std::vector<uint8_t> file = CompilePatterns(text.str(), sourceName);

  std::ofstream out(outputPath, std::ios::binary | std::ios::trunc);
  if (out) out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  if (out) out.close();
  if (!out) {
    std::error_code ignored;
    std::filesystem::remove(outputPath, ignored);
    throw SourceError(outputPath.string(), 0, "cannot be written");
  }
}
