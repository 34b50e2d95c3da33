// The engine's physics on the real Level 1 against a bare Box2D world of the same bodies.
//
// The autopilot plays the level, and every physics step of the engine inside the real frames is
// timed on the steady clock: the transform sync of what game code moved, move targets and frozen
// axes, Box2D's step with the engine's contact listener, the pose write-back and the delivery of
// contact events to behaviours. Just before the engine hands its world to Box2D, a bare mirror
// world is given, untimed, the bodies exactly as they are at that moment: bodies and fixtures
// created and destroyed as they came and went; type, enabled, pose and sweep, velocities, pending
// force and torque, awake flag and sleep clock, mass, damping, gravity scale, shapes, filters and
// the world's flags. Then the mirror's Box2D step alone is timed, with the same iterations and no
// listener. Both sides solve the same problem every step, so the ratio is what the engine adds
// around Box2D. Each step the mirror steps before the engine's Box2D step or after its whole step,
// in turn, so cache and machine load fall on both. Each stretch is played several times and every
// step counts with the median of its times.
//
// Counters: awake bodies after each side's own step and the share of steps with any awake (a
// stretch where everything sleeps is refused: there is no work worth timing), touching contacts; "resynced", the bodies per step whose pose or speed the mirror was given
// because something other than Box2D changed it (game code, move targets, frozen axes); "drift",
// the bodies per step whose pose after the two Box2D steps differs (near 0: the same problem);
// ratio_lo and ratio_hi, the spread of the replays' own ratios.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "app/autopilot/autopilot.h"
#include "app/game_registry.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_impl.h"
#include "platform/services/settings.h"
#include "platform/scene/shared_state.h"

namespace {

namespace fs = std::filesystem;
const bool kGameBehaviours = (eg::useGameBehaviours(), true);
// The mirror steps along untimed for a second first: its contacts are new and not warm-started.
constexpr float kWarmUpSeconds = 1;

// Box2D keeps a body's pending force, sleep clock, sweep and mass private, and the world's "look
// for new pairs first" flag, and the mirror needs them to take the same step. An explicit
// instantiation may name private members.
template <typename Tag, typename Tag::Type M>
struct Reach {
  friend typename Tag::Type member(Tag) { return M; }
};
#define EG_REACH(Name, Class, T, field)            \
  struct Name {                                    \
    using Type = T Class::*;                       \
    friend Type member(Name);                      \
  };                                               \
  template struct Reach<Name, &Class::field>;
EG_REACH(Force, b2Body, b2Vec2, m_force)
EG_REACH(Torque, b2Body, float, m_torque)
EG_REACH(SleepTime, b2Body, float, m_sleepTime)
EG_REACH(Sweep, b2Body, b2Sweep, m_sweep)
EG_REACH(Mass, b2Body, float, m_mass)
EG_REACH(InvMass, b2Body, float, m_invMass)
EG_REACH(Inertia, b2Body, float, m_I)
EG_REACH(InvInertia, b2Body, float, m_invI)
EG_REACH(NewContacts, b2World, bool, m_newContacts)
#undef EG_REACH

template <typename C, typename Tag>
auto& field(C& b, Tag t) { return b.*member(t); }
template <typename C, typename Tag>
const auto& field(const C& b, Tag t) { return b.*member(t); }

template <typename T>
bool same(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

bool sameShape(const b2Shape& a, const b2Shape& b) {
  if (a.GetType() != b.GetType()) return false;
  switch (a.GetType()) {
    case b2Shape::e_circle: {
      auto& x = static_cast<const b2CircleShape&>(a);
      auto& y = static_cast<const b2CircleShape&>(b);
      return x.m_radius == y.m_radius && same(x.m_p, y.m_p);
    }
    case b2Shape::e_polygon: {
      auto& x = static_cast<const b2PolygonShape&>(a);
      auto& y = static_cast<const b2PolygonShape&>(b);
      return x.m_radius == y.m_radius && x.m_count == y.m_count && same(x.m_centroid, y.m_centroid) &&
             std::memcmp(x.m_vertices, y.m_vertices, sizeof(b2Vec2) * size_t(x.m_count)) == 0 &&
             std::memcmp(x.m_normals, y.m_normals, sizeof(b2Vec2) * size_t(x.m_count)) == 0;
    }
    default: return false;   // the engine makes circles and polygons only
  }
}

// Copies a shape's content in place (same type), as the engine reshapes its fixtures.
void copyShape(const b2Shape& from, b2Shape& to) {
  if (from.GetType() == b2Shape::e_circle)
    static_cast<b2CircleShape&>(to) = static_cast<const b2CircleShape&>(from);
  else
    static_cast<b2PolygonShape&>(to) = static_cast<const b2PolygonShape&>(from);
}

int awakeBodies(const b2World& w) {
  int n = 0;
  for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext())
    n += b->IsAwake() && b->IsEnabled() && b->GetType() != b2_staticBody;
  return n;
}

int touching(const b2World& w) {
  int n = 0;
  for (const b2Contact* c = w.GetContactList(); c; c = c->GetNext()) n += c->IsTouching();
  return n;
}

using Clock = std::chrono::steady_clock;
double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// One timed step: microseconds on each side, and what the worlds held.
struct StepFigures {
  double engineUs = 0, bareUs = 0;
  int awakeEngine = 0, awakeBare = 0, bodies = 0, contactsEngine = 0, contactsBare = 0, resynced = 0, drift = 0;
};

class Mirror final : public eg::PhysicsWorld::Impl::StepWatch {
 public:
  Mirror(b2World& engine, float dt, double clockUs) : engine_(engine), bare_(engine.GetGravity()), dt_(dt), clockUs_(clockUs) {
    steps.reserve(1024);
  }

