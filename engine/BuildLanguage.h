// The language a library is built for. Each deliverable compiles
// BuildLanguage.cc with its own VORPEL_BUILD_LANGUAGE; the engine code is
// the same in every build.
#pragma once

#include <cstdint>

#include "include/ProofingInterface.h"

extern const uint16_t BuildLanguage;
// The Lule builds also accept a main lexicon asked for as Lule Sami, Norway.
extern const bool AcceptsLuleNorway;
