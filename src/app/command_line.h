#pragma once
// The game's command line: window or headless runs, scripts, state dumps, captures, asset checks.

namespace eg {

// Returns the process exit code: 0 on a normal end, 1 when the run failed, 2 on a bad command line.
int runCommandLine(int argc, const char* const* argv);

}  // namespace eg
