// The container of a main lexicon file: header, section directory and the
// sections in the order given. Sections are given as their finished bytes;
// the directory lists them in the same order and ends with "ENDS".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/lexicon-writer/ByteWriter.h"

struct LexiconSection {
  std::string tag;  // four ASCII characters
  Bytes content;
};

struct LexiconHeader {
  uint32_t magic = lexiconFormat::magic;
  uint32_t version = lexiconFormat::version;
  uint16_t language = 0;
  std::string banner = std::string(lexiconFormat::engineBanner, lexiconFormat::engineBannerLength);
};

// Where WriteLexiconFile put things, for tests that patch its output.
struct LexiconLayout {
  std::vector<uint32_t> sectionOffsets;  // in the order of the sections given
  uint32_t directoryOffset = 0;
};

Bytes WriteLexiconFile(const LexiconHeader& header, const std::vector<LexiconSection>& sections,
                       LexiconLayout* layout = nullptr);

// The pieces, for files laid out by hand: the 124-byte header whose last
// four bytes name the directory, and one directory entry.
Bytes WriteLexiconHeader(const LexiconHeader& header, uint32_t directoryOffset);
void PutDirectoryEntry(Bytes& out, const std::string& tag, uint32_t offset);