  bool timing = false;
  std::vector<StepFigures> steps;

  void stepBegins() override { start_ = Clock::now(); }

  void box2dBegins() override {
    engineTime_ = Clock::now() - start_;
    resynced_ = 0;
    sync();
    bareFirst_ = (count_++ % 2) == 0;
    if (bareFirst_) stepBare();
    resume_ = Clock::now();
  }

  void stepEnds() override {
    engineTime_ += Clock::now() - resume_;
    if (!bareFirst_) stepBare();
    if (!timing) return;
    StepFigures f;
    f.engineUs = micros(engineTime_) - 2 * clockUs_;   // two spans on the engine's side, one here
    f.bareUs = micros(bareTime_) - clockUs_;
    f.awakeEngine = awakeBodies(engine_);
    f.awakeBare = bareAwake_;
    f.bodies = engine_.GetBodyCount();
    f.contactsEngine = touching(engine_);
    f.contactsBare = bareTouching_;
    f.resynced = resynced_;
    f.drift = drift();
    steps.push_back(f);
  }

 private:
  struct FixtureCopy {
    b2Fixture* from;
    uintptr_t user;   // the collider: a new fixture may take a destroyed one's address
    b2Fixture* to;
  };
  struct BodyCopy {
    b2Body* to = nullptr;
    uint32_t seen = 0;
    std::vector<FixtureCopy> fixtures;
  };

  void stepBare() {
    const auto t0 = Clock::now();
    bare_.Step(dt_, eg::kVelocityIterations, eg::kPositionIterations);
    bareTime_ = Clock::now() - t0;
    bareAwake_ = awakeBodies(bare_);
    bareTouching_ = touching(bare_);
  }

