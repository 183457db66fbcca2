// The "WRDT" section: version, flag table, node count and node stream.
#pragma once

#include "tools/lexicon-writer/ByteWriter.h"
#include "tools/lexicon-writer/FlagTableWriter.h"
#include "tools/lexicon-writer/TrieWriter.h"

Bytes WriteWordTrieSection(const FlagTableWriter& flagTable, const NodeStream& nodes);
