#pragma once
// Runs the game for a parsed command line: in a window, or headless with a fixed frame time,
// an optional input script, a state dump and a screen capture at the end.
#include <string>

#include "app/options.h"

namespace eg {

// True when a window can be opened; otherwise why not, in one line.
bool displayAvailable(std::string& why);

// Returns the process exit code; problems are printed on stderr.
int runGame(const Options& options);

}  // namespace eg
