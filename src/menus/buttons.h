#pragma once
// Every tappable button of the menu and of the level menus. What a tap does is chosen by the
// name of the button's own object, so object names are binding.
#include <cstdint>
#include <string>

#include "platform/scene/behaviour.h"

namespace eg {

class AudioSource;
class SpriteRenderer;
class Text;
struct MapEntry;

class Buttons : public Behaviour {
 public:
  void describe(Fields& f) override;
  void onCreate() override;
  void onFirstFrame() override;
  void onPress() override;
  void onRelease() override;
  void onTap() override;

  // Lock check of a map button.
  void CheckProgress();
  // Gives the final and Challenges buttons their locked look again after a language change.
  void FinalButtonChecking();
  // Language step of the first start, and the language looks of every text button.
  void CheckLanguage();
  // Groups are hidden by moving them out of the camera's depth range, so they stay findable.
  static void ShowObject(GameObject* o);
  static void HideObject(GameObject* o);
  // Clones the loader and hands it the scene.
  void LoadScene(const std::string& sceneName);

  // Scene data.
  Template loaderPrefab;
  const Sprite* button = nullptr;
  const Sprite* buttonPressed = nullptr;
  AudioSource* tap = nullptr;
  GameObject* mainMenuCanvas = nullptr;
  GameObject* levelMapCanvas = nullptr;
  GameObject* shopCanvas = nullptr;
  Text* credits = nullptr;
  GameObject* mainMenuButtons = nullptr;
  GameObject* levelMapButtons = nullptr;
  GameObject* buttonsPanel = nullptr;
  const Sprite* lockedButton = nullptr;
  const Sprite* lockedButtonPressed = nullptr;
  std::string language;   // a flag: the string-table language it chooses ("Russian Flag" and
                          // "English Flag" choose theirs without it)
  GameObject* exitMenu = nullptr;
  GameObject* levelMenu = nullptr;
  GameObject* control = nullptr;
  GameObject* guideWindow = nullptr;
  GameObject* highscoreWindow = nullptr;
  Text* guideText = nullptr;
  Text* selectLanguageMessage = nullptr;
  Text* areYouSure = nullptr;
  GameObject* flags = nullptr;
  GameObject* finalButton = nullptr;
  GameObject* challengesButton = nullptr;
  GameObject* resetButton = nullptr;
  GameObject* resetMenu = nullptr;
  GameObject* optionsWindow = nullptr;   // the settings' further pages
  GameObject* keysWindow = nullptr;

  int progress = 0;       // "Progress" as read by the last lock check
  bool locked = false;

  enum class Kind : uint8_t {
    Other, Play, Back, Heroes, CloseShop, Highscores, ExitFromHighscores, Guide, ExitFromGuide,
    Settings, ExitFromSettings, LanguageFlag, Reset, YesReset, NoReset, Share, Quit,
    MapEntry, Pause, Resume, BackToMenu, Exit, YesExit, NoExit, MoreSettings, ExitFromOptions, KeysPage,
    ExitFromKeys,
  };
  Kind kind() const { return kind_; }

 private:
  struct TapAction;
  static const TapAction kTapActions[];
  void tapPlay();
  void tapBack();
  void tapHeroes();
  void tapCloseShop();
  void tapHighscores();
  void tapExitFromHighscores();
  void tapGuide();
  void tapExitFromGuide();
  void tapSettings();
  void tapExitFromSettings();
  void tapLanguageFlag();
  void tapReset();
  void tapYesReset();
  void tapNoReset();
  void tapShare();
  void tapQuit();
  void tapResume();
  void tapBackToMenu();
  void tapExit();
  void tapYesExit();
  void tapNoExit();
  void tapMoreSettings();
  void tapExitFromOptions();
  void tapKeysPage();
  void tapExitFromKeys();
  void show(const Sprite* s);
  void playTap();
  void closeSettings();
  void chooseLanguage(const std::string& chosen);
  void resetSavedProgress();
  void enterLevel();
  void pause();
  void setQuestion();

  SpriteRenderer* sr_ = nullptr;
  Kind kind_ = Kind::Other;
  const MapEntry* entry_ = nullptr;
  bool keepsOwnSprites_ = false;   // control buttons and flags
  bool clicksOnPress_ = false;     // its group plays the click on press
};


}  // namespace eg
