// The "WRDT" section: version, flag table, node count and node stream.
#pragma once

#include "tools/lexicon/ByteWriter.h"
#include "tools/lexicon/FlagTableWriter.h"
#include "tools/lexicon/TrieWriter.h"

Bytes WriteWordTrieSection(const FlagTableWriter& flagTable, const NodeStream& nodes);
