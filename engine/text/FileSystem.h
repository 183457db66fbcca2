// The file layer lives in engine/files/. The hyphenator's pattern file still
// includes it by this path; this header goes once it names engine/files/.
#pragma once

#include "engine/files/FileSystem.h"
