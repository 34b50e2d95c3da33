#pragma once
#include "platform/scene/behaviour.h"
#include "platform/base/math.h"

namespace eg {

// Places an on-screen button relative to the screen's side edges, by its object name, so the
// layout fits any aspect ratio.
class ControlPosition : public Behaviour {
 public:
  float borderOffset = 1.3f;
  float intervalOffset = 2.3f;
  Vec2 left, right;
  float up = 0;

  void describe(Fields& f) override;
  void onFirstFrame() override;
};

}  // namespace eg
