#include "app/autopilot/pilot.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "core/class_wide.h"
#include "core/names.h"
#include "ground/enemy_ground.h"
#include "ground/flying_robot.h"
#include "platform/input/input.h"
#include "platform/services/loop.h"

namespace eg {

namespace {

constexpr float kWall = 7.8f;        // the hero keeps inside |x| < kWall (at 16:9, as the next three)
constexpr float kStreetEnd = 9.0f;   // where the walls stop him
constexpr float kReach = 9.3f;       // a gift this far out still touches him at the wall
constexpr float kOnScreen = 9.5f;    // robots beyond this are still flying in
constexpr float kSoldierNear = 12.0f; // a soldier on the street comes before any robot
constexpr float kSweepMin = 0.8f, kSweepMax = 1.3f;   // how far past a robot he runs before turning
constexpr float kFireUnder = 1.5f;   // the trigger goes down this far before he is under a robot
constexpr float kPastUnder = 0.5f;   // and comes up this far past it
constexpr float kWreckClear = 1.6f;  // keep this far in x from a robot falling down
constexpr float kBodiesApart = 1.05f; // a wreck this far off in x misses him
constexpr float kCloseIn = 2.6f;     // run at a soldier firing until this close, then turn away
constexpr float kFarOut = 5.0f;      // and come back from this far
constexpr int kFewBullets = 12;      // below this he fetches a bullets box before anything else
constexpr int kSomeBullets = 45;     // and below this too, unless a soldier is at hand
constexpr float kHoldFor = 4.0f;     // a soldier this close is at hand
constexpr float kBesideGift = 1.5f;  // a soldier this close to a gift stands by it
constexpr float kSameLevel = 0.4f;   // a hero's forward shot meets a soldier this close in height
constexpr float kHitHalfWidth = 0.45f;   // a bullet this close to a target's centre line hits it

// The levels with flying robots. A standing hero is a robot's easy target, so while robots are
// about he never stands: he runs at a soldier firing and turns away before he touches it, and
// runs to and fro under a robot firing upward. A turret following a running hero lags more than
// the 1 degree it needs to fire, and a shot aimed where he turned misses him as he runs on. He
// never jumps into a robot's body and stays out from under a falling wreck: touching an enemy
// costs lives every physics step. With no robot about, the street pilot plays.
class RobotPilot : public Pilot {
 public:
  void frame(Scene& scene, Input& in) override {
    play(scene, in);
    if (in.key(Key::A)) facingLeft_ = true;
    if (in.key(Key::D)) facingLeft_ = false;
  }

 private:
  void play(Scene& scene, Input& in) {
    const float shown = streetShown(scene);
    wall_ = kWall * shown;
    streetEnd_ = kStreetEnd * shown;
    reach_ = kReach * shown;
    onScreen_ = kOnScreen * shown;
    street_->frame(scene, in);
    look(scene);
    if (!hero_ || state::Character::lives <= 0) return;
    const Vec3 h = hero_->position();
    if (lowRobotNear_) in.setKey(Key::Space, false);
    if (wreck_) {
      // Out from under it on his own side; only against a wall past it, and at once.
      float dx = h.x - wreck_->position().x;
      float away = std::fabs(h.x + std::copysign(kBodiesApart, dx)) < streetEnd_ ? dx : -dx;
      steer(in, away);
      in.setKey(Key::Space, false);
      return;
    }
    const bool soldierClose = soldier_ && std::fabs(soldier_->position().x - h.x) < kHoldFor;
    if (bulletsGift_ && !soldierInTheWay(h, *bulletsGift_) &&
        (state::Character::bullets < kFewBullets ||
         (state::Character::bullets < kSomeBullets && !soldierClose))) {
      steer(in, bulletsGift_->position().x - h.x);
      return;
    }
    if (!robot_) return;
    const bool jump = in.key(Key::Space) && !lowRobotNear_;   // the street pilot's dodge
    for (Key k : {Key::A, Key::D, Key::Space, Key::Keypad0, Key::Keypad1}) in.setKey(k, false);
    if (jump) in.setKey(Key::Space, true);
    if (soldier_) {
      runAndGun(in, h);
      return;
    }
    if (gift_ && state::Character::lives < 85) {
      steer(in, gift_->position().x - h.x);
      return;
    }
    const float rx = robot_->position().x;
    float want = std::clamp(rx + side_ * sweep_, -wall_, wall_);
    if ((side_ > 0 && h.x >= want - 0.05f) || (side_ < 0 && h.x <= want + 0.05f)) {
      // Legs of changing length: a shot aimed where he turned must not find him back there.
      side_ = -side_;
      sweep_ = std::uniform_real_distribution<float>(kSweepMin, kSweepMax)(legs_);
    }
    steer(in, want - h.x);
    // The trigger is held from before he is under the robot: the hero fires 0.2 s after it
    // goes down, and up shots lean the way he runs. He runs on after the killing shot, so the
    // wreck comes down behind him.
    const float gap = rx - h.x;
    const bool coming = gap * side_ > 0;
    if (((coming && std::fabs(gap) < kFireUnder) || std::fabs(gap) < kPastUnder) &&
        !enoughInFlight(*robot_, robotLives_, 5))
      in.setKey(Key::Keypad1, true);
  }

