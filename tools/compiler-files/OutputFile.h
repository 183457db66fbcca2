// Writing a compiler's output: never over its source, and in one step, so
// that a run that fails leaves an earlier output as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Throws SourceError (named by output) when output is the source under any
// name (the same path, a symbolic or a hard link: the same device and
// inode), or when it names something that is no regular file.
void CheckOutputName(const std::string& source, const std::string& output);

// Writes the bytes to a new file beside output, through the symbolic links
// that output may be, and renames it into place. Throws SourceError when
// that fails; the new file is removed then and output is left alone.
void WriteOutputFile(const std::string& output, const std::vector<uint8_t>& bytes);
