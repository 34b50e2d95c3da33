#include "ground/angry_ufo.h"

#include <cmath>

#include "core/bullet.h"
#include "core/names.h"
#include "core/scores_popup.h"
#include "platform/loop.h"
#include "platform/physics.h"

namespace eg {

void AngryUFO::describe(Fields& f) { f("lightUFO", lightUFO).required();
  f("lives", lives); }

void AngryUFO::onFirstFrame() {
  rb_ = object().getComponent<Rigidbody>();
  player = scene().find(obj::Player);
}

void AngryUFO::everyPhysicsStep() {
  if (!rb_) return;
  float step = game().time().physicsStep();
  Vec2 pos = rb_->position();
  if (lives <= 0) {
    if (!isSpawned) {
      spawnScores(scene(), Vec3(pos.x, pos.y, 0), 25);
      scene().destroy(object(), 3);
      isSpawned = true;
    }
    rb_->movePosition(pos + Vec2(0, 5 * step));
    return;
  }
  float dx = player ? pos.x - player->position().x : 0;
  Vec2 target = pos;
  if (dx > 0.4f) target.x -= 1.5f * step;
  else if (dx < -0.4f) target.x += 1.5f * step;
  if (pos.y > 2) {
    target = pos + Vec2(0, -2.5f * step);
  } else if (lightUFO) {
    bool on = std::fabs(dx) < 0.5f;
    if (lightUFO->activeSelf() != on) lightUFO->setActive(on);
  }
  rb_->movePosition(target);
}

void AngryUFO::onOverlapBegin(GameObject& other) { lives -= takeHeroBullet(other, {5, 20, 50}); }

}  // namespace eg
