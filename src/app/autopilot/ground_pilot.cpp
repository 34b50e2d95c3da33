#include "app/autopilot/pilot.h"

#include <cmath>
#include <memory>
#include <vector>

#include "core/character.h"
#include "core/names.h"
#include "ground/angry_ufo.h"
#include "ground/enemy_ground.h"
#include "ground/kill_ufo.h"
#include "ground/scenario_1.h"
#include "ground/state/scenario_1.h"
#include "platform/render/camera.h"
#include "platform/input/input.h"
#include "platform/services/loop.h"

namespace eg {

namespace {

constexpr float kWall = 8.0f;           // the hero keeps inside |x| < kWall until the win (at 16:9)

// The street levels: runs, jumps over alien bullets, fires at soldiers and upward at UFOs, picks
// up gifts when nothing threatens, and walks out on the left after the win.
class GroundPilot : public Pilot {
 public:
  void frame(Scene& scene, Input& in) override {
    wall_ = kWall * streetShown(scene);
    look(scene);
    if (!hero_ || !character_ || state::Character::lives <= 0 || character_->isGameOver) return;
    if (character_->isWin) {
      in.setKey(Key::A, true);
      return;
    }
    fight(in);
  }

 private:
  // One pass over the scene: the hero, living enemies, UFOs, bullets and gifts.
  void look(Scene& scene) {
    hero_ = nullptr;
    character_ = nullptr;
    soldiers_.clear();
    ufos_.clear();
    bullets_.clear();
    gifts_.clear();
    forEachLive(scene, [&](GameObject& o) {
      const std::string& tag = o.tag();
      if (tag == tag::AlienBullet) { bullets_.push_back(&o); return; }
      if (tag == tag::CoinGift || tag == tag::BulletsGift || tag == tag::AspirineGift) { gifts_.push_back(&o); return; }
      for (auto& c : o.components()) {
        const std::string& type = c->typeName();
        if (type == "Character" && o.name() == obj::Player) {
          hero_ = &o;
          character_ = static_cast<Character*>(c.get());
        } else if (type == "EnemyGround") {
          if (static_cast<EnemyGround*>(c.get())->lives > 0) soldiers_.push_back(&o);
        } else if (type == "KillUFO") {
          if (static_cast<KillUFO*>(c.get())->levelNumber == 1 && state::Scenario_1::lives > 0) ufos_.push_back(&o);
        } else if (type == "AngryUFO") {
          if (static_cast<AngryUFO*>(c.get())->lives > 0) ufos_.push_back(&o);
        }
      }
    });
  }

  bool facingLeft() const { return character_->shotAngle > 90; }

  // Holds the direction key towards x (or away from it).
  void walk(Input& in, float dir) {
    if (dir < 0) in.setKey(Key::A, true);
    else if (dir > 0) in.setKey(Key::D, true);
  }

  void fight(Input& in) {
    Vec3 h = hero_->position();
    dodge(in, h);

    // The nearest soldier on the hero's level comes first.
    GameObject* target = nullptr;
    float best = 1e9f;
    for (auto* s : soldiers_) {
      Vec3 p = s->position();
      if (std::fabs(p.y - h.y) > 1.4f) continue;
      float d = std::fabs(p.x - h.x);
      if (d < best) { best = d; target = s; }
    }
    if (target) {
      float dx = target->position().x - h.x;
      bool wantLeft = dx < 0;
      if (wantLeft != facingLeft()) walk(in, dx);                       // turn to face it
      else if (std::fabs(dx) > 7.5f) walk(in, dx);                      // close in
      else if (std::fabs(dx) < 3.2f && std::fabs(h.x - dx) < wall_) walk(in, -dx);   // back off
      if (std::fabs(dx) < 14) in.setKey(Key::Keypad0, true);
      return;
    }

    if (!ufos_.empty()) {
      Vec3 u = ufos_.front()->position();
      if (u.y < 4.5f) {
        huntUfo(in, h, u);
        return;
      }
    }

    if (GameObject* gift = safeGift(h)) {
      float dx = gift->position().x - h.x;
      if (std::fabs(dx) > 0.15f) walk(in, dx);
      return;
    }
    // Wait in the middle of the street, away from the roof's edge.
    float rest = -2.0f - h.x;
    if (std::fabs(rest) > 0.5f) walk(in, rest);
  }

  // Right under the UFO every upward shot hits; its light blinks there, which costs a few lives
  // but far fewer than a long chase would.
  void huntUfo(Input& in, Vec3 h, Vec3 u) {
    float dx = u.x - h.x;
    if (std::fabs(dx) > 0.3f) walk(in, dx);
    if (std::fabs(dx) < 1.0f) in.setKey(Key::Keypad1, true);
  }

  void dodge(Input& in, Vec3 h) {
    for (auto* b : bullets_) {
      Vec3 p = b->position();
      if (std::fabs(p.y - h.y) > 0.9f) continue;
      float dx = h.x - p.x;
      Vec2 dir = b->right();
      if (dx * dir.x <= 0) continue;           // flying away from the hero
      if (std::fabs(dx) < 3.2f) { in.setKey(Key::Space, true); return; }
    }
  }

  GameObject* safeGift(Vec3 h) {
    if (!bullets_.empty() || gifts_.empty()) return nullptr;
    GameObject* best = nullptr;
    float d = 1e9f;
    for (auto* g : gifts_) {
      Vec3 p = g->position();
      if (std::fabs(p.x) > wall_ || p.y > h.y + 1.5f) continue;
      float dd = std::fabs(p.x - h.x);
      if (dd < d) { d = dd; best = g; }
    }
    return best;
  }

  // Seen afresh every frame; never kept across frames.
  GameObject* hero_ = nullptr;
  Character* character_ = nullptr;
  std::vector<GameObject*> soldiers_, ufos_, bullets_, gifts_;
  float wall_ = kWall;   // for this picture
};

}  // namespace

std::unique_ptr<Pilot> makeGroundPilot() { return std::make_unique<GroundPilot>(); }

}  // namespace eg