  // At a soldier firing until close, then away to come at him again; with no room behind he
  // holds his ground and fires rather than back into the wall.
  void runAndGun(Input& in, Vec3 h) {
    const float dx = soldier_->position().x - h.x;
    const float dist = std::fabs(dx);
    const bool room = std::fabs(h.x - std::copysign(1.0f, dx)) < wall_;
    if (dist < kCloseIn && room) retreat_ = true;
    if (dist > kFarOut || !room) retreat_ = false;
    if (retreat_ || dist > kCloseIn) steer(in, retreat_ ? -dx : dx);
    else if ((dx < 0) != facingLeft_) steer(in, dx);   // turn to face it
    // Not from the top of a jump: those shots fly over the soldier's head.
    const bool grounded = std::fabs(h.y - soldier_->position().y) < kSameLevel;
    if (!retreat_ && grounded && !enoughInFlight(*soldier_, soldierLives_, 25)) in.setKey(Key::Keypad0, true);
  }

  // A soldier on the way to a gift, or standing by it: walking into him costs lives every
  // physics step, so while the hero can still shoot, the soldier comes first.
  bool soldierInTheWay(Vec3 h, const GameObject& gift) const {
    if (!soldier_ || state::Character::bullets < 2) return false;
    const float s = soldier_->position().x, g = gift.position().x;
    return (s - h.x) * (g - s) > 0 || std::fabs(s - g) < kBesideGift;
  }

  // Whether the hero's bullets already on their way to target will take its lives: bullets
  // are few, and a shot fired after them is wasted.
  bool enoughInFlight(const GameObject& target, int lives, int perHit) const {
    const Vec2 t = target.position().xy();
    int n = 0;
    for (const GameObject* b : heroBullets_) {
      Vec2 p = b->position().xy();
      Vec2 to = t - p;
      Vec2 d = b->right();
      // Ahead of the bullet and within half a body of its line.
      if (to.dot(d) > 0 && std::fabs(to.x * d.y - to.y * d.x) < kHitHalfWidth) ++n;
    }
    return n * perHit >= lives;
  }

  void look(Scene& scene) {
    hero_ = scene.find(obj::Player);
    robot_ = wreck_ = soldier_ = gift_ = bulletsGift_ = nullptr;
    heroBullets_.clear();
    float nearestBox = 1e9f;
    float nearestGift = 1e9f;
    lowRobotNear_ = false;
    if (!hero_) return;
    const Vec3 h = hero_->position();
    float best = 1e9f, bestSoldier = kSoldierNear;
    forEachLive(scene, [&](GameObject& o) {
      if (o.tag() == tag::PlayerBullet) {
        heroBullets_.push_back(&o);
        return;
      }
      if (o.tag() == tag::AspirineGift || o.tag() == tag::BulletsGift || o.tag() == tag::CoinGift) {
        float d = std::fabs(o.position().x - h.x);
        if (o.tag() == tag::BulletsGift && std::fabs(o.position().x) < reach_ && d < nearestBox) { nearestBox = d; bulletsGift_ = &o; }
        if (std::fabs(o.position().x) < wall_ && o.position().y < h.y + 1 && d < nearestGift) { nearestGift = d; gift_ = &o; }
        return;
      }
      for (auto& c : o.components()) {
        const std::string& type = c->typeName();
        if (type == "FlyingRobot") {
          auto* r = static_cast<FlyingRobot*>(c.get());
          Vec3 p = o.position();
          float dx = std::fabs(p.x - h.x);
          if (r->lives <= 0) {
            if (r->isDestroyed) continue;
            if (dx < kWreckClear) wreck_ = &o;
            if (dx < 3) lowRobotNear_ = true;   // no jumping up into a falling wreck
            continue;
          }
          if (dx < 3 && p.y < h.y + 3.5f) lowRobotNear_ = true;
          // The weakest first, so that fewer turrets are left; among equals the nearest.
          float score = float(r->lives) * 100 + dx;
          if (std::fabs(p.x) < onScreen_ && score < best) { best = score; robot_ = &o; robotLives_ = r->lives; }
        } else if (type == "EnemyGround") {
          if (static_cast<EnemyGround*>(c.get())->lives <= 0) continue;
          Vec3 p = o.position();
          float d = std::fabs(p.x - h.x);
          if (std::fabs(p.y - h.y) < 1.4f && d < bestSoldier) {
            bestSoldier = d;
            soldier_ = &o;
            soldierLives_ = static_cast<EnemyGround*>(c.get())->lives;
          }
        }
      }
    });
  }

  static void steer(Input& in, float dx) {
    in.setKey(Key::A, false);
    in.setKey(Key::D, false);
    in.setKey(dx < 0 ? Key::A : Key::D, true);
  }

  std::unique_ptr<Pilot> street_ = makeGroundPilot();
  float side_ = 1;
  float sweep_ = 1.2f;
  std::minstd_rand legs_{7};
  float wall_ = kWall, streetEnd_ = kStreetEnd, reach_ = kReach, onScreen_ = kOnScreen;   // for this picture
  bool facingLeft_ = false;
  bool retreat_ = false;
  GameObject* gift_ = nullptr;
  GameObject* bulletsGift_ = nullptr;
  // Seen afresh every frame; never kept across frames.
  GameObject* hero_ = nullptr;
  GameObject* robot_ = nullptr;
  GameObject* wreck_ = nullptr;
  GameObject* soldier_ = nullptr;
  bool lowRobotNear_ = false;
  int robotLives_ = 0;
  int soldierLives_ = 0;
  std::vector<GameObject*> heroBullets_;
};

}  // namespace

std::unique_ptr<Pilot> makeRobotPilot() { return std::make_unique<RobotPilot>(); }

}  // namespace eg
