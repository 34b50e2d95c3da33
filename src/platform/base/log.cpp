/*
 * Turns each message into a prefixed line that goes to the newest live capture, if there is one,
 * and then to stderr unless it is filtered out.
 */
#include "platform/base/log.h"

#include <cstdio>

namespace eg {
namespace {
LogCapture* g_capture = nullptr;
bool g_verbose = false;
const char* prefix(LogLevel l) {
  switch (l) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "";
}
}  // namespace

void setVerboseLog(bool on) { g_verbose = on; }

void log(LogLevel level, const std::string& message) {
  std::string line = std::string(prefix(level)) + ": " + message;
  if (g_capture) {
    // Kept before the verbosity test, so a capture also sees info lines that stderr would drop.
    g_capture->lines_.push_back(line);
    if (g_capture->quiet_) return;
  }
  if (level == LogLevel::Info && !g_verbose) return;
  std::fprintf(stderr, "%s\n", line.c_str());
}

// Captures nest through previous_, so they must end in reverse order of creation.
LogCapture::LogCapture(bool quiet) : quiet_(quiet), previous_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = previous_; }
bool LogCapture::contains(const std::string& part) const { return count(part) > 0; }
int LogCapture::count(const std::string& part) const {
  int n = 0;
  for (auto& l : lines_) n += l.find(part) != std::string::npos;
  return n;
}

}  // namespace eg
