/*
 * Steps a bomb through hanging, flying and bursting, driven by two flags that other code sets:
 * isStart releases it and isTouch bursts it.
 */
#include "space/bomb.h"

#include "platform/audio/audio.h"
#include "platform/services/loop.h"
#include "platform/render/render.h"

namespace eg {

void Bomb::describe(Fields& f) { f("bang", bang)("boom", boom)("isStart", isStart); }

void Bomb::everyFrame() {
  // Tested first, so a struck bomb stops moving whether or not it was released, and one still
  // hanging can burst too.
  if (isTouch) {
    timer += game().time().frameTime();
    if (!isPlayed) {
      isPlayed = true;
      if (bang) bang->setActive(true);
      if (auto* sr = object().getComponent<SpriteRenderer>()) sr->color = Color{0, 0, 0, 0};
      if (boom) boom->play();
    }
    if (timer > kBurstTime) scene().destroy(object());
    return;
  }
  if (!isStart) return;
  // Done once, before the first move: as a child the bomb would still be carried along by the
  // bomber.
  if (!isApart) {
    isApart = true;
    object().setParent(nullptr);
  }
  object().translate(Vec3(kSpeed * game().time().frameTime(), 0, 0), Space::Self);
  if (object().position().x > kGoneX) scene().destroy(object());
}

}  // namespace eg
