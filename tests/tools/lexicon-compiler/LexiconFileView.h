// The container of a main lexicon file taken apart for the tests: header
// fields and the section directory, with each section's bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/lexicon/LexiconFormat.h"

// Keeps a reference to the file's bytes, so the vector passed in must outlive the view. Section
// sizes are worked out from the offsets of neighbouring directory entries.
struct LexiconFileView {
  struct Section {
    std::string tag;
    uint32_t offset = 0;
    uint32_t size = 0;
  };

  explicit LexiconFileView(const std::vector<uint8_t>& file) : file(file) {
    // A file shorter than the 124-byte header leaves every field zero and sections empty.
    if (file.size() < 124) return;
    magic = LittleEndian(0, 4);
    version = LittleEndian(8, 4);
    language = static_cast<uint16_t>(LittleEndian(12, 2));
    banner.assign(file.begin() + 32, file.begin() + 32 + lexiconFormat::engineBannerLength);
    // The directory offset and the section offsets are read big-endian, unlike the little-endian
    // header fields before them.
    directory = BigEndian(120, 4);
    // Stops at the ENDS entry, or when fewer than 8 bytes remain for another entry.
    for (uint32_t at = directory; at + 8 <= file.size(); at += 8) {
      Section section;
      for (int i = 0; i < 4; ++i) section.tag += static_cast<char>(file[at + i] ^ lexiconFormat::tagMask);
      section.offset = BigEndian(at + 4, 4);
      // A section's size is only known once the next entry arrives. The last entry, ENDS, keeps
      // size 0.
      if (!sections.empty()) sections.back().size = section.offset - sections.back().offset;
      sections.push_back(section);
      if (section.tag == "ENDS") break;
    }
  }

  std::vector<std::string> Tags() const {
    std::vector<std::string> tags;
    for (const Section& s : sections) tags.push_back(s.tag);
    return tags;
  }
  std::vector<uint8_t> Bytes(const Section& s) const {
    return {file.begin() + s.offset, file.begin() + s.offset + s.size};
  }

  // Builds the value from the last byte down: the bytes 0x3B 0x14 give 0x143B.
  uint32_t LittleEndian(size_t at, int count) const {
    uint32_t v = 0;
    for (int i = count; i-- > 0;) v = v << 8 | file[at + i];
    return v;
  }
  uint32_t BigEndian(size_t at, int count) const {
    uint32_t v = 0;
    for (int i = 0; i < count; ++i) v = v << 8 | file[at + i];
    return v;
  }

  const std::vector<uint8_t>& file;
  uint32_t magic = 0, version = 0, directory = 0;
  uint16_t language = 0;
  std::string banner;
  std::vector<Section> sections;
};
