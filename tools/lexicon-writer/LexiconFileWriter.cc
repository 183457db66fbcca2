/*
 * Lays out a main lexicon file: a fixed header, the section contents back to back, then a
 * directory of masked tags and big-endian offsets that ends with an "ENDS" entry. The directory
 * offset is not known until the sections are placed, so WriteLexiconFile writes the header with 0
 * there and patches it afterwards.
 */
#include "tools/lexicon-writer/LexiconFileWriter.h"

#include <stdexcept>

Bytes WriteLexiconHeader(const LexiconHeader& header, uint32_t directoryOffset) {
  Bytes out;
  PutUInt32LE(out, header.magic);
  PutUInt32LE(out, 0);
  PutUInt32LE(out, header.version);
  PutUInt16LE(out, header.language);
  for (int i = 0; i < 7; ++i) PutUInt16LE(out, 0);
  PutUInt32LE(out, 0);
  // The fixed fields take 32 bytes before the banner; zeros then pad the banner up to the
  // directory-offset field.
  out.insert(out.end(), header.banner.begin(), header.banner.end());
  // A banner that would reach into the offset field is refused rather than cut short.
  if (out.size() > lexiconFormat::directoryOffsetPosition) throw std::length_error("banner too long");
  out.resize(lexiconFormat::directoryOffsetPosition, 0);
  PutUInt32BE(out, directoryOffset);
  return out;
}

void PutDirectoryEntry(Bytes& out, const std::string& tag, uint32_t offset) {
  if (tag.size() != 4) throw std::invalid_argument("a tag has four characters");
  for (char c : tag) out.push_back(static_cast<uint8_t>(c ^ lexiconFormat::tagMask));
  PutUInt32BE(out, offset);
}

Bytes WriteLexiconFile(const LexiconHeader& header, const std::vector<LexiconSection>& sections,
                       LexiconLayout* layout) {
  // Sections follow the header; the directory comes last.
  Bytes out = WriteLexiconHeader(header, 0);
  std::vector<uint32_t> offsets;
  for (const LexiconSection& section : sections) {
    offsets.push_back(static_cast<uint32_t>(out.size()));
    out.insert(out.end(), section.content.begin(), section.content.end());
  }
  const auto end = static_cast<uint32_t>(out.size());
  // end and directory are the same offset: the ENDS entry marks where section data stops, which is
  // where the directory starts.
  const auto directory = static_cast<uint32_t>(out.size());
  for (size_t i = 0; i < sections.size(); ++i) PutDirectoryEntry(out, sections[i].tag, offsets[i]);
  PutDirectoryEntry(out, "ENDS", end);
  const size_t field = lexiconFormat::directoryOffsetPosition;
  // Writes the same big-endian bytes PutUInt32BE would, in place over the 0 that
  // WriteLexiconHeader wrote.
  out[field] = static_cast<uint8_t>(directory >> 24);
  out[field + 1] = static_cast<uint8_t>(directory >> 16);
  out[field + 2] = static_cast<uint8_t>(directory >> 8);
  out[field + 3] = static_cast<uint8_t>(directory);
  if (layout != nullptr) {
    layout->sectionOffsets = offsets;
    layout->directoryOffset = directory;
  }
  return out;
}
