#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

class Camera;
class Scene;

// A small, short shake of the picture when the hero is hit: the main camera's drawing moves a
// few pixels and settles (taps and the world stay where they are). Kicks closer together than a
// third of a second do not restart it, so fast hits never make the screen judder.
class ScreenShake : public Behaviour {
 public:
  // 1 as designed, 0 off ("reduce flashing" does not kick it at all).
  static inline float strength = 1;

  void onFirstFrame() override;
  void everyFrame() override;
  void kick();
  // The main camera's shake, if it has one.
  static void kick(Scene& scene);
  bool shaking() const { return left_ > 0; }

 private:
  Camera* cam_ = nullptr;
  float left_ = 0;            // seconds of shake to go
  double lastKick_ = -1e9;    // unscaled seconds
};

}  // namespace eg
