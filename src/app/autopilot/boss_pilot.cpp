#include "app/autopilot/pilot.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "bosses/big_robot_controller.h"
#include "bosses/state/ufo_alien_controller.h"
#include "bosses/ufo_alien_controller.h"
#include "core/character.h"
#include "core/names.h"
#include "ground/enemy_ground.h"
#include "platform/input/input.h"
#include "platform/services/loop.h"

namespace eg {

namespace {

constexpr float kSeen = 4.5f;        // a boss lower than this is on the screen
constexpr float kReach = 8.0f;       // the hero keeps inside |x| < kReach while fighting
constexpr float kFetch = 10.0f;      // but out of bullets he fetches a box from inside the walls
constexpr int kLowBullets = 30;
constexpr int kNoBullets = 8;
constexpr int kNoLives = 30;
constexpr int kLowLives = 75;

// The boss levels: the street pilot fights the soldiers, dodges and walks out; whenever no
// soldier is close, this one stands beside the boss's belly, clear of its light, and fires up.
class BossPilot : public Pilot {
 public:
  BossPilot() : street_(makeGroundPilot()) {}

  void frame(Scene& scene, Input& in) override {
    const float shown = streetShown(scene);
    keepIn_ = kReach * shown;
    fetch_ = kFetch * shown;
    street_->frame(scene, in);
    look(scene);
    if (!hero_ || !character_ || character_->isWin || state::Character::lives <= 0) return;
    Vec3 h = hero_->position();
    // Soldiers step in beyond the screen's edges: never chase them out there.
    if (h.x > keepIn_) in.setKey(Key::D, false);
    if (h.x < -keepIn_) in.setKey(Key::A, false);
    // A long fight runs the hero out of bullets and lives: fetch what he is short of first.
    // Out of bullets the hero can do nothing: then he fetches them past the soldiers too.
    GameObject* need = state::Character::bullets < kLowBullets
                           ? nearest(bulletGifts_, h, state::Character::bullets < kNoBullets)
                       : state::Character::lives < kLowLives ? nearest(aspirins_, h, state::Character::lives < kNoLives) : nullptr;
    if (need) {
      for (Key k : {Key::A, Key::D}) in.setKey(k, false);
      float dx = need->position().x - h.x;
      if (std::fabs(dx) > 0.15f) in.setKey(dx < 0 ? Key::A : Key::D, true);
      return;
    }
    if (!boss_ || boss_->position().y > kSeen) return;
    for (auto* s : soldiers_)
      if (std::fabs(s->position().y - h.y) < 1.4f && std::fabs(s->position().x - h.x) < crowd_) return;

    // Take over from the street pilot, keeping its jumps over bullets.
    for (Key k : {Key::A, Key::D, Key::Keypad0, Key::Keypad1}) in.setKey(k, false);
    float bx = boss_->position().x;
    float side = bx + standOff_ > keepIn_ ? -standOff_ : bx - standOff_ < -keepIn_ ? standOff_
                 : (h.x < bx ? -standOff_ : standOff_);
    // Against an eye that needs a steady aim, pace to and fro beneath it instead of standing.
    if (pace_ > 0) side = paceLeft_ ? -standOff_ - pace_ : -standOff_ + pace_;
    float goal = std::clamp(bx + side, -keepIn_, keepIn_);
    float dx = goal - h.x;
    if (std::fabs(dx) > 0.25f) in.setKey(dx < 0 ? Key::A : Key::D, true);
    else if (pace_ > 0) paceLeft_ = !paceLeft_;
    if (std::fabs(bx - h.x) < reach_) {
      in.setKey(Key::Keypad1, true);
      // Soldiers only shoot at a hero level with them: hop while firing up.
      if (hop_) in.setKey(Key::Space, true);
    }
  }

 private:
  // The nearest gift of a list that no living soldier stands in front of or beside.
  GameObject* nearest(const std::vector<GameObject*>& list, Vec3 h, bool anyway) const {
    GameObject* best = nullptr;
    float d = 1e9f;
    for (auto* g : list) {
      Vec3 p = g->position();
      if (std::fabs(p.x) > (anyway ? fetch_ : keepIn_) || p.y > h.y + 1.5f) continue;
      bool blocked = false;
      for (auto* s : soldiers_) {
        float sx = s->position().x;
        if (std::fabs(s->position().y - h.y) < 1.4f &&
            std::min(h.x, p.x) - 1.5f < sx && sx < std::max(h.x, p.x) + 1.5f) blocked = true;
      }
      if (blocked && !anyway) continue;
      if (std::fabs(p.x - h.x) < d) { d = std::fabs(p.x - h.x); best = g; }
    }
    return best;
  }

  void look(Scene& scene) {
    hero_ = nullptr;
    character_ = nullptr;
    boss_ = nullptr;
    soldiers_.clear();
    bulletGifts_.clear();
    aspirins_.clear();
    forEachLive(scene, [&](GameObject& o) {
      if (o.tag() == tag::BulletsGift) { bulletGifts_.push_back(&o); return; }
      if (o.tag() == tag::AspirineGift) { aspirins_.push_back(&o); return; }
      for (auto& c : o.components()) {
        const std::string& type = c->typeName();
        if (type == "Character" && o.name() == obj::Player) {
          hero_ = &o;
          character_ = static_cast<Character*>(c.get());
        } else if (type == "EnemyGround") {
          if (static_cast<EnemyGround*>(c.get())->lives > 0) soldiers_.push_back(&o);
        } else if (type == "UFOAlienController") {
          // Beside the belly, out of the light that sweeps beneath it.
          if (state::UFOAlienController::livesUFO > 0) { boss_ = &o; standOff_ = 1.8f; reach_ = 2.6f; pace_ = 0; crowd_ = 4.5f; hop_ = false; }
        } else if (type == "BigRobotController") {
          if (static_cast<BigRobotController*>(c.get())->lives > 0) { boss_ = &o; standOff_ = 0.3f; reach_ = 1.1f; pace_ = 0.6f; crowd_ = 7; hop_ = true; }
        }
      }
    });
  }

  std::unique_ptr<Pilot> street_;
  // Seen afresh every frame; never kept across frames.
  GameObject* hero_ = nullptr;
  Character* character_ = nullptr;
  GameObject* boss_ = nullptr;
  float standOff_ = 0, reach_ = 0, pace_ = 0, crowd_ = 0;
  bool paceLeft_ = false, hop_ = false;
  std::vector<GameObject*> soldiers_, bulletGifts_, aspirins_;
  float keepIn_ = kReach, fetch_ = kFetch;   // for this picture
};

}  // namespace

std::unique_ptr<Pilot> makeBossPilot() { return std::make_unique<BossPilot>(); }

}  // namespace eg
