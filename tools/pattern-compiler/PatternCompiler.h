// The pattern source (UTF-8 text; docs/pattern-source.md) compiled into
// the bytes of a hyphenation pattern file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hyphenator/PatternFile.h"
#include "tools/lexicon-writer/CompiledSource.h"

// The most that a pattern file holds: ops besides op 0, nodes besides the
// root.
constexpr size_t maxPatternOps = patternOpCount - 1;
constexpr size_t maxPatternNodes = patternNodeCapacity - 1;

// Throws SourceError (tools/lexicon-writer/SourceError.h), named after
// sourceName: a SourceFaultList (tools/lexicon-writer/SourceFaults.h) with
// every fault of the lines, or a single SourceError for a text that is not
// in the source's form or a file beyond its ops. A source that needs more
// trie nodes than a file holds is refused at the line where it passes them,
// with the faults found before it: the rest is not read. Counts the distinct
// patterns, the nodes besides the root and the ops besides op 0; warns of
// a source without patterns.
CompiledSource CompilePatternSource(std::string_view sourceText, const std::string& sourceName);

// The bytes alone.
std::vector<uint8_t> CompilePatterns(std::string_view sourceText, const std::string& sourceName);
