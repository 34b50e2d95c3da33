#pragma once
// The rows of the settings pages: a slider on a number setting (its "−" and "+" buttons and its
// bar, which a finger or the mouse may also drag), an on/off switch, the live preview of the
// on-screen buttons, and the cells that bind a key or a pad button to an action.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/handle.h"

namespace eg {

class AudioSource;
class SpriteRenderer;
class Text;

// On the row object: children "Minus" and "Plus" (PrefStep), "Bar" (PrefBar) with its "Fill".
class PrefSlider : public Behaviour {
 public:
  std::string key;
  float step = 0.05f;              // of the setting's value, per "−" or "+"
  float percent = 100;             // the value shown is the setting times this, with " %"
  float barWidth = 4;              // world units of the bar at full
  Text* valueText = nullptr;       // "80 %"
  AudioSource* sample = nullptr;   // played as the value moves (the effects volume)

  void describe(Fields& f) override;
  void onActivate() override;
  void nudge(int direction);
  void setFraction(float f);       // 0..1 along the bar
  void refresh();

 private:
  GameObject* fill_ = nullptr;
};

class PrefStep : public Behaviour {
 public:
  int direction = 1;
  const Sprite* button = nullptr;
  const Sprite* buttonPressed = nullptr;
  AudioSource* tap = nullptr;
  void describe(Fields& f) override;
  void onPress() override;
  void onRelease() override;
  void onTap() override;
};

class PrefBar : public Behaviour {
 public:
  void onPress() override;
  void onDrag(Vec2 screen) override;

 private:
  void setFrom(Vec2 screen);
};

// A switch on a 0/1 setting; "FullScreen" switches the desktop window instead (remembered with
// the window's place, as F11 is), and its row steps aside on a phone, which is always full screen.
class PrefToggle : public Behaviour {
 public:
  std::string key;
  const Sprite* on = nullptr;
  const Sprite* off = nullptr;
  AudioSource* tap = nullptr;
  void describe(Fields& f) override;
  void onFirstFrame() override;
  void onActivate() override;
  void onPress() override;
  void onTap() override;
  bool isOn();

 private:
  void show();
};

// Children named as the ground's five buttons, shown where and how a level would place them with
// the settings of the moment.
class ControlsPreview : public Behaviour {
 public:
  void onFirstFrame() override;
  void everyFrame() override;

 private:
  float scale_ = -1, opacity_ = -1;
  int leftHanded_ = -1;
  std::vector<std::pair<GameObject*, std::array<float, 4>>> bases_;   // x, y, z, scale
};

// A cell of the keys page: tap, then press the key (or pad button) for the action. A key another
// action holds is refused with a message naming it; Escape (or the pad's B) gives up.
class KeyBindingButton : public Behaviour {
 public:
  std::string action;        // "left", "jump", ...
  bool pad = false;
  Text* label = nullptr;     // the bound key's name
  Text* message = nullptr;
  AudioSource* tap = nullptr;
  void describe(Fields& f) override;
  void onActivate() override;
  void onDeactivate() override;
  void onTap() override;
  void everyFrame() override;
  void refresh();
  static void refreshAll(Scene& scene);

 private:
  bool waiting_ = false;
};

class RestoreKeysButton : public Behaviour {
 public:
  Text* message = nullptr;
  AudioSource* tap = nullptr;
  void describe(Fields& f) override;
  void onTap() override;
};

}  // namespace eg
