/*
 * Shared enemy behaviour: choosing the gift to drop, and fading a body out while it rises until it
 * is destroyed. The fade writes through the renderer list, so gatherRenderers must run before
 * setAlpha or fadeOut can show anything.
 */
#include "core/enemy.h"

#include <algorithm>

#include "core/screen_bounds.h"
#include "platform/services/loop.h"
#include "platform/base/random.h"
#include "platform/render/render.h"

namespace eg {

void GiftPrefabs::describe(Fields& f) {
  f("aspirinePrefab", aspirinePrefab).required();
  f("bulletsPrefab", bulletsPrefab).required();
  f("coinPrefab", coinPrefab).required();
}

void dropGift(Scene& scene, Random& rnd, const GiftPrefabs& gifts, const GiftOdds& odds, Vec3 at) {
  // Past the edge of the picture the hero cannot go: the gift falls inside it, two coins side
  // by side included, where he can reach it.
  if (const ScreenBounds b = ScreenBounds::of(scene.mainCamera()); b.halfWidth() > 0) {
    constexpr float kInside = 0.85f;
    at.x = std::clamp(at.x, b.left + kInside, b.right - kInside);
  }
  // Odds of zero or less rule a gift out without a random draw. Each later test sees only what
  // earlier ones left: at one in 4 for aspirin and one in 3 for bullets, bullets fall in 3/4 * 1/3
  // = 1/4 of drops.
  auto oneIn = [&](int n) { return n > 0 && rnd.range(0, n - 1) == 0; };
  if (oneIn(odds.aspirin)) {
    scene.clone(gifts.aspirinePrefab, at);
  } else if (oneIn(odds.bullets)) {
    scene.clone(gifts.bulletsPrefab, at);
  } else if (oneIn(odds.coin)) {
    scene.clone(gifts.coinPrefab, at);
  } else {
    scene.clone(gifts.coinPrefab, Vec3(at.x - 0.25f, at.y, 0));
    scene.clone(gifts.coinPrefab, Vec3(at.x + 0.25f, at.y, 0));
  }
}

void Enemy::gatherRenderers() {
  renderers_.clear();
  auto collect = [&](auto& self, GameObject& o) -> void {
    o.getComponents(renderers_);
    for (auto* c : o.children()) self(self, *c);
  };
  collect(collect, object());
}

void Enemy::setAlpha(float alpha) {
  for (auto* r : renderers_) r->color = Color{r->color.r, r->color.g, r->color.b, alpha};
}

// Call once a frame; the caller keeps timer and alpha between calls. From alpha 1, a fade of 2
// takes about half a second once the still time is over.
void Enemy::fadeOut(const FadeOut& f, float& timer, float& alpha) {
  float dt = game().time().frameTime();
  timer += dt;
  if (timer <= f.still) return;
  object().translate(Vec3(0, f.rise * dt, 0), Space::World);
  if (alpha >= 0) {
    setAlpha(alpha);
    alpha -= f.fade * dt;
  } else {
    scene().destroy(object());
  }
}

}  // namespace eg
