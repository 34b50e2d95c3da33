// The engine's physics on the real Level 1 against a bare Box2D world built from the same bodies:
// the level is played by the autopilot into its busy stretch, then its Box2D world is copied body
// by body (world flags, type, pose, velocities, fixtures, filters, mass) into a fresh world, and both
// take the same number of steps with the same iterations from that moment. The engine's step adds the transform sync, move targets,
// pose write-back and event delivery to the behaviours.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "app/autopilot/autopilot.h"
#include "game_registry.h"
#include "platform/loop.h"
#include "platform/physics.h"
#include "platform/physics_impl.h"
#include "platform/settings.h"
#include "platform/shared_state.h"

namespace {

namespace fs = std::filesystem;
const bool kGameBehaviours = (eg::useGameBehaviours(), true);
// Untimed first steps: a fresh Box2D world finds all its pairs in its first step. Then the two
// worlds take turns in blocks, so a slower stretch of the machine falls on both.
constexpr int kWarmUpSteps = 30;
constexpr int kBlocks = 6;
constexpr int kBlockSteps = 50;

void copyWorld(const b2World& from, b2World& to) {
  to.SetAllowSleeping(from.GetAllowSleeping());
  to.SetWarmStarting(from.GetWarmStarting());
  to.SetContinuousPhysics(from.GetContinuousPhysics());
  to.SetSubStepping(from.GetSubStepping());
  for (const b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
    b2BodyDef def;
    def.type = b->GetType();
    def.position = b->GetPosition();
    def.angle = b->GetAngle();
    def.linearVelocity = b->GetLinearVelocity();
    def.angularVelocity = b->GetAngularVelocity();
    def.linearDamping = b->GetLinearDamping();
    def.angularDamping = b->GetAngularDamping();
    def.gravityScale = b->GetGravityScale();
    def.fixedRotation = b->IsFixedRotation();
    def.bullet = b->IsBullet();
    def.awake = b->IsAwake();
    def.enabled = b->IsEnabled();
    def.allowSleep = b->IsSleepingAllowed();
    b2Body* c = to.CreateBody(&def);
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.density = f->GetDensity();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.isSensor = f->IsSensor();
      fd.filter = f->GetFilterData();
      c->CreateFixture(&fd);
    }
    b2MassData mass;
    b->GetMassData(&mass);
    if (def.type == b2_dynamicBody) c->SetMassData(&mass);
  }
}

double timeSteps(int n, float dt, auto step) {
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < n; ++i) step(dt);
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / n;
}

void BM_Level1PhysicsAgainstBareBox2D(benchmark::State& state) {
  eg::resetSharedState();   // every stretch from the same start
  eg::GameConfig cfg;
  cfg.seed = 3;
  cfg.dataDir = fs::temp_directory_path() / ("eg-level-physics-bench-" + std::to_string(::getpid()));
  {
    eg::Game game(cfg);
    if (!game.loadScene("Level_1")) { state.SkipWithError("Level_1 does not load"); return; }
    eg::installAutopilot(game);
    game.frames(int(state.range(0)) * 60);
    eg::PhysicsWorld& world = game.scene().physics();
    const b2World& engine = world.impl().world;
    b2World bare(engine.GetGravity());
    copyWorld(engine, bare);
    const float dt = game.settings().physicsStep;
    double engineUs = 0, bareUs = 0;
    auto bareStep = [&](float t) { bare.Step(t, eg::kVelocityIterations, eg::kPositionIterations); };
    auto engineStep = [&](float t) { world.step(t); };
    for (auto _ : state) {
      timeSteps(kWarmUpSteps, dt, bareStep);
      timeSteps(kWarmUpSteps, dt, engineStep);
      for (int i = 0; i < kBlocks; ++i) {
        bareUs += timeSteps(kBlockSteps, dt, bareStep) / kBlocks;
        engineUs += timeSteps(kBlockSteps, dt, engineStep) / kBlocks;
      }
    }
    auto awake = [](const b2World& w) {
      int n = 0;
      for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext()) n += b->IsAwake() && b->IsEnabled() && b->GetType() != b2_staticBody;
      return double(n);
    };
    state.counters["bodies"] = double(engine.GetBodyCount());
    state.counters["awake_engine"] = awake(engine);
    state.counters["awake_bare"] = awake(bare);
    state.counters["contacts_engine"] = double(engine.GetContactCount());
    state.counters["contacts_bare"] = double(bare.GetContactCount());
    state.counters["engine_us"] = engineUs;
    state.counters["bare_us"] = bareUs;
    state.counters["ratio"] = bareUs > 0 ? engineUs / bareUs : 0;
  }
  fs::remove_all(cfg.dataDir);
}
// Seconds of play before the measured steps: the start, and the busy street.
BENCHMARK(BM_Level1PhysicsAgainstBareBox2D)->Arg(2)->Arg(12)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
