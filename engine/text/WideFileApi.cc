/*
 * One process-wide atomic flag, wideFileApi, that starts out true.
 */
#include "engine/text/WideFileApi.h"

std::atomic<bool> wideFileApi{true};
