/*
 * Runs a flight in two phases split by lives, which is the strength of the enemy force and not the
 * ship's own lives. While it is above zero, opening() walks stage from 1 to 5: ship into place,
 * sky faded out, engines switched and rocks started, moon and old stars moved off. Asteroid
 * reports wear the force down; at zero win() takes over, saves progress, releases the ship and
 * leaves the rest to flyOut and pushOut. startTimer times the opening, timer the ending.
 */
#include "space/scenario_6.h"

#include "menus/page_of_menu_selection.h"
#include <algorithm>

#include "core/names.h"
#include "space/state/space_ship_controller.h"
#include "platform/render/camera.h"
#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "platform/store/prefs.h"
#include "platform/base/random.h"
#include "platform/render/render.h"
#include "platform/render/ui.h"
#include "space/flight_script.h"
#include "space/space_ship_controller.h"

namespace eg {

namespace {
constexpr float kBackdropSink = 0.4f;   // the home sky's stars and moon sink while the ship climbs
constexpr float kSlideSpeed = 3;
constexpr float kShrinkRate = 15;
constexpr float kSkyFade = 0.5f, kHaloFade = 0.7f, kSkyGone = 0.3f;
constexpr float kEngineSwitch = 0.05f;
constexpr float kMoonSpeed = 8, kStarsSpeed = 5, kMoonGone = 50;
constexpr float kStarsEvery = 0.05f;
constexpr Color kClear{1, 1, 1, 0};
constexpr int kProgressBefore = 7, kProgressAfter = 8;
constexpr int kAsteroidPays = 2;   // lives of the force per asteroid, shot or gone past
}  // namespace

void Scenario_6::enemyDied(const EnemyReport& r) {
  if (r.kind == Foe::Asteroid) lives -= kAsteroidPays;
}

void Scenario_6::enemyEscaped(const EnemyReport& r) {
  if (r.kind == Foe::Asteroid) lives -= kAsteroidPays;
}

// As at the start: a fresh force.
void Scenario_6::enter(Game& game) {
  // lives and stage outlive the scene; with stage left at 5 a replay would skip the opening and
  // never start the rocks.
  spaceEntry(game);
  lives.reset();
  stage.reset();
}

void Scenario_6::describe(Fields& f) {
  describeFlight(f);
  f("sky", sky)("nativeStars", nativeStars)("moon", moon)("moonHalo", moonHalo);
  f("asteroids", asteroids).required();
  f("guide", guide);
}

void Scenario_6::onCreate() {
  takeScreenAndShip("Scenario_6");
  if (sky) skySprite_ = sky->getComponent<SpriteRenderer>();
  if (moonHalo) haloSprite_ = moonHalo->getComponent<SpriteRenderer>();
  if (asteroids.empty()) logWarning("Scenario_6: no asteroid templates");
}

void Scenario_6::onFirstFrame() {
  ApplySoundSwitch(game());
  if (PageOfMenuSelection::firstVisit(PageOfMenuSelection::Guide::Level6)) {
    if (guide) guide->setActive(true);
    game().time().setTimeScale(0);
    PageOfMenuSelection::guideShown(PageOfMenuSelection::Guide::Level6);
  }
}

void Scenario_6::everyFrame() {
  const float dt = game().time().frameTime();
  if (lives > 0) {
    startTimer += dt;
    if (healthBar) healthBar->value = float(lives.get());
    opening(dt);
  } else {
    win(dt);
  }
}

void Scenario_6::opening(float dt) {
  // The stars' height decides for all three: once they reach zero, or are missing, the moon and
  // halo stop sinking too.
  if (stage <= 2 && nativeStars && nativeStars->position().y > 0) {
    const Vec3 sink(0, -kBackdropSink * dt, 0);
    nativeStars->translate(sink, Space::World);
    if (moon) moon->translate(sink, Space::World);
    if (moonHalo) moonHalo->translate(sink, Space::World);
  }
  switch (stage) {
    case 1:
      if (startTimer > 1) departure(dt);
      break;
    case 2: {
      // Without a sky sprite the alpha counts as 0, so the stage still moves on. From alpha 1 the
      // fade needs about 2.4 s to reach 0.3, because each frame takes off a share of what is left.
      const float a = skySprite_ ? skySprite_->color.a : 0;
      if (a > kSkyGone) {
        skySprite_->color = lerp(skySprite_->color, kClear, kSkyFade * dt);
        if (haloSprite_) haloSprite_->color = lerp(haloSprite_->color, kClear, kHaloFade * dt);
      } else {
        if (skySprite_) skySprite_->color = kClear;
        if (haloSprite_) haloSprite_->color = kClear;
        startTimer = 0;
        stage = 3;
      }
      break;
    }
    case 3:
      if (!isTurnOn) {
        if (GameObject* e = spaceShip ? spaceShip->child("BottomEngine") : nullptr) e->setActive(false);
        isTurnOn = true;
      }
      if (startTimer > kEngineSwitch) {
        if (GameObject* e = spaceShip ? spaceShip->child("BackEngine") : nullptr) e->setActive(true);
        // Until this is set the ship neither steers nor fires. Moving to stage 4 in the same step
        // keeps the rock routine from being started twice.
        state::SpaceShipController::isGameStart = true;
        startTimer = 0;
        start("AsteroidsSpawn", AsteroidsSpawn());
        stage = 4;
      }
      break;
    case 4:
      if (moon && moon->position().x < kMoonGone) {
        isStarsFlyingStart = true;
        moon->translate(Vec3(kMoonSpeed * dt, 0, 0), Space::World);
        if (nativeStars) nativeStars->translate(Vec3(kStarsSpeed * dt, 0, 0), Space::World);
      } else {
        isStarsFlyingStart = true;
        if (moon) moon->setActive(false);
        if (nativeStars) nativeStars->setActive(false);
        stage = 5;
      }
      break;
    default:
      break;
  }
}

// The ship shrinks into the distance, then slides into its place near the right edge. Each step
// goes at most as far as the window, so a long frame cannot carry it past and back for ever.
void Scenario_6::departure(float dt) {
  if (!spaceShip) return;
  Vec2 s = spaceShip->localScale();
  if (s.x > kFlightScale) {
    // At 50 frames a second c is 15 * 0.02 = 0.3 and the scale drops by 0.009 a frame; the clamp
    // keeps a long frame to 0.03.
    const float c = std::clamp(kShrinkRate * dt, 0.0f, 1.0f);
    spaceShip->setLocalScale(Vec2(s.x - scaleSpeed.x * c, s.y - scaleSpeed.y * c));
    return;
  }
  // The resting window is half a unit wide: with the right edge at 10 it spans 5 to 5.5, and a
  // ship at 8 slides left for about 0.8 s.
  const float from = screen.right - 5, to = screen.right - 4.5f;
  const float x = spaceShip->position().x;
  const float step = kSlideSpeed * dt;
  if (x < from) spaceShip->translate(Vec3(std::min(step, from - x), 0, 0), Space::World);
  else if (x > to) spaceShip->translate(Vec3(-std::min(step, x - to), 0, 0), Space::World);
  const float now = spaceShip->position().x;
  if (now >= from && now <= to) stage = 2;
}

void Scenario_6::win(float dt) {
  timer += dt;
  if (healthBar) healthBar->value = 0;
  if (!isWin) {
    // Rocks that drift out while a lost ship waits for the level flow must not win the level.
    if (state::SpaceShipController::lives <= 0) return;
    Prefs& prefs = game().prefs();
    // Progress is only ever raised here: 7 or less becomes 8, while a player already at 9 keeps 9.
    if (prefs.getInt(key::Progress) <= kProgressBefore) prefs.setInt(key::Progress, kProgressAfter);
    stop("AsteroidsSpawn");
    if (shipRB) shipRB->setConstraints(false, false, true);
    // Once won, a loss on the way out is no game over: the script's ending alone credits the coins.
    if (ship_) ship_->isWin = true;
    isWin = true;
  }
  flyOut(timer, kEndAfter);
}

void Scenario_6::everyPhysicsStep() {
  if (lives > 0 && isStarsFlyingStart) GenerateStars();
  pushOut(lives <= 0 && timer > kPushAfter);
}

void Scenario_6::GenerateStars() {
  starsTimer += game().time().physicsStep();
  // Past the wait each physics step draws again, and the timer restarts only on a hit, so stars
  // come at uneven gaps.
  if (starsTimer > kStarsEvery && game().random().range(0, 19) == 1) {
    star = CloneStar(scene(), starPrefab, Vec2(screen.left, game().random().range(screen.down, screen.up)), screen);
    starsTimer = 0;
  }
}

Routine Scenario_6::AsteroidsSpawn() {
  for (;;) {
    GenerateAsteroids();
    GenerateKomets();
    co_await seconds(kWaveDelay);
  }
}

void Scenario_6::GenerateAsteroids() {
  if (asteroids.empty()) return;
  Random& r = game().random();
  asteroidsCount = uint8_t(r.range(10, 19));
  for (int i = 0; i < asteroidsCount && lives > 0; ++i) {
    // The remainder keeps the roll inside a short list: with two templates a roll of 3 picks the
    // second.
    const Template& t = asteroids[size_t(r.range(0, 3)) % asteroids.size()];
    // Each rock starts one unit further out, so the wave comes in strung out: the first at left -
    // 2, the tenth at left - 11.
    scene().clone(t, Vec3(screen.left - 2 - float(i), r.range(screen.down, screen.up), 0), 0);
  }
}

void Scenario_6::GenerateKomets() {
  if (lives <= 0) return;
  LaunchComet(scene(), kometa, screen, kometAngle);
}

}  // namespace eg
