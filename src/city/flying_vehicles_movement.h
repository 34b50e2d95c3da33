#pragma once
#include <cstdint>

#include "platform/scene/behaviour.h"

namespace eg {

class SpriteRenderer;

// A flying car or train: picks a direction, jumps to the matching edge of the lane and crosses
// it at its own speed, carried along by the scrolling city while it scrolls. Drawn facing left.
class FlyingVehiclesMovement : public Behaviour {
 public:
  int8_t side = 0;      // 1 travels left, -1 travels right
  bool train = false;   // trains are never mirrored
  float speed = 0;
  uint8_t edge = 15;

  void describe(Fields& f) override;
  void onCreate() override;
  void onFirstFrame() override;
  void everyFrame() override;

 private:
  SpriteRenderer* sr_ = nullptr;
};

}  // namespace eg
