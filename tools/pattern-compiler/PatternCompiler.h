// The pattern source (UTF-8 text; docs/pattern-source.md) compiled into
// the bytes of a hyphenation pattern file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hyphenator/PatternFile.h"

// The most that a pattern file holds: ops besides op 0, nodes besides the
// root.
constexpr size_t maxPatternOps = patternOpCount - 1;
constexpr size_t maxPatternNodes = patternNodeCapacity - 1;

// Throws SourceError (tools/lexicon-writer/SourceError.h), named after
// sourceName, for the first fault found.
std::vector<uint8_t> CompilePatterns(std::string_view sourceText, const std::string& sourceName);
