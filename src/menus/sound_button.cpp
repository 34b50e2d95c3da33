/*
 * Drives a mute button around one flag, soundOn, which is nonzero while the sound is muted.
 * Creation restores the flag from the prefs and applies it to sprite and master volume; a tap
 * flips it, sets the volume and stores it. Press and release pick the sprite that matches the
 * flag.
 */
#include "menus/sound_button.h"

#include "core/names.h"
#include "platform/audio/audio.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "platform/render/render.h"

namespace eg {

void SoundButton::describe(Fields& f) {
  f("buttonSoundOn", buttonSoundOn).required();
  f("buttonPressedSoundOn", buttonPressedSoundOn).required();
  f("buttonSoundOff", buttonSoundOff).required();
  f("buttonPressedSoundOff", buttonPressedSoundOff).required();
  f("tap", tap);
}

void SoundButton::show(const Sprite* s) {
  if (sr_) sr_->sprite = s;
}

void SoundButton::onCreate() {
  sr_ = object().getComponent<SpriteRenderer>();
  Prefs& prefs = game().prefs();
  soundOn = prefs.hasKey(key::soundOn) ? prefs.getInt(key::soundOn) : 0;
  show(soundOn != 0 ? buttonSoundOff : buttonSoundOn);
  game().audio().setMasterVolume(soundOn != 0 ? 0.0f : 1.0f);
}

void SoundButton::onPress() {
  show(soundOn != 0 ? buttonPressedSoundOff : buttonPressedSoundOn);
  if (tap) tap->play();
}

// The sprite isn't touched here; it follows the new flag at the next show().
void SoundButton::onTap() {
  soundOn = soundOn == 0 ? 1 : 0;
  game().audio().setMasterVolume(soundOn != 0 ? 0.0f : 1.0f);
  game().prefs().setInt(key::soundOn, soundOn);
}

void SoundButton::onRelease() { show(soundOn != 0 ? buttonSoundOff : buttonSoundOn); }

}  // namespace eg
