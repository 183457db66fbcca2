#include "tools/pattern-compiler/PatternCompiler.h"

#include "tools/lexicon-writer/SourceError.h"
#include "tools/pattern-compiler/EndPatterns.h"
#include "tools/pattern-compiler/PatternFileWriter.h"
#include "tools/pattern-compiler/PatternSource.h"
#include "tools/pattern-compiler/TriePatterns.h"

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
