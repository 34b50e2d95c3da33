/*
 * Drops a bomb's explosion on the ground it touches, or removes the bomb below the play area.
 */
#include "bosses/bomb_ball.h"

#include "core/names.h"
#include "core/play_area.h"

namespace eg {

void BombBall::describe(Fields& f) { f("explosionPrefab", explosionPrefab).required(); }

void BombBall::everyFrame() {
  if (play_area::belowBottom(object().position())) scene().destroy(object());
}

void BombBall::onOverlapContinue(GameObject& other) {
  // A bomb already being removed may still be overlapping; this keeps it to one explosion.
  if (other.tag() != tag::Finish || object().isDestroying()) return;
  Vec3 p = object().position();
  scene().clone(explosionPrefab, Vec3(p.x, p.y, 0));
  scene().destroy(object());
}

}  // namespace eg
