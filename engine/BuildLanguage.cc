/*
 * Takes the build's language from VORPEL_BUILD_LANGUAGE, which every build must define.
 */
#include "engine/BuildLanguage.h"

#ifndef VORPEL_BUILD_LANGUAGE
#error "VORPEL_BUILD_LANGUAGE names the language of the deliverable"
#endif

const uint16_t BuildLanguage = VORPEL_BUILD_LANGUAGE;
const bool AcceptsLuleNorway = VORPEL_BUILD_LANGUAGE == LanguageLuleSweden;
