#pragma once
// The saved game moved to and from a file in the data folder ("earthguard-save.json"), so a
// player can keep it or carry it to another device: "export" writes it; "import" checks the file
// as the store checks its own and asks first; "yes" then puts it in place of the current game
// and opens the menu again; "no" keeps the current game. In a browser the file is downloaded on
// export and picked by the player on import.
#include <string>

#include "platform/scene/behaviour.h"

namespace eg {

class AudioSource;
class Text;

class SaveFileButton : public Behaviour {
 public:
  static constexpr const char* kFileName = "earthguard-save.json";

  std::string action;                // "export", "import", "yes", "no"
  Text* message = nullptr;
  GameObject* choices = nullptr;     // the export and import buttons
  GameObject* confirm = nullptr;     // the question with its yes and no
  AudioSource* tap = nullptr;
  const Sprite* button = nullptr;
  const Sprite* buttonPressed = nullptr;

  void describe(Fields& f) override;
  void onActivate() override;
  void onPress() override;
  void onRelease() override;
  void onTap() override;
  void everyFrame() override;

 private:
  void checkImport();
  int uploadsSeen_ = -1;   // waiting for the browser's upload when not negative
  void say(const char* key);
  void ask(bool asking);
};

}  // namespace eg
