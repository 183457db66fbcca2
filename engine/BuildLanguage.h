// The language a library is built for. BuildLanguage.cc is built once per
// language with its own VORPEL_BUILD_LANGUAGE (vorpel_language_lule,
// vorpel_language_northern), and each deliverable or test program links the
// one of its language; the engine code is the same in every build.
#pragma once

#include <cstdint>

constexpr uint16_t LanguageLuleSweden = 0x143B;
constexpr uint16_t LanguageLuleNorway = 0x103B;
constexpr uint16_t LanguageNorthern = 0x043B;
constexpr uint16_t LanguageAny = 0xFFFF;

extern const uint16_t BuildLanguage;
// The Lule builds also accept a main lexicon asked for as Lule Sami, Norway.
extern const bool AcceptsLuleNorway;
