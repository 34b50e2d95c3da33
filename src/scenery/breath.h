#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

// A body swells and shrinks slowly: its vertical scale swings between minimum and maximum.
class Breath : public Behaviour {
 public:
  float minimum = 0.7f;
  float maximum = 1;
  float speed = 0.15f;

  void describe(Fields& f) override;
  void everyFrame() override;
  // Runs from 0 up to length and back down, with period 2 * length.
  static float PingPong(float t, float length);
};

}  // namespace eg
