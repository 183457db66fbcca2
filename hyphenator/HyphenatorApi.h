// The hyphenator's exported interface is the public header's.
#pragma once

#include "include/HyphenatorInterface.h"
#include "engine/InterfaceRecords.h"
