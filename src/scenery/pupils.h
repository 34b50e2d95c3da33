#pragma once
#include <cstdint>

#include "platform/scene/behaviour.h"
#include "core/decor_random.h"

namespace eg {

// Pupils glance left and right at random moments, around where they sit in their face.
class Pupils : public Behaviour {
 public:
  uint8_t k = 1;
  Vec3 target;
  float speed = 2.5f;
  float timer = 0;
  float lookingRate = 1;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyFrame() override;

  // Where the pupils rest, in their face's frame.
  Vec3 home() const { return home_; }

 private:
  Vec3 home_;
  DecorRandom random_;
};

}  // namespace eg
