// The lexicon source (UTF-8 text; docs/lexicon-source.md) compiled into the
// bytes of a main lexicon file.
#pragma once

#include <string>
#include <string_view>

#include "tools/lexicon-writer/ByteWriter.h"
#include "tools/lexicon-writer/TrieWriter.h"

struct CompileOptions {
  TailSharing sharing = TailSharing::Shared;
};

// Throws SourceError, named after sourceName, for the first fault found.
Bytes CompileLexiconSource(std::string_view text, const std::string& sourceName, const CompileOptions& options);
