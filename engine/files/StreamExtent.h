// Whether a stream still holds a number of bytes, asked before a reader
// trusts a count from the file with an allocation: one seek and one read,
// not the bytes themselves.
#pragma once

#include <cstdint>

#include "engine/files/FileStream.h"

// True when at least count bytes follow the stream's position. The stream
// is left where it stood, and in the state it had; a failed or broken
// stream holds nothing.
bool StreamHasBytes(FileStream& stream, uint64_t count);
