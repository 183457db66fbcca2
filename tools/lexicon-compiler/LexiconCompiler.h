// The lexicon source (UTF-8 text; docs/lexicon-source.md) compiled into the
// bytes of a main lexicon file.
#pragma once

#include <string>
#include <string_view>

#include "tools/lexicon-writer/ByteWriter.h"
#include "tools/lexicon-writer/CompiledSource.h"
#include "tools/lexicon-writer/TrieWriter.h"

struct CompileOptions {
  TailSharing sharing = TailSharing::Shared;
};

// Throws SourceError, named after sourceName: a SourceFaultList
// (tools/lexicon-writer/SourceFaults.h) with every fault of the source, or
// a single SourceError for a text that is not in the source's form. Counts
// the words and the trie's nodes; warns of a language that no library
// build opens and of a lexicon without words.
CompiledSource CompileLexicon(std::string_view text, const std::string& sourceName, const CompileOptions& options);

// The bytes alone.
Bytes CompileLexiconSource(std::string_view text, const std::string& sourceName, const CompileOptions& options);
