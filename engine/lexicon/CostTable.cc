#include "engine/lexicon/CostTable.h"

// Constant-initialised: the defaults are in place before any code runs.
constinit PublishedTable<costCount> costTable{costDefaults};
