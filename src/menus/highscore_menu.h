#pragma once
// The menu's highscore window: the stored best of the Challenges mode.
#include "platform/scene/behaviour.h"

namespace eg {

class Text;

class HighscoreMenu : public Behaviour {
 public:
  void describe(Fields& f) override;
  void onActivate() override;

  Text* highscoreText = nullptr;
  Text* someText = nullptr;
  int highscore = 0;
};

}  // namespace eg
