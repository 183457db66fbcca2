// Literal bytes as an open file stream, for the readers of lexicon files.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/files/FileStream.h"
#include "engine/files/FileSystem.h"
#include "tests/support/TempFolder.h"

inline std::unique_ptr<FileStream> OpenBytes(const TempFolder& folder, const std::vector<uint8_t>& bytes,
                                             const char* name = "bytes") {
  folder.Write(name, std::string(bytes.begin(), bytes.end()));
  return OpenFileStream(folder.Wide(name).c_str(), OpenRead | OpenBinary);
}
