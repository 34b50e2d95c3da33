#include "bosses/printer.h"

#include "ground/enemy_ground.h"
#include "platform/services/loop.h"
#include "platform/base/random.h"
#include "platform/render/render.h"

namespace eg {

namespace {
constexpr float kRestMin = 4, kRestMax = 10;   // s idle between prints
constexpr float kHeadSpeed = 2;                // m/s
constexpr float kHeadTop = 0.3f, kHeadBottom = -0.8f;   // local y of the stroke's ends
constexpr int kStrokes = 3;
constexpr float kBigGunDrop = 0.3f;            // m: the big gun's soldier stands lower
// The printing tints of the design, on a scale where 1 is full; the renderer saturates them.
constexpr Color kFaint{120 / 255.0f, 0, 1, 0.2f};
constexpr Color kThicker{120 / 255.0f, 0, 1, 0.5f};
constexpr Color kDone{1, 1, 1, 1};
}  // namespace

void Printer::describe(Fields& f) {
  f("side", side)("printHead", printHead).required();
  f("alienPrefab", alienPrefab).required();
  f("alienWithBigGunPrefab", alienWithBigGunPrefab).required();
  f("power", power);
}

void Printer::onFirstFrame() { copyRate = game().random().range(kRestMin, kRestMax); }

void Printer::everyFrame() {
  if (isOn) {
    MovePrintHead();
    Print();
    return;
  }
  if (!power) return;
  powerTimer += game().time().frameTime();
  if (powerTimer > copyRate) {
    isOn = true;
    powerTimer = 0;
  }
}

// The print ends on the call after the third stroke, so that the third stroke's row of Print
// runs once before the counter goes back to 0.
void Printer::MovePrintHead() {
  if (counter >= kStrokes) {
    copyRate = game().random().range(kRestMin, kRestMax);
    isOn = false;
    counter = 0;
    isSet = false;
    return;
  }
  if (!printHead) return;
  float step = kHeadSpeed * game().time().frameTime();
  if (printHeadDirectionUp) {
    printHead->translate(Vec3(0, step, 0), Space::Self);
    if (printHead->localPosition().y > kHeadTop) printHeadDirectionUp = false;
  } else {
    printHead->translate(Vec3(0, -step, 0), Space::Self);
    if (printHead->localPosition().y < kHeadBottom) {
      printHeadDirectionUp = true;
      ++counter;
    }
  }
}

void Printer::tint(Color c) {
  GameObject* alien = spawned.get();
  if (!alien) return;
  std::vector<SpriteRenderer*> parts;
  auto collect = [&](auto& self, GameObject& o) -> void {
    o.getComponents(parts);
    for (auto* ch : o.children()) self(self, *ch);
  };
  collect(collect, *alien);
  for (auto* r : parts) r->color = c;
}

void Printer::Print() {
  if (counter == 1 && !isSet) {
    Vec3 p = object().position();
    bool plain = game().random().range(0, 3) != 0;
    GameObject& alien = plain ? scene().clone(alienPrefab, p)
                              : scene().clone(alienWithBigGunPrefab, Vec3(p.x, p.y - kBigGunDrop, p.z));
    spawned = alien;
    if (auto* e = alien.getComponent<EnemyGround>()) {
      e->isOn = false;
      e->onRoof = true;
      e->roofSide = side;
      e->deathMode = kDeathMode;
    }
    tint(kFaint);
    isSet = true;
  } else if (counter == 2 && isSet) {
    tint(kThicker);
    isSet = false;
  } else if (counter == 3 && !isSet) {
    tint(kDone);
    if (GameObject* alien = spawned.get())
      if (auto* e = alien->getComponent<EnemyGround>()) e->isOn = true;
    isSet = true;
  }
}

}  // namespace eg
