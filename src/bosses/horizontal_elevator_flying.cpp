/*
 * Moves the platform by its current direction, then picks the direction for the next frame from
 * its position and mode. The contact handlers tie riders to it: a bomber becomes a child object,
 * while the hero is pushed through his velocityShift.
 */
#include "bosses/horizontal_elevator_flying.h"

#include "bosses/robot_bomber_controller.h"
#include "core/character.h"
#include "core/names.h"
#include "platform/services/loop.h"

namespace eg {

namespace {
constexpr float kParkX = 9.45f;     // mode 2: where it parks
constexpr float kRightEnd = 0.5f;   // mode 1: the stop
constexpr float kLeftEnd = -12;     // mode 1: the turn, out of sight
constexpr float kStop = 2;          // s at the right end
}  // namespace

void HorizontalElevatorFlying::describe(Fields& f) {
  f("mode", mode)("movementDirection", movementDirection)("speed", speed);
}

void HorizontalElevatorFlying::onFirstFrame() {
  // Looked up once; without a tagged hero the pointer stays null and the contact handlers skip the
  // push.
  if (GameObject* hero = scene().findWithTag(tag::Player)) characterController = hero->getComponent<Character>();
}

void HorizontalElevatorFlying::everyFrame() {
  float dt = game().time().frameTime();
  // Travel is 1 m/s times the direction; speed scales only the push given to the hero.
  object().translate(Vec3(float(movementDirection) * dt, 0, 0), Space::Self);
  float x = object().position().x;
  if (mode == 2) {
    // Zero holds it at the first position at or left of kParkX, so it never turns back.
    movementDirection = x > kParkX ? -1 : 0;
  } else if (mode == 1) {
    if (x > kRightEnd) {
      if (!isSet) {
        isSet = true;
        movementDirection = 0;
      }
      timer += dt;
      if (timer > kStop) {
        timer = 0;
        movementDirection = -1;
        isSet = false;
      }
    } else if (x < kLeftEnd) {
      movementDirection = 1;
    }
  }
}

// Only a real robot bomber settles: the flying robot's bomber variant carries the same tag.
void HorizontalElevatorFlying::onContactBegin(GameObject& other) {
  if (other.tag() != tag::RobotBomber) return;
  if (auto* bomber = other.getComponent<RobotBomberController>()) {
    other.setParent(&object());
    bomber->onElevator = true;
  }
}

// Rewritten on every contact call, so the push follows a turn and drops to 0 during the stop.
void HorizontalElevatorFlying::onContactContinue(GameObject& other) {
  if (other.tag() == tag::Player && characterController)
    characterController->velocityShift = speed * float(movementDirection);
}

void HorizontalElevatorFlying::onContactEnd(GameObject& other) {
  if (other.tag() == tag::Player) {
    // Without this the last push would stay on the hero after he steps off.
    if (characterController) characterController->velocityShift = 0;
  } else if (other.tag() == tag::RobotBomber) {
    if (auto* bomber = other.getComponent<RobotBomberController>()) {
      // Detached only if still this platform's child, so a parent set elsewhere meanwhile is kept.
      if (other.parent() == &object()) other.setParent(nullptr);
      bomber->onElevator = false;
    }
  }
}

}  // namespace eg
