/*
 * Flies the player's ship from shared control fields that the keyboard and the touch buttons
 * write. The frame step handles firing, the lives display and the end of the flight; the physics
 * step moves the ship and uses up the vertical push. Damage arrives through the contact handlers
 * here or through the static hurt(), and both leave the outcome to the next frame, which notices
 * zero lives, stops the body and calls GameOver unless the flight is already won.
 */
#include "space/space_ship_controller.h"

#include <string>

#include "core/assist.h"
#include "core/names.h"
#include "core/reduce_flashing.h"
#include "core/state/level_pause.h"
#include "platform/services/app.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "platform/render/ui.h"
#include "space/bomb.h"

namespace eg {

namespace {
constexpr Color kClear{1, 0, 0, 0};
constexpr float kFadeRate = 2.5f;
constexpr Vec2 kGunTop{-3.2f, 0.47f};
constexpr Vec2 kGunBottom{-3.2f, 0.21f};
constexpr int kBombDamage = 20;
}  // namespace

void SpaceShipController::describe(Fields& f) {
  f("shotSound", shotSound)("livesText", livesText)("bulletsText", bulletsText)("goText", goText)
   ("damageImage", damageImage)("control", control);
  f("bulletPrefab", bulletPrefab).required();
  f("isWin", isWin)("speed", speed)("shootingRate", shootingRate);
}

void SpaceShipController::onFirstFrame() {
  shipRB = object().getComponent<Rigidbody>();
  // Read once, so a setting changed in mid-flight does not reach this ship's flash or damage().
  flash_ = damageFlash(game());
  assist_ = assistOn(game());
  // The HUD starts from the level entry's values rather than the template's placeholders.
  showLives();
  showBullets();
}

void SpaceShipController::readKeyboard() {
  Input& in = game().input();
  // Keys only set these fields. The physics step clears verticalShip, and MultiTouchInSpace clears
  // fireShip in a frame without touches.
  if (in.key(Key::W)) verticalShip = 1;
  else if (in.key(Key::S)) verticalShip = -1;
  if (in.key(Key::Keypad0)) fireShip = true;
  // One capture per press: writing the file every held frame would only repeat it.
  if (in.keyPressed(Key::O)) game().app().captureScreen("Screenshot_1.png");
}

void SpaceShipController::everyFrame() {
  readKeyboard();
  const float dt = game().time().frameTime();
  if (damageImage) damageImage->color = lerp(damageImage->color, kClear, kFadeRate * dt);

  if (lives > 0 && isGameStart) {
    showLives();
    if (fireShip) {
      myTime += dt;
      // Shot spends two bullets, so a single one left cannot be fired. Releasing fire zeroes
      // myTime, so the first shot comes only after a hold longer than shootingRate.
      if (myTime > shootingRate && bullets >= 2) {
        Shot();
        myTime = 0;
      }
    } else {
      myTime = 0;
    }
  } else if (lives <= 0 && !isGameOver) {
    if (shipRB) shipRB->setSimulated(false);
    isGameStart = false;
    // A hit can go below zero, as 10 lives less 25 gives -15; later readers get 0.
    lives = 0;
    if (livesText) livesText->setText("0");
    if (!isWin) GameOver();
    isGameOver = true;
  }
}

void SpaceShipController::everyPhysicsStep() {
  if (lives > 0 && isGameStart && verticalShip != 0) {
    Move();
    verticalShip = 0;
  }
}

void SpaceShipController::Move() {
  if (!shipRB) return;
  shipRB->addForce(Vec2(0, kPush * float(verticalShip.get())));
  Vec2 v = shipRB->velocity();
  // Pushes repeat each step while the control is held; this caps the speed they build up, in
  // either direction.
  if (v.y > speed) shipRB->setVelocity(Vec2(v.x, speed));
  else if (v.y < -speed) shipRB->setVelocity(Vec2(v.x, -speed));
}

void SpaceShipController::Shot() {
  const Vec3 p = object().position();
  scene().clone(bulletPrefab, Vec3(p.x + kGunTop.x, p.y + kGunTop.y, p.z), 180);
  scene().clone(bulletPrefab, Vec3(p.x + kGunBottom.x, p.y + kGunBottom.y, p.z), 180);
  if (!assist_) bullets -= 2;   // assist: they never run out
  showBullets();
  if (shotSound) shotSound->play();
}

void SpaceShipController::GameOver() {
  if (goText) goText->object().setActive(true);
  // Fewer than 3 coins count as none: 2 becomes 0, 5 stays 5.
  state::LevelPause::count = count >= 3 ? count : 0;
  state::LevelPause::gameOver = true;
  if (control) control->setActive(false);
}

int SpaceShipController::damage(int amount) { return assist_ ? assistedDamage(game(), amount, damageCarry_) : amount; }

// Takes the amount as given, so a caller applies assist first, as KometaController does with
// assistedDamage.
void SpaceShipController::hurt(int damage) { lives -= damage; }

void SpaceShipController::Flash() {
  if (damageImage) damageImage->color = flash_;
  game().input().rumble(0.45f, 120);   // a short shake where the pad has a motor
}

void SpaceShipController::showLives() {
  if (livesText) livesText->setText(std::to_string(lives.get()));
}

void SpaceShipController::showBullets() {
  if (bulletsText) bulletsText->setText(std::to_string(bullets.get()));
}

void SpaceShipController::onOverlapBegin(GameObject& other) {
  const std::string& t = other.tag();
  if (t == tag::AlienBullet) {
    lives -= damage(1);
    showLives();
    Flash();
    scene().destroy(other);
  } else if (t == tag::CoinGift) {
    ++count;
    scene().destroy(other);
  }
}

void SpaceShipController::onContactBegin(GameObject& other) {
  if (other.tag() != tag::AlienBomb) return;
  // A bursting bomb lingers for a moment and may touch the ship again: it strikes once.
  auto* bomb = other.getComponent<Bomb>();
  if (bomb && bomb->isTouch) return;
  lives -= damage(kBombDamage);
  showLives();
  Flash();
  if (bomb) bomb->isTouch = true;
}

void SpaceShipController::onContactContinue(GameObject& other) {
  if (other.tag() != tag::Asteroid) return;
  // Charged again for as long as the contact lasts, unlike the single strike of a bomb; everyFrame
  // shows the new number.
  lives -= damage(1);
  Flash();
}

}  // namespace eg
