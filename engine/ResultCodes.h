// The result codes are the interfaces' own.
#pragma once

#include "include/ProofingInterface.h"
