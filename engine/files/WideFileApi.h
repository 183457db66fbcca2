// Whether files are opened through the wide (UTF-16 path) calls or through
// the 8-bit calls with the path converted to the ANSI code page. Cleared
// once, by the first engine that starts on a system without the wide calls.
#pragma once

#include <atomic>

extern std::atomic<bool> wideFileApi;
