/*
 * Drives a flying enemy through two clocks: the frame update runs its voice, eyes and removal,
 * while the physics step moves it and drops bombs. Both act on lives, so once that reaches zero
 * the steering stops and the body is left to fall. Hits come in through the overlap callback, and
 * the kill hook runs Death, which turns the body into a wreck and reports it to the level. Contact
 * callbacks let the hero ride as a child, and he is detached before the object is destroyed.
 */
#include "bosses/robot_bomber_controller.h"

#include <cmath>
#include <vector>

#include "core/level_door.h"
#include "core/look_at.h"
#include "core/names.h"
#include "core/play_area.h"
#include "platform/audio/audio.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "platform/base/random.h"
#include "platform/render/render.h"

namespace eg {

namespace {
constexpr uint8_t kEyeSpeed = 50;
constexpr float kSpeakEvery = 6;          // s between voice lines
constexpr float kMouthFlash = 0.2f;       // s per half flash, six halves
constexpr float kRedrawHeight = 3;        // s between new target heights
constexpr float kLowest = 0.5f, kHighest = 5;   // m: the heights it draws
constexpr float kOverHero = 0.2f;         // m: counts as right above the hero
constexpr float kBombEvery = 3;           // s at least between bombs
constexpr float kBombDrop = 0.75f;        // m below its centre
constexpr float kReach = 10;              // m from the centre it flies out to
constexpr float kWreckDrag = 10;
constexpr float kWreckGravity = 5;
constexpr float kChallengeRemoval = 30;   // s after being shot down
}  // namespace

void RobotBomberController::describe(Fields& f) {
  // Only the bomb is required, as Flying clones it without a test; the other references may be
  // null and are tested before use.
  f("bombPrefab", bombPrefab).required();
  f("leftEye", leftEye)("rightEye", rightEye)("mouth", mouth)("leftExhaust", leftExhaust)
   ("rightExhaust", rightExhaust)("speak_1", speak_1)("speak_2", speak_2)("speak_3", speak_3)
   ("speak_4", speak_4)("speak_5", speak_5)("brokeSound", brokeSound)("level", level)
   ("lives", lives)("speed", speed);
}

void RobotBomberController::onFirstFrame() {
  player = scene().find(obj::Player);
  rb = object().getComponent<Rigidbody>();
}

void RobotBomberController::everyFrame() {
  if (lives > 0) {
    Speaking();
    if (player) {
      if (leftEye) LookAtCharacter(*leftEye, *player, kEyeSpeed);
      if (rightEye) LookAtCharacter(*rightEye, *player, kEyeSpeed);
    }
  } else if (dieOnce()) {
    // The removal clock below advances only in frames where dieOnce() returns false, and only at
    // level 11, because the && skips the addition elsewhere.
    isDestroyed = true;
  } else if (level == 11 && (removalTimer += game().time().frameTime()) > kChallengeRemoval) {
    leave();
    return;
  }
  // Checked alive or dead, so a wreck that falls out of the picture is removed at any level.
  if (play_area::belowBottom(object().position())) leave();
}

void RobotBomberController::leave() {
  dropRider();
  scene().destroy(object());
}

void RobotBomberController::Speaking() {
  speakTimer += game().time().frameTime();
  // speakTimer starts at 4, so the first line comes after about 2 s and later ones every 6 s.
  if (speakTimer <= kSpeakEvery) return;
  AudioSource* lines[] = {speak_1, speak_2, speak_3, speak_4, speak_5};
  // An empty slot gives a silent turn: the mouth still flashes and the timer still restarts.
  if (AudioSource* line = lines[game().random().range(0, 4)]) line->play();
  start("SpeakImage", SpeakImage());
  speakTimer = 0;
}

Routine RobotBomberController::SpeakImage() {
  // Six flips at 0.2 s take about 1.2 s, well inside the 6 s between lines; the even count brings
  // isOn back to false, leaving the mouth hidden.
  for (int i = 0; i < 6; ++i) {
    co_await seconds(kMouthFlash);
    isOn = !isOn;
    if (mouth) mouth->visible = isOn;
  }
}

void RobotBomberController::everyPhysicsStep() {
  if (lives > 0) Flying();
}

void RobotBomberController::Flying() {
  if (!rb || !player) return;
  float dt = game().time().physicsStep();
  movingTimer += dt;
  // Runs on while the bomber chases, so after more than 3 s away from the hero a bomb drops on the
  // first step above him.
  bombTimer += dt;
  if (movingTimer > kRedrawHeight) {
    verticalPosition = game().random().range(kLowest, kHighest);
    movingTimer = 0;
  }
  Vec2 p = rb->position();
  float hx = player->position().x;
  // Closes a share of the gap each step, so it slows as it nears the target: from 1 m towards 5 m
  // with a 0.02 s step it climbs 0.08 m.
  float dy = (verticalPosition - p.y) * dt;
  if (std::fabs(p.x - hx) < kOverHero) {
    rb->movePosition(Vec2(p.x, p.y + dy));
    if (bombTimer > kBombEvery) {
      scene().clone(bombPrefab, Vec3(p.x, p.y - kBombDrop, 0));
      bombTimer = 0;
    }
    return;
  }
  float dir = hx > p.x ? 1.0f : -1.0f;
  // Out at the edge it may still come back towards the middle.
  if (std::fabs(p.x) < kReach || dir * p.x < 0) rb->movePosition(Vec2(p.x + dir * speed * dt, p.y + dy));
}

void RobotBomberController::Death() {
  if (rb) {
    // The body must be dynamic for the drag and gravity set next to act on it.
    rb->setType(BodyType::Dynamic);
    rb->setLinearDrag(kWreckDrag);
    rb->setGravityScale(kWreckGravity);
  }
  for (GameObject* part : {leftEye, rightEye, leftExhaust, rightExhaust})
    if (part) part->setActive(false);
  if (brokeSound) brokeSound->play();
  // The level goes out as the report's mode: at 10 it matches a row in Scenario_10's payments and
  // costs the final force 10, while 9 and 11 match none.
  reportDeath(scene(), {Foe::RobotBomber, Vec3(object().position().xy(), 0), level});
}

void RobotBomberController::onOverlapBegin(GameObject& other) {
  // Alien bullets are used up here without reaching takeHit, so they cost no lives.
  if (other.tag() == tag::AlienBullet) {
    scene().destroy(other);
    return;
  }
  takeHit(other);
}

void RobotBomberController::onContactBegin(GameObject& other) {
  if (other.tag() == tag::Player && onElevator && lives > 0) other.setParent(&object());
}

void RobotBomberController::onContactEnd(GameObject& other) {
  // Lives are not tested, so a hero can still step off a wreck; the parent test leaves him alone
  // if he now hangs on something else.
  if (other.tag() == tag::Player && other.parent() == &object()) other.setParent(nullptr);
}

// A rider must not go with the bomber: it would vanish with no game over.
void RobotBomberController::dropRider() {
  // Works on a copy, since setParent can change the bomber's own list of children during the loop.
  std::vector<GameObject*> children = object().children();
  for (GameObject* c : children)
    if (c->tag() == tag::Player) c->setParent(nullptr);
}

}  // namespace eg
