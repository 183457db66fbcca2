/*
 * Starts on, so the wide calls serve until it is cleared.
 */
#include "engine/files/WideFileApi.h"

std::atomic<bool> wideFileApi{true};
