// The two parameter sections of a main lexicon file: "SPNV" for costTable
// and "SPLM" for suggestLimits. Each reads its values into a copy and
// publishes the copy whole once the section was read without a failure; a
// section that is refused or fails part-way leaves the table as it was.
#pragma once

#include <cstdint>

#include "engine/files/FileStream.h"
#include "include/ProofingInterface.h"

// Version 1, then up to 13 16-bit big-endian costs; size 1 to 27. The
// defaults are restored first, then the costs given overwrite the first
// entries.
ResultCode LoadParameterSection(FileStream& stream, uint32_t size);
// Version 1, then the six 16-bit big-endian limits; size 13.
ResultCode LoadLimitSection(FileStream& stream, uint32_t size);
