#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/handle.h"

namespace eg {

class Rigidbody;

// A small UFO that picks a car, hovers over it, lifts it into itself with its beam and leaves.
class UFOThief : public Behaviour {
 public:
  std::vector<GameObject*> cars;
  Handle target;   // the car; empty once it is gone
  Vec3 delta;
  uint8_t phase = 0;   // 0 choose, 1 approach, 2 lift, 3 leave
  float speed = 8;
  float speed_2 = 0.6f;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyFrame() override;
  void everyPhysicsStep() override;
  void onDestroy() override;

 private:
  Rigidbody* rb_ = nullptr;
  GameObject* light_ = nullptr;
  bool liftLeft_ = false;
};

}  // namespace eg
