// The host's option bits (option 0 of SetOptions and GetOptions) are the
// speller interface's own. Each bit only asks for a behaviour; the check
// and suggestion drivers apply it.
#pragma once

#include "include/SpellerInterface.h"
