#pragma once
// Escape and the Android back button: they tap the first of the listed buttons that the player
// can see now, so each screen says in its data what "back" means there. A modal window, the
// rewarded video (from its request until its end is reported) or a scene change in progress
// takes the key first: then only that window's own back button (or nothing) answers. Enter taps
// the open window's OK or next button.
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"

namespace eg {

class BackKey : public Behaviour {
 public:
  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyFrame() override;

  // Object names in order of priority (innermost window first). Names may belong to other
  // templates of the scene; missing ones are skipped.
  std::vector<std::string> buttons;

  // The first listed button that is active and at a depth the camera sees, or null.
  GameObject* visibleButton() const;
  // What the key taps now: the open modal window's back button, or a visible listed button.
  GameObject* target() const;

 private:
  std::vector<GameObject*> targets_;
};

}  // namespace eg
