// What the hosts say about languages when a library refuses a lexicon for
// its language: which language the file is for, which the library checks,
// and which the command line asked for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// "0x143B (Lule Sami)"; a language without a name as its number alone.
std::string LanguageName(uint32_t language);

// The language a main lexicon's header gives; none when the file cannot
// be read or is no main lexicon.
std::optional<uint16_t> LexiconFileLanguage(const std::string& path);

// Our libraries are built per language and named for it (vorpel-a and
// vorsyl-a Lule Sami, vorpel-b and vorsyl-b Northern Sami); none for a
// library of another name. No export tells it.
std::optional<uint16_t> LibraryLanguage(const std::string& libraryPath);

// The line below a language refusal of a main lexicon: "  the lexicon is
// for 0x043B (Northern Sami); LIB, which opens it, is for 0x143B (Lule
// Sami)", with what --language asked for when it asked for one.
std::string LanguageMismatchNote(const std::string& what, const std::string& lexiconPath,
                                 const std::string& libraryPath, uint32_t asked);