  void sync() {
    bare_.SetGravity(engine_.GetGravity());
    bare_.SetAllowSleeping(engine_.GetAllowSleeping());
    bare_.SetWarmStarting(engine_.GetWarmStarting());
    bare_.SetContinuousPhysics(engine_.GetContinuousPhysics());
    bare_.SetSubStepping(engine_.GetSubStepping());
    ++epoch_;
    fresh_.clear();
    for (b2Body* b = engine_.GetBodyList(); b; b = b->GetNext()) {
      auto it = copies_.find(b);
      if (it == copies_.end()) fresh_.push_back(b);
      else it->second.seen = epoch_;
    }
    for (auto it = copies_.begin(); it != copies_.end();) {
      if (it->second.seen == epoch_) { ++it; continue; }
      bare_.DestroyBody(it->second.to);
      it = copies_.erase(it);
    }
    // Oldest first, so the mirror's body list has the engine's order (islands follow it).
    for (auto it = fresh_.rbegin(); it != fresh_.rend(); ++it) {
      b2BodyDef def;
      def.type = (*it)->GetType();
      def.position = (*it)->GetPosition();
      def.angle = (*it)->GetAngle();
      def.enabled = (*it)->IsEnabled();
      BodyCopy& c = copies_[*it];
      c.to = bare_.CreateBody(&def);
      c.seen = epoch_;
    }
    for (b2Body* b = engine_.GetBodyList(); b; b = b->GetNext()) syncBody(*b, copies_[b]);
    field(bare_, NewContacts{}) = field(engine_, NewContacts{});
  }

  void syncFixtures(b2Body& from, BodyCopy& c) {
    b2Body& to = *c.to;
    auto alive = [&](const FixtureCopy& f) {
      for (b2Fixture* g = from.GetFixtureList(); g; g = g->GetNext())
        if (g == f.from) return g->GetUserData().pointer == f.user && g->GetType() == f.to->GetType();
      return false;
    };
    std::erase_if(c.fixtures, [&](const FixtureCopy& f) {
      if (alive(f)) return false;
      to.DestroyFixture(f.to);
      return true;
    });
    newFixtures_.clear();
    for (b2Fixture* g = from.GetFixtureList(); g; g = g->GetNext())
      if (std::none_of(c.fixtures.begin(), c.fixtures.end(), [&](const FixtureCopy& f) { return f.from == g; }))
        newFixtures_.push_back(g);
    for (auto it = newFixtures_.rbegin(); it != newFixtures_.rend(); ++it) {
      b2Fixture& g = **it;
      b2FixtureDef fd;
      fd.shape = g.GetShape();
      fd.density = g.GetDensity();
      fd.friction = g.GetFriction();
      fd.restitution = g.GetRestitution();
      fd.restitutionThreshold = g.GetRestitutionThreshold();
      fd.isSensor = g.IsSensor();
      fd.filter = g.GetFilterData();
      c.fixtures.push_back({&g, g.GetUserData().pointer, to.CreateFixture(&fd)});
    }
    bool reshaped = false;
    for (FixtureCopy& f : c.fixtures) {
      b2Fixture& g = *f.from;
      b2Fixture& h = *f.to;
      if (h.IsSensor() != g.IsSensor()) h.SetSensor(g.IsSensor());
      if (!same(h.GetFilterData(), g.GetFilterData())) h.SetFilterData(g.GetFilterData());
      h.SetFriction(g.GetFriction());
      h.SetRestitution(g.GetRestitution());
      h.SetDensity(g.GetDensity());
      if (!sameShape(*g.GetShape(), *h.GetShape())) {
        copyShape(*g.GetShape(), *h.GetShape());
        reshaped = true;
      }
    }
    if (reshaped) to.SetTransform(to.GetPosition(), to.GetAngle());   // new broad-phase boxes
  }

