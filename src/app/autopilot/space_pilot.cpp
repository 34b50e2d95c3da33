#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/autopilot/pilot.h"
#include "core/names.h"
#include "space/state/space_ship_controller.h"
#include "platform/input/input.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "space/asteroid_controller.h"
#include "space/bomb.h"
#include "space/kometa_controller.h"
#include "space/space_ship_controller.h"
#include "space/star_ship.h"

namespace eg {

namespace {

// The ship's outline around its position at flight scale, and its two gun lanes.
constexpr float kHullBottom = -0.42f, kHullTop = 0.74f;
constexpr float kNose = -3.2f, kTail = 0.3f;
constexpr float kLaneLow = 0.21f, kLaneHigh = 0.47f;
constexpr float kRange = 14;        // fire at rocks this close ahead
constexpr float kEdge = 4.6f;       // keep the ship's position inside |y| < kEdge
constexpr float kCruise = 6;        // vertical speed it steers with
constexpr float kRockSpeed = 5, kCometSpeed = 20, kBoltSpeed = 6;
constexpr float kPairEvery = 1.0f / 6;   // a held trigger fires a pair about this often

struct Thing {
  Vec2 p;
  float r;        // half its height
  float slope;    // vertical units per unit to the right
  float speed;    // to the right
  float weight;   // how much a strike costs, roughly
  float shootIn;  // seconds of fire that break it; 0: it cannot be shot
};

// The space levels: picks the height where the fewest things it cannot shoot will pass, steers
// there with the up and down keys, and holds fire while a rock is in its gun lanes. It lets the
// script fly it out after the win.
class SpacePilot : public Pilot {
 public:
  void frame(Scene& scene, Input& in) override {
    look(scene);
    // After the win it goes on steering and shooting while the script carries it out.
    if (!ship_ || !ctl_ || !state::SpaceShipController::isGameStart || state::SpaceShipController::lives <= 0)
      return;
    const Vec2 s = ship_->position().xy();
    shipVx_ = body_ ? body_->velocity().x : 0;
    const float target = bestHeight(s);
    steer(in, s.y, target);
    if (rockInLanes(s)) in.setKey(Key::Keypad0, true);
  }

 private:
  void look(Scene& scene) {
    ship_ = nullptr;
    ctl_ = nullptr;
    body_ = nullptr;
    hazards_.clear();
    gunners_.clear();
    rocks_.clear();
    coins_.clear();
    forEachLive(scene, [&](GameObject& o) {
      const std::string& tag = o.tag();
      const Vec2 p = o.position().xy();
      if (tag == tag::Asteroid) {
        auto* a = o.getComponent<AsteroidController>();
        if (!a || a->isDestroyed) return;
        const float r = std::max(0.3f, 0.5f * o.localScale().y * radiusOf(o));
        const Thing t{p, r, 0, kRockSpeed, 1, 2 * kPairEvery};
        rocks_.push_back(t);
        hazards_.push_back(t);
      } else if (tag == tag::Enemy) {
        auto* e = o.getComponent<StarShip>();
        if (!e || e->lives <= 0) return;
        auto* box = o.getComponent<BoxCollider>();
        const float r = box ? 0.5f * box->size.y : 0.5f;
        const int pairs = (e->lives + 2 * e->kind().damage - 1) / (2 * e->kind().damage);
        const Thing t{p, r, 0, float(e->speed), 1, float(pairs) * kPairEvery};
        rocks_.push_back(t);
        hazards_.push_back(t);
        if (auto* g = dynamic_cast<GunShip*>(e); g && g->attack && p.x > GunShip::kAttackLeft - 3) gunners_.push_back(p.y);
      } else if (tag == tag::Kometa) {
        auto* k = o.getComponent<KometaController>();
        if (!k || k->isCollision) return;
        hazards_.push_back(heading(o, 0.45f, kCometSpeed, 3));
      } else if (tag == tag::AlienBullet) {
        hazards_.push_back(heading(o, 0.25f, kBoltSpeed, 3));
      } else if (tag == tag::AlienBomb) {
        auto* b = o.getComponent<Bomb>();
        if (!b || b->isTouch) return;
        hazards_.push_back(b->isStart ? heading(o, 0.3f, Bomb::kSpeed, 4) : Thing{p, 0.3f, 0, kRockSpeed, 4, 0});
      } else if (tag == tag::CoinGift) {
        coins_.push_back({p, 0.3f, 0, kRockSpeed, 1, 0});
      } else if (o.name() == obj::SpaceShip) {
        ship_ = &o;
        ctl_ = o.getComponent<SpaceShipController>();
        body_ = o.getComponent<Rigidbody>();
      }
    });
  }

  // Something flying straight along its own right direction.
  static Thing heading(GameObject& o, float r, float speed, float weight) {
    const Vec2 d = o.right();
    const float slope = std::fabs(d.x) > 1e-3f ? d.y / d.x : 0;
    return {o.position().xy(), r, slope, speed * d.x, weight, 0};
  }

