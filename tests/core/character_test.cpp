/*
 * Plays the hero on a small test street and checks his shooting, movement, damage, pickups, game
 * over and win exit. A test typically builds a GroundGame, holds keys or changes state, steps a
 * fixed number of frames and reads the result, so waiting times are written as frame counts, 0.02
 * s each by default. Lives, bullets and the level flags are shared state which GroundGame resets
 * when it is built and destroyed, so tests must set them after building it. Game over and the win
 * exit pass from the hero to the level flow, where they show up as a Loader or an Ad Window.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>

#include "challenges/scenario_11.h"
#include "core/bullet.h"
#include "core/level_pause.h"
#include "core/scene_loader.h"
#include "menus/state/ad_buttons.h"
#include "menus/state/page_of_menu_selection.h"
#include "support/target_dummy.h"
#include "ground_game.h"
#include "menus/ad_buttons.h"
#include "menus/page_of_menu_selection.h"
#include "platform/render/anim.h"
#include "platform/services/app.h"
#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/render/render.h"
#include "platform/render/ui.h"
#include "support/report_probe.h"

namespace eg::coretest {
namespace {

// Null when the path or its Text is missing. The tests use the result directly, so the paths they
// pass must exist in the street scene.
Text* text(Scene& s, const char* path) {
  GameObject* o = s.findPath(path);
  return o ? o->getComponent<Text>() : nullptr;
}

// ---------------------------------------------------------------- variants

// What a player of each hero meets in the street: the lives he starts with, how fast a held
// fire key shoots, which bullet flies and how many at a time.
struct VariantCase {
  const char* selected;
  int lives;
  float shootingRate;   // s a fire key is held per shot
  const char* bulletTag;
  int perShot;
};

// gtest finds this through the argument's namespace, so it must stay beside the type; a failing
// case is then reported by its hero.
void PrintTo(const VariantCase& c, std::ostream* os) { *os << c.selected; }

class HeroVariant : public testing::TestWithParam<VariantCase> {};

TEST_P(HeroVariant, PlaysAsItsHeroInTheStreet) {
  const VariantCase& c = GetParam();
  GroundGame g({.selected = c.selected});
  ASSERT_TRUE(g.loaded);
  g.frames(1);
  EXPECT_EQ(int(state::Character::lives), c.lives);
  const int before = state::Character::bullets;
  g.input().setKey(Key::Keypad0, true);
  constexpr int kFrames = 100;   // 2 s at 0.02 s a frame
  g.frames(kFrames);
  // Shots are worked out from the ammunition spent: a hero with two bullets per shot who spent 32
  // has fired 16 times.
  const int shots = (before - state::Character::bullets) / c.perShot;
  // A shot comes on the first frame its held time passes the rate.
  const int expected = kFrames / int(std::ceil(c.shootingRate / 0.02f));
  // One shot of slack is needed because a rate such as 0.2 s is a whole number of frames, where
  // float rounding decides between frame 10 and frame 11: 100 / 10 gives 10 shots, 100 / 11 gives
  // 9.
  EXPECT_NEAR(shots, expected, 1) << "shots in 2 s of held fire";
  // Counts the bullets still in the scene, so this holds only while none of them disappears within
  // the 2 s.
  EXPECT_EQ(g.count(c.bulletTag), shots * c.perShot);
}

// The hero ids contain only letters, digits and underscores, so they can serve as test names
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    SixHeroes, HeroVariant,
    testing::Values(VariantCase{"Character_1", 100, 0.2f, "PlayerBullet", 1},
                    VariantCase{"Character_2", 80, 0.16f, "PlayerBullet", 1},
                    VariantCase{"Character_3", 120, 0.66f, "PlayerBulletRound", 1},
                    VariantCase{"Character_4", 100, 1.0f, "PlayerBulletRocket", 1},
                    VariantCase{"Character_5", 150, 0.11f, "PlayerBullet", 1},
                    VariantCase{"Character_6", 200, 0.11f, "PlayerBullet", 2}),
    [](const testing::TestParamInfo<VariantCase>& i) { return std::string(i.param.selected); });

TEST(Hero, EachHeroWearsALookOfHisOwn) {
  // Sets drop duplicates, so two heroes sharing a sprite or an animation set would leave fewer
  // than six names.
  std::set<std::string> bodies, heads, anims;
  for (const char* id : {"Character_1", "Character_2", "Character_3", "Character_4", "Character_5", "Character_6"}) {
    GroundGame g({.selected = id});
    ASSERT_TRUE(g.loaded);
    // No frame has run yet, so the look must already be in place once the scene has loaded.
    const auto* body = g.player().getComponent<SpriteRenderer>()->sprite;
    const auto* head = g.player().child("Head")->getComponent<SpriteRenderer>()->sprite;
    const auto* anim = g.hero().animator()->animSet;
    ASSERT_TRUE(body && head && anim) << id;
    bodies.insert(body->name);
    heads.insert(head->name);
    anims.insert(anim->name);
  }
  EXPECT_EQ(bodies.size(), 6u);
  EXPECT_EQ(heads.size(), 6u);
  EXPECT_EQ(anims.size(), 6u);
}

TEST(Hero, UnknownSelectionPlaysAsTheFirstHeroAndSaysSoOnce) {
  // Must exist before the game does, or a message written while the scene loads would be missed.
  LogCapture log;
  GroundGame g({.selected = "Character_9"});
  // Thirty frames give a message repeated per frame the chance to show up as a count above one.
  g.frames(30);
  Character& h = g.hero();
  EXPECT_EQ(h.bulletPrefab.name(), "bullet_simple");
  EXPECT_FLOAT_EQ(h.shootingRate, 0.2f);
  EXPECT_EQ(h.livesMax, 100);
  EXPECT_EQ(int(state::Character::lives), 100);
  EXPECT_EQ(log.count("Character_9"), 1);
  // It can fire.
  g.input().setKey(Key::Keypad0, true);
  // 0.3 s covers the first shot at 0.2 s but not a second at 0.4 s, so exactly one bullet is gone.
  g.frames(15);
  EXPECT_EQ(int(state::Character::bullets), 99);
}

TEST(Hero, GroundLayersStopReceivingPointerHooksOnTheFirstFrame) {
  GroundGame g;
  Camera* cam = g.scene().mainCamera();
  const uint32_t before = cam->eventMask.bits;
  const uint32_t ground = g.hero().groundLayer.bits;
  // With an empty ground mask, or with its bits already cleared, the last check would pass without
  // the hero doing anything.
  ASSERT_NE(ground, 0u);
  ASSERT_EQ(before & ground, ground);
  g.frames(1);
  EXPECT_EQ(cam->eventMask.bits, before & ~ground) << "exactly the ground bits are cleared";
}

// ---------------------------------------------------------------- shooting

struct RateCase {
  const char* selected;
  // The hero with a rate of 0.2 s has held the key for 15 * 0.013 = 0.195 s after 15 frames and
  // 0.208 s after 16, so he needs 16. None of the rates is a whole number of 0.013 s frames, which
  // is why these counts can be checked exactly.
  int framesPerShot;   // at 0.013 s per frame: the first frame whose held time exceeds the rate
  const char* tag;
  int bulletsPerShot;
};
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.selected; }

class ShootingRate : public testing::TestWithParam<RateCase> {};

TEST_P(ShootingRate, FirstShotAfterTheRateThenOnePerInterval) {
  const RateCase& c = GetParam();
  GroundGame g({.selected = c.selected, .frameTime = 0.013f});
  g.input().setKey(Key::Keypad0, true);
  // Stops one frame short, so the two halves of the test pin the shot to a single frame.
  g.frames(c.framesPerShot - 1);
  EXPECT_EQ(int(state::Character::bullets), 100) << "no shot before the rate has passed";
  EXPECT_EQ(g.count(c.tag), 0);
  g.frames(1);
  EXPECT_EQ(int(state::Character::bullets), 100 - c.bulletsPerShot);
  EXPECT_EQ(g.count(c.tag), c.bulletsPerShot);
  // Two more intervals make three shots in all: the hero with 16 frames per shot is at 97 bullets
  // after frame 48, and the one firing pairs is at 94 after frame 27.
  g.frames(2 * c.framesPerShot);
  EXPECT_EQ(int(state::Character::bullets), 100 - 3 * c.bulletsPerShot);
}

INSTANTIATE_TEST_SUITE_P(PerHero, ShootingRate,
                         testing::Values(RateCase{"Character_1", 16, "PlayerBullet", 1},
                                         RateCase{"Character_2", 13, "PlayerBullet", 1},
                                         RateCase{"Character_3", 51, "PlayerBulletRound", 1},
                                         RateCase{"Character_4", 77, "PlayerBulletRocket", 1},
                                         RateCase{"Character_5", 9, "PlayerBullet", 1},
                                         RateCase{"Character_6", 9, "PlayerBullet", 2}));

TEST(Hero, ForwardShotsLeaveTheMuzzleTowardsTheFacing) {
  GroundGame g;
  Vec3 p = g.player().position();
  g.input().setKey(Key::Keypad0, true);
  g.frames(11);   // 0.22 s held: one shot
  auto shots = g.scene().findAllWithTag("PlayerBullet");
  ASSERT_EQ(shots.size(), 1u);
  // Facing left at the start: rotated 180, 0.7 to the left of the hero, 0.05 below.
  EXPECT_NEAR(shots[0]->angle(), 180, 1e-3);
  EXPECT_NEAR(shots[0]->position().y, p.y - 0.05f, 0.02f);
  // Only a bound, because the bullet may have flown further left since it left the muzzle.
  EXPECT_LT(shots[0]->position().x, p.x - 0.6f);

  // Facing right after a step to the right: rotation 0, muzzle on the right.
  g.input().setKey(Key::Keypad0, false);
  g.input().setKey(Key::D, true);
  // The turn comes from walking, not from firing: the step to the right flips both sprites and
  // moves the muzzle before the next shot.
  g.frames(2);
  EXPECT_TRUE(g.player().getComponent<SpriteRenderer>()->flipX);
  EXPECT_TRUE(g.player().child("Head")->getComponent<SpriteRenderer>()->flipX);
  EXPECT_FLOAT_EQ(g.hero().shotAngle, 0);
  EXPECT_FLOAT_EQ(g.hero().offset, 0.7f);
  g.input().setKey(Key::D, false);
  g.input().setKey(Key::Keypad1, true);
  g.frames(11);
  auto up = g.scene().findAllWithTag("PlayerBullet");
  ASSERT_EQ(up.size(), 2u);
  // The first bullet is still in the scene, so index 1 is the upward shot as long as the list
  // keeps older objects first.
  EXPECT_NEAR(up[1]->angle(), 85, 1e-3) << "upward to the right";
  EXPECT_NEAR(up[1]->position().y, g.player().position().y + 0.9f, 0.1f);
}

TEST(Hero, BothFireControlsHeldFireNothing) {
  GroundGame g;
  g.input().setKey(Key::Keypad0, true);
  g.input().setKey(Key::Keypad1, true);
  // 2 s is ten times this hero's rate, so the silence is not just a shot that has yet to come.
  g.frames(100);
  EXPECT_EQ(int(state::Character::bullets), 100);
  EXPECT_EQ(g.count("PlayerBullet"), 0);
}

TEST(Hero, DoubleShotWithOneBulletLeavesMinusOneThenStops) {
  GroundGame g({.selected = "Character_6"});
  // The ammunition is checked once per shot and not once per bullet: with 1 left the pair still
  // flies, and 1 - 2 leaves -1.
  state::Character::bullets = 1;
  g.input().setKey(Key::Keypad0, true);
  // 0.16 s holds one interval of 0.11 s but not two.
  g.frames(8);
  EXPECT_EQ(int(state::Character::bullets), -1);
  EXPECT_EQ(g.count("PlayerBullet"), 2);
  EXPECT_EQ(text(g.scene(), "Level Canvas/Bullets Text")->getText(), "-1");
  g.frames(60);
  EXPECT_EQ(g.count("PlayerBullet"), 2) << "no shot below one bullet";
}

TEST(Hero, NoBulletsNoShot) {
  GroundGame g;
  state::Character::bullets = 0;
  // Uses the upward control, which obeys the same ammunition limit; 1.2 s is six times the rate.
  g.input().setKey(Key::Keypad1, true);
  g.frames(60);
  EXPECT_EQ(int(state::Character::bullets), 0);
  EXPECT_EQ(g.count("PlayerBullet"), 0);
}

TEST(Hero, EachShotPlaysTheShotSound) {
  GroundGame g;
  auto* shot = g.player().findPath("Sounds/Shot")->getComponent<AudioSource>();
  g.input().setKey(Key::Keypad0, true);
  // Each shot takes 11 frames here, as the held time has to pass 0.2 s and not merely reach it.
  g.frames(33);   // 0.66 s: three shots
  EXPECT_EQ(shot->playCount(), 3);
}

// ---------------------------------------------------------------- movement and animation

TEST(Hero, RunsAtThreeUnitsPerSecondAndShowsTheStates) {
  GroundGame g;
  // A few frames let the hero settle, so that his contact with the ground is known before the
  // states are read.
  g.frames(3);
  EXPECT_TRUE(g.hero().onGround);
  EXPECT_EQ(g.hero().state(), Character::kIdle);

  g.input().setKey(Key::A, true);
  // The first two frames are left out of the measurement; the next 25 last 0.5 s, and 3 units per
  // second to the left make -1.5.
  g.frames(2);
  float x0 = g.player().position().x;
  g.frames(25);
  EXPECT_NEAR(g.player().position().x - x0, -1.5f, 0.1f);
  EXPECT_EQ(g.hero().state(), Character::kRun);

  g.input().setKey(Key::Keypad0, true);
  g.frames(1);
  EXPECT_EQ(g.hero().state(), Character::kRunFire);
  g.input().setKey(Key::Keypad0, false);
  g.input().setKey(Key::Keypad1, true);
  g.frames(1);
  EXPECT_EQ(g.hero().state(), Character::kRunFireUp);
  EXPECT_FLOAT_EQ(g.hero().offsetUp, 0.16f);
  // Releasing the run key while the upward key stays held is what leads to the after-run pose. The
  // order of the key changes matters from here on.
  g.input().setKey(Key::A, false);
  g.frames(1);
  EXPECT_EQ(g.hero().state(), Character::kFireUpAfterRun) << "standing right after a moving upward shot";
  g.input().setKey(Key::Keypad1, false);
  // A forward shot while standing clears the memory of the moving shot, so the same upward key
  // afterwards gives the plain pose and the smaller offset.
  g.input().setKey(Key::Keypad0, true);
  g.frames(1);
  EXPECT_EQ(g.hero().state(), Character::kFire);
  g.input().setKey(Key::Keypad0, false);
  g.input().setKey(Key::Keypad1, true);
  g.frames(1);
  EXPECT_EQ(g.hero().state(), Character::kFireUp) << "the moving shot was forgotten";
  EXPECT_FLOAT_EQ(g.hero().offsetUp, 0.05f);
}

TEST(Hero, JumpNeedsHalfASecondOnTheGround) {
  GroundGame g;
  const float y0 = g.player().position().y;
  // Space stays held to the end of the test, so only the ground timer decides when each jump
  // happens.
  g.input().setKey(Key::Space, true);
  g.frames(20);   // 0.4 s on the ground
  EXPECT_NEAR(g.player().position().y, y0, 0.02f) << "too early to jump";
  g.frames(10);   // past 0.5 s
  EXPECT_GT(g.player().position().y, y0 + 0.3f);
  EXPECT_LT(g.hero().jumpTimer, 0.1f) << "the timer restarted at the jump";
  g.frames(3);
  EXPECT_FALSE(g.hero().onGround);
  EXPECT_EQ(g.hero().state(), Character::kAir);
  // Back on the ground, the next jump waits another half second.
  float landed = -1;
  // Gives up after 4 s in the air. Looking at the vertical speed as well keeps a body that is
  // still rising from counting as landed.
  for (int i = 0; i < 200 && landed < 0; ++i) {
    g.frames(1);
    if (g.hero().onGround && g.player().getComponent<Rigidbody>()->velocity().y <= 0.01f)
      landed = float(g.game->time().time());
  }
  ASSERT_GE(landed, 0);
  float second = -1;
  for (int i = 0; i < 100 && second < 0; ++i) {
    g.frames(1);
    // An upward speed above 3 is taken as the moment of the second jump.
    if (g.player().getComponent<Rigidbody>()->velocity().y > 3) second = float(g.game->time().time());
  }
  ASSERT_GE(second, 0);
  // The 0.05 s of slack is two and a half frames, as both moments are only seen at the end of a
  // frame.
  EXPECT_GE(second - landed, 0.45f);
}

TEST(Hero, JumpAddsAnUpwardImpulseToTheGivenBody) {
  GroundGame g;
  auto* rb = g.player().getComponent<Rigidbody>();
  rb->setVelocity({1, 0});
  // Called directly with no frame in between, so gravity cannot alter the result: an impulse of 2
  // adds 2 / mass upwards and leaves the sideways speed alone.
  g.hero().Jump(*rb, 2);
  Vec2 v = rb->velocity();
  EXPECT_NEAR(v.x, 1, 1e-4);
  EXPECT_NEAR(v.y, 2 / rb->mass, 1e-3);
}

// ---------------------------------------------------------------- damage and gifts

TEST(Hero, AlienBulletTakesOneLifeFlashesAndIsDestroyed) {
  GroundGame g;
  Vec3 p = g.player().position();
  // Starts to the right of the hero and is turned by 180 degrees, so that it flies left into him.
  g.clone("bullet_alien", {p.x + 1.2f, p.y + 0.2f, 0}, 180);
  g.frames(20);
  EXPECT_EQ(int(state::Character::lives), 99);
  EXPECT_EQ(g.count("AlienBullet"), 0);
  EXPECT_EQ(text(g.scene(), "Level Canvas/Lives Text")->getText(), "99");
  auto* dmg = g.scene().findPath("Level Canvas/Damage Image")->getComponent<Image>();
  // A lower bound only, as the flash has already been fading since the hit.
  EXPECT_GT(dmg->color.a, 0.05f);
  g.frames(30);
  EXPECT_LT(dmg->color.a, 0.29f) << "fades after the flash";
  g.frames(120);
  EXPECT_LT(dmg->color.a, 0.01f);
}

TEST(Hero, TheTrainingDummyFiresEverySecond) {
  GroundGame g({.dummy = true});
  // Four bullets at one life each would leave 96; the bounds allow one bullet more or less.
  g.frames(50 * 4 + 5);   // four seconds and the flight of the last bullet
  EXPECT_LE(int(state::Character::lives), 97);
  EXPECT_GE(int(state::Character::lives), 95);
}

struct GiftCase {
  const char* selected;
  const char* gift;
  int livesBefore, bulletsBefore;
  int livesAfter, bulletsAfter, coinsAfter;
};
void PrintTo(const GiftCase& c, std::ostream* os) {
  *os << c.selected << " takes " << c.gift << " at " << c.livesBefore << " lives, " << c.bulletsBefore << " bullets";
}

class GiftPickup : public testing::TestWithParam<GiftCase> {};

TEST_P(GiftPickup, AppliesItsEffectOnce) {
  const GiftCase& c = GetParam();
  GroundGame g({.selected = c.selected});
  g.frames(2);
  // Set once the scene is running, so the effect is measured from exactly these values.
  state::Character::lives = c.livesBefore;
  state::Character::bullets = c.bulletsBefore;
  Vec3 p = g.player().position();
  GameObject& gift = g.clone(c.gift, {p.x, p.y + 0.3f, 0});
  // Copied now because the gift is gone once taken, and its reference must not be used after that.
  const std::string tag = gift.tag();
  g.frames(5);
  EXPECT_EQ(int(state::Character::lives), c.livesAfter);
  EXPECT_EQ(int(state::Character::bullets), c.bulletsAfter);
  EXPECT_EQ(g.hero().count, c.coinsAfter);
  // There were two objects with this tag, the clone and the scene's own, so one left means that
  // only the clone was taken.
  EXPECT_EQ(g.count(tag.c_str()), 1) << "taken; the scene's own gift of that kind lies elsewhere";
}

// Aspirin adds 20 lives up to the hero's maximum: 95 becomes 100 and not 115, while 150 of 200
// becomes 170. Bullets add 50 with no cap at 500, so 480 becomes 530.
INSTANTIATE_TEST_SUITE_P(
    Caps, GiftPickup,
    testing::Values(GiftCase{"Character_1", "gift_aspirin", 95, 100, 100, 100, 0},
                    GiftCase{"Character_1", "gift_aspirin", 60, 100, 80, 100, 0},
                    GiftCase{"Character_2", "gift_aspirin", 75, 100, 80, 100, 0},
                    GiftCase{"Character_6", "gift_aspirin", 150, 100, 170, 100, 0},
                    GiftCase{"Character_1", "gift_bullets", 100, 100, 100, 150, 0},
                    GiftCase{"Character_1", "gift_bullets", 100, 480, 100, 530, 0},
                    GiftCase{"Character_1", "gift_coin", 100, 100, 100, 100, 1}));

TEST(Hero, GiftsFallToTheStreetAndWaitThere) {
  GroundGame g;
  // After 3 s the coin has to be at rest at -2.37 and still exist, so landing must not remove it.
  g.frames(150);
  GameObject* coin = g.scene().find("Coin Gift");
  ASSERT_NE(coin, nullptr);
  EXPECT_NEAR(coin->position().y, -2.6f + 0.23f, 0.08f);
}

// An object of the given tag overlapping the hero, as a static trigger.
GameObject& zoneAroundHero(GroundGame& g, const char* name, const char* tag) {
  GameObject& z = g.scene().createObject(name);
  z.setTag(tag);
  z.setPosition(g.player().position());
  // Scaled up to cover the hero, so that small movements do not end the overlap.
  z.setLocalScale({3, 3});
  auto* box = static_cast<Collider*>(z.addComponent("BoxCollider"));
  // A trigger reports the overlap without pushing the hero out of it.
  box->setTrigger(true);
  return z;
}

TEST(Hero, InsideAnEnemyLosesTwoLivesPerPhysicsStep) {
  GroundGame g;
  g.frames(2);
  zoneAroundHero(g, "Enemy Zone", "Enemy");
  g.frames(1);   // the overlap begins
  // Read after the first overlapping frame, so it does not matter whether that frame already cost
  // lives. The ten steps that follow cost 10 * 2 = 20.
  const int start = state::Character::lives;
  g.frames(10);  // ten more steps, one per frame
  EXPECT_EQ(start - int(state::Character::lives), 20);
}

TEST(Hero, TouchingASolidEnemyHurtsEveryStep) {
  GroundGame g({.dummy = true});
  // The dummy stays active as an obstacle but no longer shoots, so the lives lost come from
  // touching it.
  g.scene().find("Target Dummy")->getComponent<TargetDummy>()->stop("Fire");
  g.placeHero({5.4f, -2.0f});
  g.input().setKey(Key::D, true);
  g.frames(40);
  const int lost = 100 - state::Character::lives;
  // Forty steps at two lives each can cost 80 at most; more than 20 means contact in over ten of
  // them. An odd number would point to another source of damage.
  EXPECT_GT(lost, 20) << "pressed against the dummy for most of the steps";
  EXPECT_EQ(lost % 2, 0);
  EXPECT_LE(lost, 80);
}

TEST(Hero, UfoLightDrainsOneLifePerDrainStep) {
  GroundGame g;
  g.frames(2);
  GameObject& light = zoneAroundHero(g, "UFOLight", "lightUFO");
  // A drain falls due after 5 frames, and one more frame of waiting makes 6, so about 10 drains
  // fit into 60 frames.
  g.frames(60);   // 1.2 s in the light: one drain every 0.1 s plus the wait for the next step
  const int lost = 100 - state::Character::lives;
  EXPECT_GE(lost, 9);
  EXPECT_LE(lost, 12);
  // The hero is still standing inside the light, so the drain has to stop without him leaving it.
  light.setActive(false);
  const int after = state::Character::lives;
  g.frames(30);
  EXPECT_EQ(int(state::Character::lives), after) << "a switched-off light does nothing";
}

// ---------------------------------------------------------------- the fall and game over

TEST(Hero, FallBelowTheLevelIsGameOverThenTheMenuAfterOneSecond) {
  GroundGame g;
  g.frames(2);
  // Without its collider the street no longer carries the hero and he drops out of the level.
  g.scene().find("Street")->getComponent<Collider>()->setEnabled(false);
  g.frames(90);
  EXPECT_EQ(int(state::Character::lives), 0);
  EXPECT_TRUE(g.hero().isGameOver);
  EXPECT_EQ(g.hero().state(), Character::kDead);
  EXPECT_TRUE(g.scene().findPath("Level Canvas/Game Over Text")->activeSelf());
  EXPECT_FALSE(g.scene().findPath("Control")->activeSelf());
  EXPECT_FALSE(state::PageOfMenuSelection::isNewSession);
  EXPECT_FALSE(state::LevelPause::isPlaying);
  EXPECT_EQ(int(state::LevelPause::count), 0);
}

struct GameOverCase {
  int coins;
  // The window takes over from three coins upwards; the cases with 2 and 3 coins lie on either
  // side of that limit.
  bool adWindow;
};
void PrintTo(const GameOverCase& c, std::ostream* os) { *os << c.coins << " coins"; }

class GameOverHandOver : public testing::TestWithParam<GameOverCase> {};

TEST_P(GameOverHandOver, MenuAfterOneSecondOrTheAdvertisingWindow) {
  const GameOverCase& c = GetParam();
  GroundGame g;
  g.frames(2);
  // The coins must be set before the lives reach zero, because the same frame hands them to the
  // window.
  g.hero().count = c.coins;
  state::Character::lives = 0;
  g.frames(1);
  EXPECT_TRUE(g.hero().isGameOver);
  EXPECT_FALSE(state::LevelPause::gameOver) << "the level flow took it in the same frame";
  if (c.adWindow) {
    EXPECT_EQ(int(state::AdButtons::count), c.coins);
    EXPECT_NE(g.scene().find("Ad Window"), nullptr);
    EXPECT_EQ(g.game->time().timeScale(), 0);
    // Far longer than the one second after which the menu would load, so the open window is what
    // holds it back.
    g.frames(120);
    EXPECT_EQ(g.scene().find("Loader"), nullptr);
    return;
  }
  EXPECT_EQ(g.scene().find("Ad Window"), nullptr);
  g.frames(45);   // 0.9 s: the game-over text is still up
  EXPECT_EQ(g.scene().find("Loader"), nullptr);
  EXPECT_EQ(g.game->time().timeScale(), 1);
  // 45 + 8 frames make 1.06 s, just past the one second of waiting.
  g.frames(8);
  GameObject* loader = g.scene().find("Loader");
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(loader->getComponent<SceneLoader>()->sceneName, "Menu");
  EXPECT_EQ(g.game->time().timeScale(), 0);
}

INSTANTIATE_TEST_SUITE_P(Coins, GameOverHandOver,
                         testing::Values(GameOverCase{0, false}, GameOverCase{2, false},
                                         GameOverCase{3, true}, GameOverCase{5, true}));

struct ChallengeCase {
  // Tells a missing best score from a stored one: with none, 40 points become the best.
  bool hasHighscore;
  int stored;
  int points;
  int expected;
  const char* language;
  const char* text;
};
void PrintTo(const ChallengeCase& c, std::ostream* os) {
  *os << (c.hasHighscore ? "best " + std::to_string(c.stored) : std::string("no best")) << ", " << c.points << " points, "
      << (*c.language ? c.language : "no language");
}

class ChallengeGameOver : public testing::TestWithParam<ChallengeCase> {};

TEST_P(ChallengeGameOver, ShowsThePointsAndKeepsTheBest) {
  const ChallengeCase& c = GetParam();
  GroundGame g;
  g.game->prefs().setString("GameLanguage", c.language);
  if (c.hasHighscore) g.game->prefs().setInt("Highscore", c.stored);
  // Switched on first, so that finding them inactive at the end proves the game over hid them.
  g.scene().findPath("Level Canvas/Scores Text")->setActive(true);
  g.scene().findPath("Level Canvas/Cup Icon")->setActive(true);
  g.hero().isChallenge = true;
  test::addReportProbe(*g.game).runPoints = c.points;   // the level that counts the run's points
  state::Character::lives = 0;
  g.frames(1);
  // The larger value wins: 40 points against a best of 50 keep 50, against a best of 30 they store
  // 40.
  EXPECT_EQ(g.game->prefs().getInt("Highscore"), c.expected);
  EXPECT_EQ(text(g.scene(), "Level Canvas/Game Over Text")->getText(), c.text);
  EXPECT_FALSE(g.scene().findPath("Level Canvas/Scores Text")->activeSelf());
  EXPECT_FALSE(g.scene().findPath("Level Canvas/Cup Icon")->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Highscore, ChallengeGameOver,
    testing::Values(ChallengeCase{true, 50, 40, 50, "English", "YOU SCORED 40 POINTS"},
                    ChallengeCase{false, 0, 40, 40, "English", "YOU SCORED 40 POINTS"},
                    ChallengeCase{true, 30, 40, 40, "", "YOU SCORED 40 POINTS"},
                    ChallengeCase{true, 50, 40, 50, "Russian", "ВЫ НАБРАЛИ 40 ОЧКОВ"}));

TEST(Hero, GameOverAfterTheWinShowsNoTextAndRaisesNothing) {
  GroundGame g;
  g.frames(2);
  g.hero().isWin = true;
  state::Character::lives = 0;
  // 1.4 s is past the one second after which a normal game over would load the menu.
  g.frames(70);
  EXPECT_TRUE(g.hero().isGameOver);
  EXPECT_FALSE(g.scene().findPath("Level Canvas/Game Over Text")->activeSelf());
  EXPECT_EQ(g.scene().find("Loader"), nullptr);
  EXPECT_TRUE(state::LevelPause::isPlaying);
}

// ---------------------------------------------------------------- the win exit

TEST(Hero, WinExitWithFewCoinsCreditsThemAndLoadsTheMenu) {
  GroundGame g;
  g.game->prefs().setInt("Credits", 10);
  g.frames(2);
  g.hero().isWin = true;
  g.hero().count = 2;
  // This point lies in the exit; the win flag and the coins are set before the hero gets there, as
  // the exit acts on the next frame.
  g.placeHero({-8.6f, -2.0f});
  g.frames(1);
  EXPECT_FALSE(g.hero().isWin);
  EXPECT_EQ(g.game->prefs().getInt("Credits"), 12);
  GameObject* loader = g.scene().find("Loader");
  ASSERT_NE(loader, nullptr) << "the level flow answered the request in the same frame";
  EXPECT_EQ(loader->getComponent<SceneLoader>()->sceneName, "Menu");
  EXPECT_EQ(g.game->time().timeScale(), 0);
  EXPECT_FALSE(state::LevelPause::winLoading);
  // The hero still stands in the exit, but the win flag is down, so the 2 coins are not added to
  // the credits again.
  g.frames(5);
  EXPECT_EQ(g.game->prefs().getInt("Credits"), 12) << "the exit happens once";
}

TEST(Hero, WinExitWithThreeCoinsOpensTheAdvertisingWindow) {
  GroundGame g;
  g.frames(2);
  g.hero().isWin = true;
  g.hero().count = 3;
  g.placeHero({-8.6f, -2.0f});
  g.frames(1);
  EXPECT_FALSE(g.hero().isWin);
  // The coins go to the window's own counter and the stored credits stay untouched, otherwise they
  // could be paid out twice.
  EXPECT_EQ(int(state::AdButtons::count), 3);
  EXPECT_NE(g.scene().find("Ad Window"), nullptr);
  EXPECT_FALSE(g.scene().findPath("Control")->activeSelf());
  EXPECT_FALSE(g.player().getComponent<Rigidbody>()->isSimulated());
  EXPECT_FALSE(g.player().getComponent<Collider>()->isEnabled());
  EXPECT_EQ(g.game->time().timeScale(), 0);
  EXPECT_FALSE(g.game->prefs().hasKey("Credits")) << "the window credits the coins";
}

TEST(Hero, NoExitWithoutTheWin) {
  GroundGame g;
  g.frames(2);
  // Four coins would be enough for the window, so the missing win flag is the only thing that
  // keeps the exit shut.
  g.hero().count = 4;
  g.placeHero({-8.7f, -2.0f});
  g.frames(3);
  EXPECT_EQ(g.scene().find("Ad Window"), nullptr);
  EXPECT_EQ(g.game->time().timeScale(), 1);
}

TEST(Hero, ScriptedWalkDriftsAlongTheRightDirectionAndIgnoresControls) {
  GroundGame g;
  g.frames(2);
  g.hero().velocityShift = -2;
  // Sleep cuts off the controls but not the scripted shift: the hero drifts at -2, and 0.6 s of
  // held fire, three times the rate, costs no bullet.
  state::Character::isSleep = true;
  g.input().setKey(Key::Keypad0, true);
  g.frames(30);
  EXPECT_NEAR(g.player().getComponent<Rigidbody>()->velocity().x, -2, 0.05f);
  EXPECT_EQ(int(state::Character::bullets), 100);
}

// ---------------------------------------------------------------- the developer key

struct OKeyCase {
  bool developer;
  int creditsAfter;
};
void PrintTo(const OKeyCase& c, std::ostream* os) { *os << (c.developer ? "developer" : "player"); }

class ScreenshotKey : public testing::TestWithParam<OKeyCase> {};

TEST_P(ScreenshotKey, CapturesOncePerPressAndGrantsCoinsOnlyToDevelopers) {
  // Rendering is switched on here, as the test expects a real picture file.
  GroundGame g({.developerMode = GetParam().developer, .render = true});
  g.game->prefs().setInt("Credits", 1234);
  g.frames(2);
  g.input().setKey(Key::O, true);
  // The key stays down for five frames, yet only the press itself may count.
  g.frames(5);
  EXPECT_EQ(g.game->app().capturesSaved(), 1);
  EXPECT_TRUE(std::filesystem::exists(g.data.path() / "Screenshot_1.png"));
  // For a developer the credits become exactly 500, replacing the 1234 and not adding to them.
  EXPECT_EQ(g.game->prefs().getInt("Credits"), GetParam().creditsAfter);
  g.input().setKey(Key::O, false);
  // One frame with the key up is needed for the next press to be seen as a new one.
  g.frames(1);
  g.input().setKey(Key::O, true);
  g.frames(2);
  EXPECT_EQ(g.game->app().capturesSaved(), 2);
}

INSTANTIATE_TEST_SUITE_P(DeveloperMode, ScreenshotKey,
                         testing::Values(OKeyCase{false, 1234}, OKeyCase{true, 500}));

}  // namespace
}  // namespace eg::coretest
