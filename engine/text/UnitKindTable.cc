#include "engine/text/UnitKindTable.h"

// constinit: the table is part of the loaded image, ready before any export.
constinit const UnitKindTable unitKinds;
