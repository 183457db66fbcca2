/*
 * The process-wide wide-file flag, starting true; SpellEngine::Init clears it off the NT family.
 */
#include "engine/WideFileApi.h"

std::atomic<bool> wideFileApi{true};
