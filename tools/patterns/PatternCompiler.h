// The pattern source (UTF-8 text; docs/pattern-source.md) compiled into
// the bytes of a hyphenation pattern file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "hyphenator/PatternTrie.h"

// The most that a pattern file holds: ops besides op 0, nodes besides the
// root.
constexpr size_t maxPatternOps = patternOpCount - 1;
constexpr size_t maxPatternNodes = patternNodeCapacity - 1;

// Throws SourceError (tools/lexicon/SourceError.h), named after
// sourceName, for the first fault found.
std::vector<uint8_t> CompilePatterns(std::string_view sourceText, const std::string& sourceName);

// Compiles the file at sourcePath and writes the pattern file to
// outputPath, which is left alone when the source has a fault. Throws
// SourceError for a fault of the source (named by sourcePath as given) and
// for a file that cannot be read or written; a file written in part is
// removed.
void CompilePatternFile(const std::filesystem::path& sourcePath, const std::filesystem::path& outputPath);
