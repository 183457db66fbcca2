// The commands, states and statuses of a check call are the speller
// interface's own.
#pragma once

#include "include/SpellerInterface.h"
