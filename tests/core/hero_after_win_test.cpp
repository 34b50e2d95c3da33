// The hero once the level is won: nothing hurts him any more (a loss then would end nothing),
// and the HUD's game-over text speaks the player's language.
#include <gtest/gtest.h>

#include "ground_game.h"
#include "platform/physics/physics.h"
#include "platform/store/prefs.h"
#include "platform/render/ui.h"

namespace eg::coretest {
namespace {

// Puts a box with the given tag on the hero's own position. It is a trigger, so it overlaps him
// without pushing him, and the overlap is there from the first frame that follows.
GameObject& zoneAroundHero(GroundGame& g, const char* tag) {
  GameObject& z = g.scene().createObject(std::string(tag) + " Zone");
  z.setTag(tag);
  z.setPosition(g.player().position());
  z.setLocalScale({3, 3});
  static_cast<Collider*>(z.addComponent("BoxCollider"))->setTrigger(true);
  return z;
}

TEST(HeroAfterWin, TakesNoDamageFromAnything) {
  for (const char* tag : {"AlienBullet", "Enemy", "lightUFO"}) {
    GroundGame g;
    g.frames(2);
    g.hero().isWin = true;
    const int before = Character::lives;
    if (std::string(tag) == "AlienBullet") {
      Vec3 p = g.player().position();
      // The bullet starts 1.2 to the hero's right and, at 180 degrees, flies left into him. Were
      // he still vulnerable, the 40 frames below would leave it ample time to arrive.
      g.clone("bullet_alien", {p.x + 1.2f, p.y + 0.2f, 0}, 180);
    } else {
      zoneAroundHero(g, tag);
    }
    g.frames(40);
    EXPECT_EQ(int(Character::lives), before) << tag;
    EXPECT_FALSE(g.hero().isGameOver) << tag;
  }
}

TEST(HeroGameOver, TextFollowsTheLanguage) {
  for (const char* language : {"Russian", "English"}) {
    GroundGame g;
    g.game->prefs().setString("GameLanguage", language);
    g.frames(2);
    // The zero is written straight into the shared count; the two frames after it let the level
    // notice the loss and show the text.
    Character::lives = 0;
    g.frames(2);
    auto* text = g.scene().findPath("Level Canvas/Game Over Text")->getComponent<Text>();
    ASSERT_TRUE(text->object().activeSelf());
    EXPECT_EQ(text->getText(), std::string(language) == "Russian" ? "ИГРА ПРОИГРАНА!" : "GAME OVER!");
  }
}

}  // namespace
}  // namespace eg::coretest
