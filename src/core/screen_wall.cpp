/*
 * Looks up camera, collider and hero once, then re-places the wall every frame from the picture's
 * current edges. The same pass switches the collider on or off. Without a camera or collider it
 * does nothing.
 */
#include "core/screen_wall.h"

#include <cmath>

#include "core/character.h"
#include "core/names.h"
#include "core/screen_bounds.h"
#include "platform/base/log.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"

namespace eg {

void ScreenWall::onFirstFrame() {
  cam_ = scene().mainCamera();
  col_ = object().getComponent<Collider>();
  if (!col_) logWarning("ScreenWall \"" + object().name() + "\": no collider");
  if (auto* box = object().getComponent<BoxCollider>()) half_ = 0.5f * std::fabs(box->size.x * object().lossyScale().x);
  // Read before follow() first moves the wall; the side is not worked out again.
  left_ = object().position().x < 0;
  placed_ = object().position().x;
  if (GameObject* p = scene().find(obj::Player)) {
    hero_ = p;
    character_ = p->getComponent<Character>();
    if (auto* c = p->getComponent<CapsuleCollider>()) heroHalf_ = 0.5f * std::fabs(c->size.x * p->lossyScale().x);
  }
  follow();
}

void ScreenWall::everyFrame() { follow(); }

void ScreenWall::follow() {
  if (!col_ || !cam_) return;
  const ScreenBounds b = ScreenBounds::of(cam_);
  const bool won = left_ && hero_.live() && character_ && character_->isWin;
  const bool on = !won && b.halfWidth() > 0;
  if (on) {
    // With b.left -8, heroHalf_ 0.3 and half_ 0.5, the left wall's x is -8 + 0.85 - 0.8 = -7.95,
    // and a hero touching it has his centre at -7.15.
    const float reach = heroHalf_ + half_;   // from the hero's centre to the wall's
    const float x = left_ ? b.heroStop(true) - reach : b.heroStop(false) + reach;
    if (x != placed_) {
      const Vec3 p = object().position();
      object().setPosition(Vec3(x, p.y, p.z));
      placed_ = x;
    }
  }
  if (col_->isEnabled() != on) col_->setEnabled(on);
}

}  // namespace eg
