#include "engine/text/CharClassTable.h"

// constinit: the table is part of the loaded image, ready before any export.
constinit const CharClassTable charClasses;
