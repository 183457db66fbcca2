#include "engine/lexicon/SuggestLimits.h"

// Constant-initialised, like costTable.
constinit PublishedTable<suggestLimitCount> suggestLimits{ToValues(suggestLimitDefaults)};
