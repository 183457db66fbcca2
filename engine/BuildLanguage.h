// The language a library is built for. BuildLanguage.cc is built once per
// language with its own VORPEL_BUILD_LANGUAGE (vorpel_language_lule,
// vorpel_language_northern), and each deliverable or test program links the
// one of its language; the engine code is the same in every build.
#pragma once

#include <cstdint>

#include "include/ProofingInterface.h"

extern const uint16_t BuildLanguage;
// The Lule builds also accept a main lexicon asked for as Lule Sami, Norway.
extern const bool AcceptsLuleNorway;
