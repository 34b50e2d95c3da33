#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

class Text;

// A text of the coin window: over a Challenges run it shows the run's points and the highscore,
// so "No, thanks" does not take the player to the map without them; elsewhere it hides.
class RunPoints : public Behaviour {
 public:
  Text* pointsText = nullptr;

  void describe(Fields& f) override;
  void onFirstFrame() override;
};

}  // namespace eg