  void syncBody(b2Body& from, BodyCopy& c) {
    b2Body& to = *c.to;
    if (to.GetType() != from.GetType()) to.SetType(from.GetType());
    if (to.IsEnabled() != from.IsEnabled()) to.SetEnabled(from.IsEnabled());
    if (to.IsFixedRotation() != from.IsFixedRotation()) to.SetFixedRotation(from.IsFixedRotation());
    if (to.IsBullet() != from.IsBullet()) to.SetBullet(from.IsBullet());
    if (to.IsSleepingAllowed() != from.IsSleepingAllowed()) to.SetSleepingAllowed(from.IsSleepingAllowed());
    to.SetGravityScale(from.GetGravityScale());
    to.SetLinearDamping(from.GetLinearDamping());
    to.SetAngularDamping(from.GetAngularDamping());
    syncFixtures(from, c);
    field(to, Mass{}) = field(from, Mass{});
    field(to, InvMass{}) = field(from, InvMass{});
    field(to, Inertia{}) = field(from, Inertia{});
    field(to, InvInertia{}) = field(from, InvInertia{});
    bool moved = false;
    if (!same(to.GetTransform(), from.GetTransform()) || !same(field(to, Sweep{}), field(from, Sweep{}))) {
      to.SetTransform(from.GetPosition(), from.GetAngle());
      field(to, Sweep{}) = field(from, Sweep{});
      moved = true;
    }
    if (to.IsAwake() != from.IsAwake()) to.SetAwake(from.IsAwake());
    if (!same(to.GetLinearVelocity(), from.GetLinearVelocity()) || to.GetAngularVelocity() != from.GetAngularVelocity()) {
      to.SetLinearVelocity(from.GetLinearVelocity());
      to.SetAngularVelocity(from.GetAngularVelocity());
      moved = true;
    }
    field(to, Force{}) = field(from, Force{});
    field(to, Torque{}) = field(from, Torque{});
    field(to, SleepTime{}) = field(from, SleepTime{});
    resynced_ += moved;
  }

  // Bodies whose pose after the two steps differs: Box2D's step itself must agree.
  int drift() {
    int n = 0;
    for (auto& [from, c] : copies_) n += !same(from->GetTransform(), c.to->GetTransform());
    return n;
  }

  b2World& engine_;
  b2World bare_;
  float dt_;
  double clockUs_;
  std::unordered_map<const b2Body*, BodyCopy> copies_;
  std::vector<b2Body*> fresh_;
  std::vector<b2Fixture*> newFixtures_;
  uint32_t epoch_ = 0;
  uint32_t count_ = 0;
  bool bareFirst_ = false;
  int resynced_ = 0, bareAwake_ = 0, bareTouching_ = 0;
  Clock::time_point start_, resume_;
  Clock::duration engineTime_{}, bareTime_{};
};

// Where the engine's bodies are at the end: the same figure before and after an engine change
// says the change kept its behaviour.
double poseChecksum(const b2World& w) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](float f) { h = (h ^ std::bit_cast<uint32_t>(f)) * 1099511628211ull; };
  for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext()) {
    mix(b->GetPosition().x);
    mix(b->GetPosition().y);
    mix(b->GetAngle());
  }
  return double(h >> 11);
}

// What one empty span of the steady clock measures, taken off every span timed.
double clockSpanUs() {
  double best = 1e9;
  for (int k = 0; k < 5; ++k) {
    Clock::duration sum{};
    for (int i = 0; i < 1000; ++i) {
      const auto a = Clock::now();
      sum += Clock::now() - a;
    }
    best = std::min(best, micros(sum) / 1000);
  }
  return best;
}

struct Replay {
  std::vector<StepFigures> steps;
  double checksum = 0;
};

// Plays Level 1 from a fresh start and times the steps of the stretch [from, to) seconds.
bool play(int from, int to, double clockUs, Replay& out) {
  eg::resetSharedState();
  eg::GameConfig cfg;
  cfg.seed = 3;
  cfg.dataDir = fs::temp_directory_path() / ("eg-level-physics-bench-" + std::to_string(::getpid()));
  bool ok = false;
  {
    eg::Game game(cfg);
    if (!game.loadScene("Level_1")) return false;
    eg::installAutopilot(game);
    auto frames = [&](float seconds) { return int(std::lround(seconds / cfg.fixedFrameTime)); };
    const float warmUp = std::min(kWarmUpSeconds, float(from));
    game.frames(frames(float(from) - warmUp));
    eg::PhysicsWorld& world = game.scene().physics();
    Mirror mirror(world.impl().world, game.settings().physicsStep, clockUs);
    world.impl().watch = &mirror;
    game.frames(frames(warmUp));
    mirror.timing = true;
    game.frames(frames(float(to - from)));
    ok = &game.scene().physics() == &world;   // still the same level
    if (ok) {
      world.impl().watch = nullptr;
      out.steps = std::move(mirror.steps);
      out.checksum = poseChecksum(world.impl().world);
    }
  }
  fs::remove_all(cfg.dataDir);
  return ok && !out.steps.empty();
}

