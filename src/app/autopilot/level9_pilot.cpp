#include <cmath>
#include <memory>
#include <vector>

#include "app/autopilot/pilot.h"
#include "bosses/horizontal_elevator_flying.h"
#include "bosses/robot_bomber_controller.h"
#include "bosses/security_gun_controller.h"
#include "core/character.h"
#include "core/class_wide.h"
#include "core/names.h"
#include "platform/input/input.h"
#include "platform/services/loop.h"

namespace eg {

namespace {

constexpr float kFightX = 5.0f;         // where the hero duels the gun, well back on the deck
constexpr float kDeckEdge = 2.2f;       // the deck's left end over the abyss
constexpr float kBoardX = 2.9f;         // waits here for the platform
constexpr float kOnPlatform = 1.5f;     // half the platform's width the hero may stand on

// Level 9: duels the security gun from the middle of the deck, jumping its bursts; then waits
// at the deck's end for the flying platform, steps on when it is parked and rides it out to the
// left, shooting up at the bomber when it hangs right overhead.
class Level9Pilot : public Pilot {
 public:
  void frame(Scene& scene, Input& in) override {
    look(scene);
    if (!hero_ || !character_ || state::Character::lives <= 0 || character_->isGameOver) return;
    if (character_->isWin) {
      in.setKey(Key::A, true);
      return;
    }
    Vec3 h = hero_->position();
    if (platform_ && riding(h)) {
      if (bomberOverhead(h)) in.setKey(Key::Keypad1, true);
      return;
    }
    if (gun_) {
      dodge(in, h);
      duel(in, h);
      return;
    }
    if (!avoidBombs(in, h)) board(in, h);
  }

 private:
  void look(Scene& scene) {
    hero_ = nullptr;
    character_ = nullptr;
    gun_ = nullptr;
    bomber_ = nullptr;
    platform_ = nullptr;
    elevator_ = nullptr;
    bullets_.clear();
    forEachLive(scene, [&](GameObject& o) {
      if (o.tag() == tag::AlienBullet || o.tag() == tag::AlienBomb) { bullets_.push_back(&o); return; }
      if (auto* c = o.getComponent<Character>(); c && o.name() == obj::Player) { hero_ = &o; character_ = c; }
      else if (auto* g = o.getComponent<SecurityGunController>(); g && g->lives > 0) gun_ = &o;
      else if (auto* b = o.getComponent<RobotBomberController>(); b && b->lives > 0) bomber_ = &o;
      else if (auto* e = o.getComponent<HorizontalElevatorFlying>()) { platform_ = &o; elevator_ = e; }
    });
  }

  bool facingLeft() const { return character_->shotAngle > 90; }
  static void walk(Input& in, float dir) {
    if (dir < 0) in.setKey(Key::A, true);
    else if (dir > 0) in.setKey(Key::D, true);
  }

  bool riding(Vec3 h) const {
    Vec3 p = platform_->position();
    return std::fabs(h.x - p.x) < kOnPlatform && h.y > p.y - 0.2f && h.y < p.y + 1.2f && h.x < kDeckEdge + 0.3f;
  }

  bool bomberOverhead(Vec3 h) const {
    return bomber_ && std::fabs(bomber_->position().x - h.x) < 0.6f && bomber_->position().y > h.y;
  }

  // Jumps a burst that is about to reach the hero.
  void dodge(Input& in, Vec3 h) {
    for (auto* b : bullets_) {
      Vec3 p = b->position();
      if (b->tag() != tag::AlienBullet || std::fabs(p.y - h.y) > 0.9f) continue;
      float dx = h.x - p.x;
      if (dx * b->right().x <= 0) continue;
      if (std::fabs(dx) < 2.6f) { in.setKey(Key::Space, true); return; }
    }
  }

  // Steps away from a falling bomb, never towards the abyss.
  bool avoidBombs(Input& in, Vec3 h) {
    for (auto* b : bullets_) {
      Vec3 p = b->position();
      if (b->tag() == tag::AlienBomb && std::fabs(p.x - h.x) < 1.2f && p.y > h.y) {
        walk(in, 1);
        return true;
      }
    }
    return false;
  }

  // Holds its ground in the middle of the deck, facing the gun; walks back there when a jump
  // carried it off.
  void duel(Input& in, Vec3 h) {
    if (std::fabs(h.x - kFightX) > 1.2f) {
      walk(in, kFightX - h.x);
      return;
    }
    if (!facingLeft()) walk(in, -1);
    in.setKey(Key::Keypad0, true);
  }

  // Waits at the deck's end; walks on while the platform is parked against it.
  void board(Input& in, Vec3 h) {
    if (bomberOverhead(h)) in.setKey(Key::Keypad1, true);
    Vec3 p = platform_ ? platform_->position() : Vec3();
    bool parked = elevator_ && elevator_->movementDirection == 0 && p.x > 0.4f;
    if (parked) {
      walk(in, -1);
      return;
    }
    if (std::fabs(h.x - kBoardX) > 0.3f) walk(in, kBoardX - h.x);
  }

  // Seen afresh every frame; never kept across frames.
  GameObject* hero_ = nullptr;
  Character* character_ = nullptr;
  GameObject* gun_ = nullptr;
  GameObject* bomber_ = nullptr;
  GameObject* platform_ = nullptr;
  HorizontalElevatorFlying* elevator_ = nullptr;
  std::vector<GameObject*> bullets_;
};

}  // namespace

std::unique_ptr<Pilot> makeLevel9Pilot() { return std::make_unique<Level9Pilot>(); }

}  // namespace eg
