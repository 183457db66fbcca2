#include "tools/pattern-compiler/PatternCompiler.h"

#include "tools/lexicon-writer/SourceError.h"
#include "tools/lexicon-writer/SourceFaults.h"
#include "tools/pattern-compiler/EndPatterns.h"
#include "tools/pattern-compiler/PatternFileWriter.h"
#include "tools/pattern-compiler/PatternSource.h"
#include "tools/pattern-compiler/TriePatterns.h"

namespace {

// Ends the reading at the pattern that the trie has no room for; no
// SourceError, so that no line's recovery takes it for a fault of its own.
struct NodesPassed {
  uint32_t line;
};

}  // namespace

CompiledSource CompilePatternSource(std::string_view sourceText, const std::string& sourceName) {
  // A section may come back, so a class may be given after the patterns it
  // changes: a first look reads the classes alone (its faults are found
  // again below), and each pattern is then made final as it is read.
  SourceFaults ignored(sourceName);
  const PatternSource classes = ParsePatternSource(sourceText, ignored, nullptr);
  TriePatternSet patterns(classes.letterClasses, sourceName);
  SourceFaults faults(sourceName);
  PatternSource source;
  try {
    source = ParsePatternSource(sourceText, faults, [&](const SourcePattern& pattern) {
      patterns.Add(pattern);
      if (patterns.NodeCount() > maxPatternNodes) throw NodesPassed{pattern.line};
    });
  } catch (const NodesPassed& passed) {
    faults.Append(patterns.Faults());
    faults.Add(passed.line, "the patterns up to this line need " + std::to_string(patterns.NodeCount()) +
                                " trie nodes; a pattern file holds " + std::to_string(maxPatternNodes) +
                                " besides the root");
    faults.ThrowIfAny();
  }
  // What the classes make of the patterns is named after the lines' form.
  faults.Append(patterns.Faults());
  faults.ThrowIfAny();
  std::vector<TriePattern>& found = patterns.Patterns();
  FoldIntoEndPatterns(found);
  const PatternTrieImage trie = BuildPatternTrie(found);
  if (trie.ops.size() - 1 > maxPatternOps)
    throw SourceError(sourceName, 0,
                      "the patterns need " + std::to_string(trie.ops.size() - 1) + " ops; a pattern file holds " +
                          std::to_string(maxPatternOps));
  CompiledSource compiled;
  compiled.bytes = WritePatternFile(source, trie);
  compiled.counts = {{"pattern", found.size()}, {"node", trie.nodeCount}, {"op", trie.ops.size() - 1}};
  if (found.empty()) compiled.warnings.push_back(SourcePlace(sourceName, 0, "warning: the source has no patterns"));
  return compiled;
}

std::vector<uint8_t> CompilePatterns(std::string_view sourceText, const std::string& sourceName) {
  return CompilePatternSource(sourceText, sourceName).bytes;
}
