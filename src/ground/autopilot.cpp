#include "ground/autopilot.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "core/character.h"
#include "core/names.h"
#include "ground/angry_ufo.h"
#include "ground/enemy_ground.h"
#include "ground/kill_ufo.h"
#include "ground/scenario_1.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/loop.h"

namespace eg {

namespace {

constexpr int kFinger = 7;              // a finger id no person's first fingers use
constexpr int kReadFrames = 30;          // frames a window stays up before its button is tapped
constexpr float kWall = 8.0f;           // the hero keeps inside |x| < kWall until the win

class Autopilot {
 public:
  void frame(Game& game) {
    if (!game.hasScene()) return;
    Scene& scene = game.scene();
    Input& in = game.input();
    for (Key k : {Key::A, Key::D, Key::Space, Key::Keypad0, Key::Keypad1}) in.setKey(k, false);

    if (&scene != scene_) {   // a new scene: everything seen before is gone
      scene_ = &scene;
      fingerDown_ = false;
      cooldown_ = 0;
    }
    if (fingerDown_) {        // lift the finger over the button it pressed: a tap
      in.fingerUp(kFinger, fingerAt_);
      fingerDown_ = false;
      cooldown_ = 12;
      return;
    }
    if (cooldown_ > 0) --cooldown_;

    look(scene);
    if (windowButton_) {
      // A person reads the window before tapping.
      if (windowButton_ != seenButton_) { seenButton_ = windowButton_; cooldown_ = kReadFrames; }
      if (cooldown_ == 0) tap(scene, *windowButton_);
      return;
    }
    seenButton_ = nullptr;
    if (!hero_ || !character_ || state::Character::lives <= 0 || character_->isGameOver) return;
    if (character_->isWin) {
      in.setKey(Key::A, true);
      return;
    }
    fight(in);
  }

 private:
  // One pass over the scene: the hero, window buttons, living enemies, UFOs, bullets and gifts.
  void look(Scene& scene) {
    hero_ = nullptr;
    character_ = nullptr;
    windowButton_ = nullptr;
    soldiers_.clear();
    ufos_.clear();
    bullets_.clear();
    gifts_.clear();
    for (auto& up : scene.objects()) {
      GameObject& o = *up;
      if (!o.activeInHierarchy() || o.isDestroying()) continue;
      const std::string& tag = o.tag();
      if (tag == tag::AlienBullet) { bullets_.push_back(&o); continue; }
      if (tag == tag::CoinGift || tag == tag::BulletsGift || tag == tag::AspirineGift) { gifts_.push_back(&o); continue; }
      for (auto& c : o.components()) {
        const std::string& type = c->typeName();
        if (type == "Character" && o.name() == obj::Player) {
          hero_ = &o;
          character_ = static_cast<Character*>(c.get());
        } else if ((type == "OkButton" || type == "NextButton") && !windowButton_ &&
                   scene.mainCamera() && scene.mainCamera()->seesDepth(o.position().z)) {
          windowButton_ = &o;
        } else if (type == "EnemyGround") {
          if (static_cast<EnemyGround*>(c.get())->lives > 0) soldiers_.push_back(&o);
        } else if (type == "KillUFO") {
          if (static_cast<KillUFO*>(c.get())->levelNumber == 1 && state::Scenario_1::lives > 0) ufos_.push_back(&o);
        } else if (type == "AngryUFO") {
          if (static_cast<AngryUFO*>(c.get())->lives > 0) ufos_.push_back(&o);
        }
      }
    }
  }

  void tap(Scene& scene, GameObject& button) {
    Camera* cam = scene.mainCamera();
    if (!cam) return;
    Vec3 s = cam->worldToScreen(button.position());
    fingerAt_ = Vec2(s.x, s.y);
    scene.game().input().fingerDown(kFinger, fingerAt_);
    fingerDown_ = true;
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
      else if (std::fabs(dx) < 3.2f && std::fabs(h.x - dx) < kWall) walk(in, -dx);   // back off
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
      if (std::fabs(p.x) > kWall || p.y > h.y + 1.5f) continue;
      float dd = std::fabs(p.x - h.x);
      if (dd < d) { d = dd; best = g; }
    }
    return best;
  }

  Scene* scene_ = nullptr;
  GameObject* hero_ = nullptr;
  Character* character_ = nullptr;
  GameObject* windowButton_ = nullptr;
  GameObject* seenButton_ = nullptr;
  std::vector<GameObject*> soldiers_, ufos_, bullets_, gifts_;
  bool fingerDown_ = false;
  Vec2 fingerAt_;
  int cooldown_ = 0;
};

}  // namespace

void installAutopilot(Game& game) {
  auto pilot = std::make_shared<Autopilot>();
  std::function<void(Game&)> previous = std::move(game.beforeFrame);
  game.beforeFrame = [pilot, previous](Game& g) {
    if (previous) previous(g);
    pilot->frame(g);
  };
}

}  // namespace eg
