#include "ground/flying_robot.h"

#include <algorithm>

#include "core/bullet.h"
#include "core/character.h"
#include "core/level_door.h"
#include "core/look_at.h"
#include "core/names.h"
#include "core/screen_bounds.h"
#include "platform/audio/audio.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "platform/base/random.h"
#include "platform/render/render.h"

namespace eg {

namespace {
constexpr float kNear = 6;         // within this of its point beside the hero it hovers and aims
constexpr float kFireEvery = 0.2f;
constexpr float kSpeakEvery = 6;
constexpr float kNewHeightEvery = 3;
constexpr float kFallSpeed = 3;
constexpr float kWreckLifetime = 30;
constexpr float kHalfWidth = 0.9f;   // half the robot's picture and a little room, world units
constexpr uint8_t kFinalLevel = 10;   // sceneNumber of the final level
constexpr uint8_t kBlasterTurn = 10;  // turn rates, as LookAtCharacter takes them: slow
constexpr uint8_t kEyeTurn = 50;      // and quick
// The heights it picks to hover at, in m: higher where asteroids fall.
constexpr float kHighMin = 1.5f, kHighMax = 3.5f;
constexpr float kLowMin = -0.2f, kLowMax = 3;
constexpr int kCometDamage = 100;     // lives: a comet breaks it at once

void play(AudioSource* s) {
  if (s) s->play();
}
}  // namespace

void FlyingRobot::describe(Fields& f) {
  f("sceneNumber", sceneNumber)("ground", ground)("offset", offset);
  f("bullet", bullet).required();
  gifts.describe(f);
  f("brokenRobot", brokenRobot).required();
  f("blasterShotSound", blasterShotSound)("Speak_1", Speak_1)("Speak_2", Speak_2)("brokeSound", brokeSound);
}

void FlyingRobot::onFirstFrame() {
  rb_ = object().getComponent<Rigidbody>();
  sr_ = object().getComponent<SpriteRenderer>();
  capsule_ = object().getComponent<CapsuleCollider>();
  player = scene().find(obj::Player);
  blaster = object().child("Robot Blaster");
  eye = object().child("Robot Eye");
  mouth = object().child("Mouth");
  if (mouth) mouthSprite_ = mouth->getComponent<SpriteRenderer>();
  if (const ScreenBounds b = ScreenBounds::of(scene().mainCamera()); b.halfWidth() > kHalfWidth) {
    leftmost_ = b.left + kHalfWidth;
    rightmost_ = b.right - kHalfWidth;
  }
}

void FlyingRobot::everyFrame() {
  if (lives > 0) {
    if (Character::lives <= 0) return;   // the hero is down: it freezes
    Speaking();
    Flying();
    if (!player) return;
    Vec3 h = player->position();
    Vec2 point(h.x + offset, h.y);
    if ((point - object().position().xy()).length() >= kNear) {
      isNearPlayer = false;
      return;
    }
    isNearPlayer = true;
    if (blaster) blasterLooking = LookAtCharacter(*blaster, *player, kBlasterTurn);
    if (eye) eyeLooking = LookAtCharacter(*eye, *player, kEyeTurn);
    timer += game().time().frameTime();
    if (timer > kFireEvery && blasterLooking && blaster) {
      scene().clone(bullet, blaster->position(), blaster->angle());
      play(blasterShotSound);
      timer = 0;
    }
    return;
  }
  if (!isDestroyed && object().position().y <= ground) dieOnce();
}

// speakTimer starts at 4, so the first line comes after about 2 s and later ones about 6 s apart.
void FlyingRobot::Speaking() {
  speakTimer += game().time().frameTime();
  if (speakTimer <= kSpeakEvery) return;
  play(game().random().range(0, 1) == 1 ? Speak_2 : Speak_1);
  start("SpeakImage", SpeakImage());
  speakTimer = 0;
}

void FlyingRobot::Flying() {
  movingTimer += game().time().frameTime();
  if (movingTimer <= kNewHeightEvery) return;
  verticalPosition = object().tag() == tag::Asteroid ? game().random().range(kHighMin, kHighMax)
                                                  : game().random().range(kLowMin, kLowMax);
  movingTimer = 0;
}

// Six flips of 0.2 s make 1.2 s of talking. The count is even, so the mouth ends hidden and isOn
// returns to false, ready for the next line.
Routine FlyingRobot::SpeakImage() {
  for (int i = 0; i < 6; ++i) {
    co_await seconds(0.2);
    if (mouthSprite_) mouthSprite_->visible = !isOn;
    isOn = !isOn;
  }
}

void FlyingRobot::everyPhysicsStep() {
  if (!rb_) return;
  const float step = game().time().physicsStep();
  Vec2 p = rb_->position();
  if (lives <= 0) {
    if (p.y > ground) rb_->movePosition(p + Vec2(0, -kFallSpeed * step));
    return;
  }
  if (Character::lives <= 0) return;
  const float rise = (verticalPosition - p.y) * step;
  if (isNearPlayer || !player) {
    rb_->movePosition(p + Vec2(0, rise));
    return;
  }
  // Its place beside the hero, kept in the picture: a robot out of sight still shoots.
  const float px = std::clamp(player->position().x + offset, leftmost_, rightmost_);
  const float dx = float(speed) * step;
  rb_->movePosition(Vec2(px - p.x > 0 ? p.x + dx : p.x - dx, p.y + rise));
}

// The wreck on its ground line: no turret, eye or collider, one gift, the death paid once.
void FlyingRobot::onKilled() {
  if (blaster) scene().destroy(*blaster);
  if (eye) scene().destroy(*eye);
  blaster = eye = nullptr;
  if (sr_ && brokenRobot) sr_->sprite = brokenRobot;
  if (mouthSprite_) mouthSprite_->visible = false;
  // A routine still running would show the mouth again on the wreck.
  stop("SpeakImage");
  if (object().tag() == tag::RobotBomber)
    if (GameObject* light = object().child("Flashing Light")) light->setActive(false);
  if (capsule_) capsule_->setEnabled(false);
  // The wreck is scenery now: a level must not wait for it to go before it can be won.
  if (object().tag() == tag::Enemy) object().setTag("Untagged");
  play(brokeSound);
  // A third aspirin, a third bullets, a third one coin.
  dropGift(scene(), game().random(), gifts, GiftOdds{3, 2, 1}, object().position());
  payDeath();
  scene().destroy(object(), kWreckLifetime);
  isDestroyed = true;
}

// The level it is in pays what sceneNumber names.
void FlyingRobot::payDeath() {
  reportDeath(scene(), {Foe::FlyingRobot, Vec3(object().position().xy(), 0), sceneNumber});
  // Only the bomber variant carries the light; the final level takes it off.
  if (sceneNumber == kFinalLevel)
    if (GameObject* light = object().child("Flashing Light")) scene().destroy(*light);
}

// A falling wreck takes no more hits: they would only be wasted bullets.
void FlyingRobot::onOverlapBegin(GameObject& other) {
  if (lives > 0) takeHit(other);
}

void FlyingRobot::onContactBegin(GameObject& other) {
  if (lives > 0 && other.tag() == tag::Kometa) lives -= kCometDamage;
}

}  // namespace eg
