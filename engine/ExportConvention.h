// How both libraries export their interfaces: the public headers say it.
#pragma once

#include "include/ProofingInterface.h"
