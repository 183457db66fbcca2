#include "tools/patterns/PatternCompiler.h"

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
  // Op 0 is left out of the count, matching maxPatternOps.
  if (trie.ops.size() - 1 > maxPatternOps)
    throw SourceError(sourceName, 0,
                      "the patterns need " + std::to_string(trie.ops.size() - 1) + " ops; a pattern file holds " +
                          std::to_string(maxPatternOps));
  if (trie.nodeCount > maxPatternNodes)
    throw SourceError(sourceName, 0,
                      "the patterns need " + std::to_string(trie.nodeCount) + " trie nodes; a pattern file holds " +
                          std::to_string(maxPatternNodes) + " besides the root");
  // The source is passed again, along with the trie, to the writer.
  return WritePatternFile(source, trie);
}
