#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

// Lines a guide marker up with the on-screen control button it explains.
class FAQPosition : public Behaviour {
 public:
  void onFirstFrame() override;
  // The control button a marker name points at, or null.
  static const char* buttonFor(const std::string& markerName);
};

}  // namespace eg
