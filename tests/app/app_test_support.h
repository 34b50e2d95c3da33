#pragma once
// Temporary folders and a runner for the real game binary.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace eg::test {

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct RunResult {
  int code = -1;
  std::string output;   // stdout and stderr
};

// Runs the game binary with a shell command line after it (arguments already quoted).
inline RunResult runBinary(const std::string& args, const std::string& envPrefix = "") {
  std::string cmd = envPrefix + " '" + std::string(EG_BINARY) + "' " + args + " 2>&1";
  RunResult r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  int status = ::pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

inline std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// Script lines of a first start: English chosen, play, the intro through its five pages, and
// back on the level map with level 1 unlocked.
inline const char* const kFirstStartThroughTheIntro =
    "0.2 tap \"English Flag\"\n"
    "+0.2 tap \"Play Button\"\n"
    "+0.2 tap \"One Button\"\n"
    "+0.1 await \"Right Arrow\" 10\n"
    "+0.3 tap \"Right Arrow\"\n+0.3 tap \"Right Arrow\"\n+0.3 tap \"Right Arrow\"\n"
    "+0.3 tap \"Right Arrow\"\n+0.3 tap \"Right Arrow\"\n"
    "+0.1 await \"Two Button\" 10\n";

}  // namespace eg::test
