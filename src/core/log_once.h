#pragma once
// A warning that is written the first time only: a missing reference must not flood the log
// every frame, and must not crash the game either.
#include <string>

#include "platform/base/log.h"

namespace eg {

class LogOnce {
 public:
  void operator()(const std::string& message) {
    if (done_) return;
    done_ = true;
    logWarning(message);
  }
  bool logged() const { return done_; }

 private:
  bool done_ = false;
};

}  // namespace eg
