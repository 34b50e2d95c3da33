#include <cmath>
#include <memory>
#include <vector>

#include "app/autopilot/pilot.h"
#include "bosses/king_controller.h"
#include "bosses/robot_bomber_controller.h"
#include "bosses/scenario_10.h"
#include "bosses/security_gun_rotatable.h"
#include "bosses/state/scenario_10.h"
#include "bosses/traps.h"
#include "core/character.h"
#include "core/class_wide.h"
#include "core/names.h"
#include "ground/enemy_ground.h"
#include "ground/flying_robot.h"
#include "platform/input/input.h"
#include "platform/services/loop.h"

namespace eg {

namespace {

constexpr float kUnderKing = 0.2f;    // beside the king's centre: his bombs fall 1.55 out, beyond their burst
constexpr int kFewBullets = 25;
constexpr float kSoldierThreat = 6;   // m: nearer soldiers are fought first
constexpr int kFewLives = 60;

// The final level: first steps on the switch to drop the king's field, then shoots the soldiers
// the printers make, the gun and the flying machines when they hang overhead, and otherwise
// stands under the king firing up, stepping aside from his bombs; then sits through the movie.
class FinalPilot : public Pilot {
 public:
  void frame(Scene& scene, Input& in) override {
    look(scene);
    if (!hero_ || !character_ || state::Character::lives <= 0 || character_->isGameOver) return;
    if (state::Character::isSleep || character_->isWin) return;   // arriving, or the movie
    Vec3 h = hero_->position();
    dodge(in, h);
    // Out of bullets or nearly out of lives nothing else matters.
    if (GameObject* g = neededGift(h)) {
      walk(in, g->position().x - h.x);
      if (GameObject* s = nearestSoldier(h); s && std::fabs(s->position().x - h.x) < 7) in.setKey(Key::Keypad0, true);
      return;
    }
    // Soldiers first, printed or still printing: touching one costs far more than its bullets.
    // Once the forces are spent only the last soldiers stand between the hero and the win.
    const float threat = state::Scenario_10::lives <= 0 ? 1e9f : kSoldierThreat;
    if (GameObject* s = nearestSoldier(h); s && std::fabs(s->position().x - h.x) < threat) {
      float dx = s->position().x - h.x;
      if ((dx < 0) != facingLeft()) walk(in, dx);
      else if (std::fabs(dx) > 6.5f) walk(in, dx);
      else if (std::fabs(dx) < 3.5f && std::fabs(h.x - dx) < 8.5f) walk(in, -dx);
      in.setKey(Key::Keypad0, true);
      return;
    }
    if (fieldUp_ && switch_) {
      walk(in, switch_->position().x - h.x);
      return;
    }
    if (GameObject* b = bombNear(h)) {
      walk(in, h.x > b->position().x ? 1.0f : -1.0f);
      return;
    }
    GameObject* target = overhead_ ? overhead_ : king_;
    if (!target) return;
    float aim = target == king_ ? target->position().x + (h.x > target->position().x ? kUnderKing : -kUnderKing)
                                : target->position().x;
    if (std::fabs(aim - h.x) > 0.25f) walk(in, aim - h.x);
    if (std::fabs(target->position().x - h.x) < 1.2f) in.setKey(Key::Keypad1, true);
  }

 private:
  void look(Scene& scene) {
    hero_ = nullptr;
    character_ = nullptr;
    king_ = nullptr;
    switch_ = nullptr;
    overhead_ = nullptr;
    fieldUp_ = false;
    soldiers_.clear();
    bullets_.clear();
    bombs_.clear();
    gifts_.clear();
    GameObject* gun = nullptr;
    GameObject* flyer = nullptr;
    forEachLive(scene, [&](GameObject& o) {
      if (o.tag() == tag::AlienBullet) { bullets_.push_back(&o); return; }
      if (o.tag() == tag::AlienBomb) { bombs_.push_back(&o); return; }
      if (o.tag() == tag::BulletsGift || o.tag() == tag::AspirineGift) { gifts_.push_back(&o); return; }
      if (auto* c = o.getComponent<Character>(); c && o.name() == obj::Player) { hero_ = &o; character_ = c; }
      else if (o.getComponent<KingController>()) king_ = &o;
      else if (o.getComponent<Field>()) fieldUp_ = true;
      else if (auto* s = o.getComponent<Switch>(); s && !s->on) switch_ = &o;
      else if (auto* e = o.getComponent<EnemyGround>(); e && e->lives > 0) soldiers_.push_back(&o);
      else if (auto* g = o.getComponent<SecurityGunRotatable>(); g && g->lives > 0) gun = &o;
      else if (auto* b = o.getComponent<RobotBomberController>(); b && b->lives > 0) flyer = &o;
      else if (auto* r = o.getComponent<FlyingRobot>(); r && r->lives > 0) flyer = &o;
    });
    overhead_ = flyer ? flyer : gun;
  }

  bool facingLeft() const { return character_->shotAngle > 90; }
  static void walk(Input& in, float dir) {
    if (dir < -0.05f) in.setKey(Key::A, true);
    else if (dir > 0.05f) in.setKey(Key::D, true);
  }

  GameObject* nearestSoldier(Vec3 h) const {
    GameObject* best = nullptr;
    float d = 1e9f;
    for (auto* s : soldiers_) {
      Vec3 p = s->position();
      if (std::fabs(p.y - h.y) > 1.4f) continue;
      if (std::fabs(p.x - h.x) < d) { d = std::fabs(p.x - h.x); best = s; }
    }
    return best;
  }

  GameObject* neededGift(Vec3 h) const {
    GameObject* found = nullptr;
    if (character_->bullets < kFewBullets) found = nearest(h, tag::BulletsGift);
    if (!found && state::Character::lives < kFewLives) found = nearest(h, tag::AspirineGift);
    return found;
  }

  GameObject* nearest(Vec3 h, const char* tag) const {
    GameObject* best = nullptr;
    float d = 1e9f;
    for (auto* g : gifts_)
      if (g->tag() == tag && std::fabs(g->position().x - h.x) < d) { d = std::fabs(g->position().x - h.x); best = g; }
    return best;
  }

  GameObject* bombNear(Vec3 h) const {
    for (auto* b : bombs_)
      if (std::fabs(b->position().x - h.x) < 1.25f && b->position().y > h.y - 0.5f) return b;
    return nullptr;
  }

  void dodge(Input& in, Vec3 h) {
    for (auto* b : bullets_) {
      Vec3 p = b->position();
      if (std::fabs(p.y - h.y) > 0.9f) continue;
      float dx = h.x - p.x;
      if (dx * b->right().x <= 0) continue;
      if (std::fabs(dx) < 2.6f) { in.setKey(Key::Space, true); return; }
    }
  }

  GameObject* hero_ = nullptr;
  Character* character_ = nullptr;
  GameObject* king_ = nullptr;
  GameObject* switch_ = nullptr;
  GameObject* overhead_ = nullptr;
  bool fieldUp_ = false;
  std::vector<GameObject*> soldiers_, bullets_, bombs_, gifts_;
};

}  // namespace

std::unique_ptr<Pilot> makeFinalPilot() { return std::make_unique<FinalPilot>(); }

}  // namespace eg
