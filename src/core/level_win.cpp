/*
 * Checks the win conditions and hands permission back unchanged when one fails, so a win already
 * given stays true.
 */
#include "core/level_win.h"

#include "core/class_wide.h"
#include "core/names.h"
#include "platform/scene/scene.h"
#include "platform/render/ui.h"

namespace eg {

bool Win(GameObject* arrow, GameObject* character, uint8_t count, Text* winText, bool permission) {
  Scene* s = arrow ? &arrow->scene() : character ? &character->scene() : winText ? &winText->scene() : nullptr;
  if (!s) return permission;
  int enemies = s->countWithTag(tag::Enemy);
  // The limit is exclusive: count 1 needs no enemies left, and count 0 can't be met.
  if (state::Character::lives <= 0 || enemies >= count) return permission;
  if (state::LevelPause::gameOver) return permission;
  if (winText) winText->object().setActive(true);
  state::LevelPause::isPlaying = false;
  if (arrow) arrow->setActive(true);
  return true;
}

}  // namespace eg
