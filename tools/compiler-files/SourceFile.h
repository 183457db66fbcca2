// Reading a compiler's source: a regular file only, within its bounds, read
// whole or not at all.
#pragma once

#include <string>

#include "tools/compiler-files/SourceBounds.h"

// The bytes of the file at path. Throws SourceError (named by path) when
// it is no regular file (a FIFO or a device is never waited on or read
// from), cannot be opened or read, does not fit in memory, or passes a
// bound: a line too long is reported with its number.
std::string ReadSourceFile(const std::string& path, const SourceBounds& bounds);
