#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

// A dropped bomb: bursts into its explosion where it meets ground tagged "Finish"; one that
// misses all ground is removed once it has fallen out of the play area.
class BombBall : public Behaviour {
 public:
  Template explosionPrefab;

  void describe(Fields& f) override;
  void everyFrame() override;
  void onOverlapContinue(GameObject& other) override;
};

}  // namespace eg
