#include "tools/pattern-compiler/PatternCompiler.h"

#include "tools/lexicon-writer/SourceError.h"
#include "tools/lexicon-writer/SourceFaults.h"
#include "tools/pattern-compiler/EndPatterns.h"
#include "tools/pattern-compiler/PatternFileWriter.h"
#include "tools/pattern-compiler/PatternSource.h"
#include "tools/pattern-compiler/TriePatterns.h"

CompiledSource CompilePatternSource(std::string_view sourceText, const std::string& sourceName) {
  SourceFaults faults(sourceName);
  const PatternSource source = ParsePatternSource(sourceText, faults);
  std::vector<TriePattern> patterns = ToTriePatterns(source, faults);
  faults.ThrowIfAny();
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
  CompiledSource compiled;
  compiled.bytes = WritePatternFile(source, trie);
  compiled.counts = {{"pattern", patterns.size()}, {"node", trie.nodeCount}, {"op", trie.ops.size() - 1}};
  if (patterns.empty()) compiled.warnings.push_back(SourcePlace(sourceName, 0, "warning: the source has no patterns"));
  return compiled;
}

std::vector<uint8_t> CompilePatterns(std::string_view sourceText, const std::string& sourceName) {
  return CompilePatternSource(sourceText, sourceName).bytes;
}
