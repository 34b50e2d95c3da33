#include <cmath>
#include <memory>
#include <vector>

#include "app/autopilot/pilot.h"
#include "city/fighting_platform_controller.h"
#include "city/state/scenario_8.h"
#include "core/character.h"
#include "core/class_wide.h"
#include "core/names.h"
#include "platform/input/input.h"
#include "platform/services/loop.h"

namespace eg {

namespace {

// Where the hero stands to fight the platform: close enough that a whole burst passes under one
// jump, far enough that he is not inside it.
constexpr float kPlatformRange = 4.2f;
constexpr float kJumpAt = 1.3f;   // a bullet this close: jump

// Level 8: waits through the opening, fights the police car's soldiers as on any street, then
// faces the fighting platform: fires only while it is open and jumps its bursts.
class CityPilot : public Pilot {
 public:
  CityPilot() : street_(makeGroundPilot()) {}

  void frame(Scene& scene, Input& in) override {
    if (state::Character::isSleep || !state::MultiTouch::touch || state::Scenario_8::stage < 4) return;
    GameObject* hero = scene.find(obj::Player);
    FightingPlatformController* platform = livePlatform(scene);
    if (!hero || !platform || state::Character::lives <= 0) {
      street_->frame(scene, in);
      return;
    }
    fight(scene, in, *hero, *platform);
  }

 private:
  static FightingPlatformController* livePlatform(Scene& scene) {
    if (state::Scenario_8::lives <= 0) return nullptr;
    for (GameObject* o : scene.findAllWithTag(tag::Enemy))
      if (auto* p = o->getComponent<FightingPlatformController>()) return p;
    return nullptr;
  }

  void fight(Scene& scene, Input& in, GameObject& hero, FightingPlatformController& platform) {
    auto* character = hero.getComponent<Character>();
    Vec3 h = hero.position(), p = platform.object().position();
    float dx = h.x - p.x;   // the hero stays to the platform's right
    bool facingLeft = character && character->shotAngle > 90;
    if (dx < kPlatformRange - 0.4f) in.setKey(Key::D, true);
    else if (dx > kPlatformRange + 0.4f || !facingLeft) in.setKey(Key::A, true);
    if (platform.fire && facingLeft && p.x >= FightingPlatformController::kHoldX) in.setKey(Key::Keypad0, true);
    for (GameObject* b : scene.findAllWithTag(tag::AlienBullet)) {
      Vec3 q = b->position();
      float ahead = h.x - q.x;
      if (ahead > 0 && ahead < kJumpAt && std::fabs(q.y - h.y) < 0.9f) {
        in.setKey(Key::Space, true);
        break;
      }
    }
  }

  std::unique_ptr<Pilot> street_;
};

}  // namespace

std::unique_ptr<Pilot> makeCityPilot() { return std::make_unique<CityPilot>(); }

}  // namespace eg
