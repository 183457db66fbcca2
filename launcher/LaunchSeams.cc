/*
 * Defines the one shared LaunchSeams, whose default exit never returns.
 */
#include "launcher/LaunchSeams.h"

#include <cstdlib>

LaunchSeams launchSeams;

void LaunchSeams::DefaultExit(int exitCode) { std::exit(exitCode); }
