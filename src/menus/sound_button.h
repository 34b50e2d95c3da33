#pragma once
#include <cstdint>

#include "menus/state/sound_button.h"
#include "platform/scene/behaviour.h"

namespace eg {

class AudioSource;
class Sprite;
class SpriteRenderer;

// The sound switch: mutes all sound and remembers it under "soundOn" (1 = muted).
class SoundButton : public Behaviour, public state::SoundButton {
 public:
  const Sprite* buttonSoundOn = nullptr;
  const Sprite* buttonPressedSoundOn = nullptr;
  const Sprite* buttonSoundOff = nullptr;
  const Sprite* buttonPressedSoundOff = nullptr;
  AudioSource* tap = nullptr;

  void describe(Fields& f) override;
  void onCreate() override;
  void onPress() override;
  void onTap() override;
  void onRelease() override;

 private:
  void show(const Sprite* s);
  SpriteRenderer* sr_ = nullptr;
};

}  // namespace eg
