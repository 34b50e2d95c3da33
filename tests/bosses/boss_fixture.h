#pragma once
// A headless game on a fresh store with one of the boss levels loaded from assets/, and what the
// tests of those levels keep doing to it: hitting the boss with hero bullets, closing windows,
// running until something holds.
#include <cstdint>
#include <string>

#include "core/state/character.h"
#include "platform/store/prefs.h"
#include "support/headless_test.h"

namespace eg::test {

class BossTest : public HeadlessTest {
 protected:
  BossTest() : HeadlessTest("bosses") {}

  // The level as its map button enters it, from a store that holds only "Progress"; a new run
  // of the program unless told it is the same one.
  Game& load(const std::string& level, int progress, uint64_t seed = 1, bool newRun = true) {
    if (newRun) resetSharedState();
    state::Character::lives = 100;
    state::Character::bullets = 100;
    GameConfig cfg;
    cfg.seed = seed;
    game_.start(cfg);
    game_->prefs().setInt("Progress", progress);
    EXPECT_TRUE(game_->loadScene(level));
    return *game_;
  }

  // A hero bullet of the given template fired into target's behaviour as an overlap.
  template <class B>
  GameObject& shoot(B& target, const std::string& bulletTemplate) {
    GameObject& b = scene().clone(probe().templ(bulletTemplate), Vec3(40, 40, 0));
    target.onOverlapBegin(b);
    return b;
  }
};

}  // namespace eg::test
