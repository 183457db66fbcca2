/*
 * Builds the words the hosts print about a language refusal: LanguageMismatchNote asks
 * LexiconFileLanguage for the language in the lexicon's header and LibraryLanguage for the one in
 * the library's file name, and LanguageName turns each number into text.
 */
#include "tools/hosts/LanguageNotes.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/lexicon/LexiconFormat.h"
#include "include/ProofingInterface.h"

namespace {

// Builds the value from the last byte down, so the bytes 0x3B 0x14 with count 2 give 0x143B.
uint32_t LittleEndian(const unsigned char* bytes, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

}  // namespace

std::string LanguageName(uint32_t language) {
  char number[16];
  // Pads to four hex digits; a wider value prints in full, and a 32-bit one needs 11 of the 16
  // bytes.
  std::snprintf(number, sizeof number, "0x%04X", static_cast<unsigned>(language));
  switch (language) {
    case LanguageLuleSweden: return std::string(number) + " (Lule Sami)";
    case LanguageLuleNorway: return std::string(number) + " (Lule Sami, Norway)";
    case LanguageNorthern: return std::string(number) + " (Northern Sami)";
    case LanguageAny: return std::string(number) + " (any language)";
    default: return number;
  }
}

std::optional<uint16_t> LexiconFileLanguage(const std::string& path) {
  // The magic, a word, the version, then the language.
  unsigned char header[14];
  std::ifstream in(path, std::ios::binary);
  // A file shorter than the 14 header bytes, or one that cannot be opened, makes the read fail and
  // gives no language.
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
  if (LittleEndian(header, 4) != lexiconFormat::magic) return std::nullopt;
  return static_cast<uint16_t>(LittleEndian(header + 12, 2));
}

std::optional<uint16_t> LibraryLanguage(const std::string& libraryPath) {
  std::string name = std::filesystem::path(libraryPath).filename().string();
  // Drops the prefix that library names carry outside Windows, so "libvorsyl-b.so" is then checked
  // as "vorsyl-b.so".
  if (name.starts_with("lib")) name.erase(0, 3);
  for (const char* stem : {"vorpel-", "vorsyl-"}) {
    // Each stem is seven characters, so name[7] is the language letter, and anything after it must
    // start with '.': "vorpel-a.dll" and "vorpel-a" pass, while "vorpel-" and "vorpel-ab.so" are
    // skipped.
    if (!name.starts_with(stem) || name.size() == 7 || (name.size() > 8 && name[8] != '.')) continue;
    if (name[7] == 'a') return LanguageLuleSweden;
    if (name[7] == 'b') return LanguageNorthern;
  }
  return std::nullopt;
}

std::string LanguageMismatchNote(const std::string& what, const std::string& lexiconPath,
                                 const std::string& libraryPath, uint32_t asked) {
  const std::optional<uint16_t> lexicon = LexiconFileLanguage(lexiconPath);
  const std::optional<uint16_t> library = LibraryLanguage(libraryPath);
  std::string note = "  " + what + " is for " + (lexicon ? LanguageName(*lexicon) : "a language it cannot tell") +
                     "; " + libraryPath + ", which opens it, is for " +
                     (library ? LanguageName(*library) : "the language it was built for");
  // LanguageAny is what is passed when the command line asked for no language, so nothing about
  // --language is added then.
  if (asked != LanguageAny) note += ", and --language asks for " + LanguageName(asked);
  return note;
}
