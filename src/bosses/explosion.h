#pragma once
#include "platform/behaviour.h"

namespace eg {

// A one-off blast that removes itself once its picture has played out; what it does to whoever
// stands in it is the business of its template's colliders.
class Explosion : public Behaviour {
 public:
  float lifetime = 0.6f;

  void describe(Fields& f) override;
  void onFirstFrame() override;
};

}  // namespace eg