  // Rocks are drawn about as tall as they are wide; their sprite size is their size.
  static float radiusOf(GameObject& o) {
    auto* c = o.getComponent<PolygonCollider>();
    if (!c || c->points.size() < 2) return 1;
    float top = -1e9f, bottom = 1e9f;
    for (size_t i = 1; i < c->points.size(); i += 2) {
      top = std::max(top, c->points[i]);
      bottom = std::min(bottom, c->points[i]);
    }
    return top - bottom;
  }

  // How soon a thing reaches the ship's nose, and the heights its centre passes along the hull;
  // false once it is past the tail or when it does not come at all.
  bool meets(const Thing& t, Vec2 s, float& lo, float& hi, float& when) const {
    const float closing = t.speed - shipVx_;
    const float nose = s.x + kNose, tail = s.x + kTail;
    if (closing <= 0.1f || t.p.x - t.r > tail) return false;
    when = std::max(0.0f, (nose - (t.p.x + t.r)) / closing);
    const float a = t.p.y + t.slope * std::max(0.0f, nose - t.p.x);
    const float b = t.p.y + t.slope * std::max(0.0f, tail - t.p.x);
    lo = std::min(a, b);
    hi = std::max(a, b);
    return true;
  }

  // Whether the band [lo, hi] of the ship's outline overlaps a thing of half-height r at y.
  static bool overlaps(float y, float r, float lo, float hi) { return y + r > lo && y - r < hi; }

  static bool inLanes(float y, float r, float shipY) {
    const float margin = 0.08f;
    auto covers = [&](float lane) { return std::fabs(y - (shipY + lane)) < r - margin; };
    return covers(kLaneLow) || covers(kLaneHigh);
  }

  float bestHeight(Vec2 s) const {
    float best = s.y, bestCost = 1e30f;
    for (float y = -kEdge; y <= kEdge + 1e-3f; y += 0.1f) {
      const float c = cost(s, y);
      if (c < bestCost - 1e-4f) { bestCost = c; best = y; }
    }
    return best;
  }

  // Danger of flying at height y: things that would strike the hull and cannot be shot first,
  // sooner ones weighing more; coins on the way count against it, and so does the way there.
  float cost(Vec2 s, float y) const {
    const float travel = std::fabs(y - s.y) / kCruise + 0.2f;
    float c = 0.15f * std::fabs(y - s.y);
    // An aimed gun is best silenced: face it and fire. The edges leave no way out.
    for (float g : gunners_)
      if (inLanes(g, 0.45f, y)) c -= 4.0f;
    const float edge = std::max(0.0f, std::fabs(y) - 3.0f);
    c += 4.0f * edge * edge;
    for (const Thing& t : hazards_) {
      float tlo, thi, when;
      if (!meets(t, s, tlo, thi, when)) continue;
      // On the way there the ship may be anywhere between its height and the new one.
      const bool early = when < travel;
      const float lo = (early ? std::min(s.y, y) : y) + kHullBottom - 0.08f;
      const float hi = (early ? std::max(s.y, y) : y) + kHullTop + 0.08f;
      if (thi + t.r <= lo || tlo - t.r >= hi) continue;
      const bool shootable = t.shootIn > 0 && !early && inLanes(tlo, t.r, y) && when > t.shootIn + 0.15f;
      if (shootable) { c += 0.3f / (when + 0.5f); continue; }
      c += t.weight * 10 / (when + 0.3f);
    }
    for (const Thing& t : coins_) {
      float tlo, thi, when;
      if (!meets(t, s, tlo, thi, when) || when < travel) continue;
      if (overlaps(tlo, t.r, y + kHullBottom, y + kHullTop)) c -= 1.5f / (when + 0.5f);
    }
    return c;
  }

  void steer(Input& in, float y, float target) const {
    const float v = body_ ? body_->velocity().y : 0;
    const float want = std::clamp(5.0f * (target - y), -kCruise, kCruise);
    if (v < want - 0.4f) in.setKey(Key::W, true);
    else if (v > want + 0.4f) in.setKey(Key::S, true);
  }

  bool rockInLanes(Vec2 s) const {
    for (const Thing& t : rocks_) {
      const float ahead = s.x + kNose - t.p.x;
      if (ahead > -t.r && ahead < kRange && inLanes(t.p.y, t.r + 0.05f, s.y)) return true;
    }
    return false;
  }

  // Seen afresh every frame; never kept across frames.
  GameObject* ship_ = nullptr;
  SpaceShipController* ctl_ = nullptr;
  Rigidbody* body_ = nullptr;
  float shipVx_ = 0;
  std::vector<float> gunners_;   // heights of the guns that are or soon will be firing
  std::vector<Thing> hazards_, rocks_, coins_;
};

}  // namespace

std::unique_ptr<Pilot> makeSpacePilot() { return std::make_unique<SpacePilot>(); }

}  // namespace eg
