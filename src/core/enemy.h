#pragma once
// What every enemy repeats: its lives and the damage each hero bullet kind does to them, dying
// exactly once, the gift it drops, and fading out before its removal.
#include <vector>

#include "core/bullet.h"
#include "platform/scene/behaviour.h"

namespace eg {

class Random;
class SpriteRenderer;

// The three gifts an enemy may drop, as scene data names them.
struct GiftPrefabs {
  Template aspirinePrefab, bulletsPrefab, coinPrefab;
  void describe(Fields& f);
};

// One gift per death: aspirin with odds 1 in aspirin, else bullets 1 in bullets, else one coin
// 1 in coin, else two coins side by side. Zero odds skip that gift.
struct GiftOdds {
  int aspirin = 3, bullets = 2, coin = 2;
};
void dropGift(Scene& scene, Random& random, const GiftPrefabs& gifts, const GiftOdds& odds, Vec3 at);

class Enemy : public Behaviour {
 public:
  struct FadeOut { float still, rise, fade; };

  int lives = 100;

  // True once the death has been handled.
  bool killed() const { return killed_; }

 protected:
  explicit Enemy(HeroBulletDamage damage) : damage_(damage) {}

  // Call from onOverlapBegin: takes what a hero bullet does to this enemy; returns the damage.
  int takeHit(GameObject& other) {
    int d = takeHeroBullet(other, damage_);
    lives -= d;
    return d;
  }
  // Call where the enemy's death is paid: the first call after its lives ran out runs
  // onKilled() and returns true; every later call returns false, whatever hit it meanwhile.
  bool dieOnce() {
    if (killed_ || lives > 0) return false;
    killed_ = true;
    onKilled();
    return true;
  }
  virtual void onKilled() {}

  // Every renderer of the enemy and its parts, gathered on creation, fade together.
  void gatherRenderers();
  void setAlpha(float alpha);
  // The dead enemy's way out, one call a frame: still for `still` seconds of timer, then rising
  // at rise m/s while alpha falls by fade a second, then removed.
  void fadeOut(const FadeOut& f, float& timer, float& alpha);

 private:
  HeroBulletDamage damage_;
  bool killed_ = false;
  std::vector<SpriteRenderer*> renderers_;
};

}  // namespace eg
