#pragma once
#include "platform/scene/behaviour.h"
#include "core/decor_random.h"

namespace eg {

// A signal light flashes for half a second at random intervals, or, inverted, stays lit and
// goes dark for half a second.
class SignalFlickering : public Behaviour {
 public:
  GameObject* redLight = nullptr;
  bool inverse = false;
  float startRange = 1;
  float endRange = 4;
  float blinkRate = 1.5f;
  bool blink = true;

  void describe(Fields& f) override;
  void onActivate() override;
  void onFirstFrame() override;
  Routine Flickering();

 private:
  DecorRandom random_;
};

}  // namespace eg
