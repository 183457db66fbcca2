// The libraries under test, named by the environment variables
// VORPEL_SPELLER and VORPEL_HYPHENATOR (the test programs' --speller=PATH
// and --hyphenator=PATH set them); each is loaded once per test program.
#pragma once

#include <string>

#include "tools/host-loader/HyphenatorLibrary.h"
#include "tools/host-loader/SpellerLibrary.h"

SpellerLibrary& Speller();
const std::string& SpellerPath();
// The language the speller under test was built for (from its file name).
unsigned SpellerBuildLanguage();

HyphenatorLibrary& Hyphenator();
const std::string& HyphenatorPath();
