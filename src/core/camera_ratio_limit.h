#pragma once
#include "platform/behaviour.h"

namespace eg {

// Keeps the picture at 16:9 on wider screens, centred with bars on both sides.
class CameraAspectRatio : public Behaviour {
 public:
  void onCreate() override;
};

}  // namespace eg
