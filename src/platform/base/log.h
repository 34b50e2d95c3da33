#pragma once
// Debug log: one line per message on stderr; tests can capture the lines.
#include <functional>
#include <string>
#include <vector>

namespace eg {

enum class LogLevel { Info, Warning, Error };

void log(LogLevel level, const std::string& message);
inline void logInfo(const std::string& m) { log(LogLevel::Info, m); }
inline void logWarning(const std::string& m) { log(LogLevel::Warning, m); }
inline void logError(const std::string& m) { log(LogLevel::Error, m); }

// Lines logged while alive are kept (and not printed when quiet); for tests.
class LogCapture {
 public:
  explicit LogCapture(bool quiet = true);
  ~LogCapture();
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(const std::string& part) const;
  int count(const std::string& part) const;

 private:
  friend void log(LogLevel, const std::string&);
  std::vector<std::string> lines_;
  bool quiet_;
  LogCapture* previous_;
};

// Info lines are dropped unless verbose logging is on (--verbose).
void setVerboseLog(bool on);

}  // namespace eg
