#pragma once
// Escape and the Android back button: they tap the first of the listed buttons that the player
// can see now, so each screen says in its data what "back" means there.
#include <string>
#include <vector>

#include "platform/behaviour.h"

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

 private:
  std::vector<GameObject*> targets_;
};

}  // namespace eg
