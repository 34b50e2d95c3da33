#pragma once
// The game's command line: window or headless runs, scripts, state dumps, captures, asset checks.

namespace eg {

int runCommandLine(int argc, char** argv);

}  // namespace eg