double median(std::vector<double>& v) {
  std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// The stretch is played several times (a replay takes a fraction of a second); each step's time is
// the median of its replays, so a moment of machine load on one replay does not count.
constexpr int kReplays = 11;

void BM_Level1PhysicsAgainstBareBox2D(benchmark::State& state) {
  const int from = int(state.range(0)), to = int(state.range(1));
  const double clockUs = clockSpanUs();
  std::vector<Replay> replays(kReplays);
  for (auto _ : state) {
    for (Replay& r : replays) {
      if (!play(from, to, clockUs, r)) { state.SkipWithError("Level_1 ended before the stretch did"); return; }
      if (r.steps.size() != replays[0].steps.size() || r.checksum != replays[0].checksum) {
        state.SkipWithError("replays of the level differ");
        return;
      }
    }
  }
  const size_t n = replays[0].steps.size();
  double engineUs = 0, bareUs = 0, lo = 1e9, hi = 0;
  std::vector<double> e(kReplays), b(kReplays);
  for (size_t i = 0; i < n; ++i) {
    for (int k = 0; k < kReplays; ++k) {
      e[size_t(k)] = replays[size_t(k)].steps[i].engineUs;
      b[size_t(k)] = replays[size_t(k)].steps[i].bareUs;
    }
    engineUs += median(e);
    bareUs += median(b);
  }
  for (const Replay& r : replays) {
    double re = 0, rb = 0;
    for (const StepFigures& f : r.steps) { re += f.engineUs; rb += f.bareUs; }
    lo = std::min(lo, re / rb);
    hi = std::max(hi, re / rb);
  }
  double awakeE = 0, awakeB = 0, bodies = 0, contE = 0, contB = 0, resynced = 0, drift = 0, anyAwake = 0;
  for (const StepFigures& f : replays[0].steps) {
    anyAwake += f.awakeEngine > 0;
    awakeE += f.awakeEngine;
    awakeB += f.awakeBare;
    bodies += f.bodies;
    contE += f.contactsEngine;
    contB += f.contactsBare;
    resynced += f.resynced;
    drift += f.drift;
  }
  if (anyAwake == 0) {
    state.SkipWithError("every body slept through the stretch: Box2D had nothing to do");
    return;
  }
  const double steps = double(n);
  state.counters["steps"] = steps;
  state.counters["steps_awake"] = anyAwake / steps;   // with at least one body awake
  state.counters["bodies"] = bodies / steps;
  state.counters["awake_engine"] = awakeE / steps;
  state.counters["awake_bare"] = awakeB / steps;
  state.counters["contacts_engine"] = contE / steps;
  state.counters["contacts_bare"] = contB / steps;
  state.counters["resynced"] = resynced / steps;
  state.counters["drift"] = drift / steps;
  state.counters["engine_us"] = engineUs / steps;
  state.counters["bare_us"] = bareUs / steps;
  state.counters["ratio"] = engineUs / bareUs;
  state.counters["ratio_lo"] = lo;
  state.counters["ratio_hi"] = hi;
  state.counters["pose_checksum"] = replays[0].checksum;
  state.counters["clock_us"] = clockUs;
}
// Seconds of play timed: the start (the hero alone, mostly asleep), the middle and the busiest
// stretch of the street (most bodies awake).
BENCHMARK(BM_Level1PhysicsAgainstBareBox2D)
    ->Args({1, 5})
    ->Args({10, 14})
    ->Args({18, 22})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
