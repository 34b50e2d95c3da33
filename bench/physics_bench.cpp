// The engine's physics step against a bare Box2D step of the same world: 300 dynamic bodies
// falling into a box through 100 trigger zones, every event delivered to a behaviour.
// Both run the same fixed number of steps from the same start, so they see the same pile.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "app/game_registry.h"

namespace {
// The comma operator discards the call's result so that a bool can hold the initializer; the call
// itself therefore runs during static initialization, ahead of the benchmarks.
const bool kGameBehaviours = (eg::useGameBehaviours(), true);
}  // namespace

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// Replaces the global operator new for the whole program, so allocations made through it are
// counted, while memory taken straight from malloc is not. A request for 0 bytes becomes 1 because
// malloc(0) may return null, which would be mistaken for running out of memory.
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Both forms must release with free, since the replaced operator new takes its memory from malloc.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kBodies = 300;
constexpr int kTriggers = 100;
constexpr int kWarmSteps = 50;
// Serves as both the fixed iteration count and the divisor of allocs_per_step, so the two have to
// stay the same number.
constexpr int kSteps = 400;
constexpr float kStep = 0.02f;
constexpr float kBox = 0.4f, kRadius = 0.2f, kZone = 0.6f;

// Rows of 15, spaced 0.5 apart, so shapes 0.4 wide start with a gap of 0.1. Body 299 is column 14,
// row 19, at (3.5, 6.5).
eg::Vec2 bodyAt(int i) { return {-3.5f + 0.5f * float(i % 15), -3.0f + 0.5f * float(i / 15)}; }
// A 10 by 10 grid: zone 99 sits at (4.5, 3.6), inside the walls, whose inner faces are at x = -6
// and 6.
eg::Vec2 zoneAt(int i) { return {-4.5f + 1.0f * float(i % 10), -4.5f + 0.9f * float(i / 10)}; }
struct Wall { eg::Vec2 pos, size; };
const Wall kWalls[] = {{{0, -5.5f}, {14, 1}}, {{-6.5f, 3}, {1, 18}}, {{6.5f, 3}, {1, 18}}};

class Counter : public eg::Behaviour {
 public:
  long events = 0;
  void onOverlapBegin(eg::GameObject&) override { ++events; }
  void onOverlapContinue(eg::GameObject&) override { ++events; }
  void onOverlapEnd(eg::GameObject&) override { ++events; }
  void onContactBegin(eg::GameObject&) override { ++events; }
  void onContactContinue(eg::GameObject&) override { ++events; }
  void onContactEnd(eg::GameObject&) override { ++events; }
};

void BM_EngineStep(benchmark::State& state) {
  auto data = std::filesystem::temp_directory_path() / ("eg-physics-bench-" + std::to_string(::getpid()));
  long events = 0, allocations = 0;
  {
    eg::GameConfig cfg;
    cfg.dataDir = data;
    eg::Game game(cfg);
    game.registry().add<Counter>("Counter");
    eg::Scene& scene = game.emptyScene();
    scene.physics().setGravity({0, -9.81f});
    for (const Wall& w : kWalls) {
      eg::GameObject& o = scene.createObject("Wall");
      o.setPosition(eg::Vec2(w.pos));
      static_cast<eg::BoxCollider*>(o.addComponent("BoxCollider"))->size = w.size;
      // The size is written directly to the field, so the shape is updated afterwards.
      o.getComponent<eg::Collider>()->updateShape();
    }
    std::vector<Counter*> counters;
    for (int i = 0; i < kTriggers; ++i) {
      eg::GameObject& o = scene.createObject("Zone");
      o.setPosition(zoneAt(i));
      auto* c = static_cast<eg::BoxCollider*>(o.addComponent("BoxCollider"));
      c->size = {kZone, kZone};
      c->setTrigger(true);
      c->updateShape();
      counters.push_back(static_cast<Counter*>(o.addComponent("Counter")));
    }
    for (int i = 0; i < kBodies; ++i) {
      eg::GameObject& o = scene.createObject("Body");
      o.setPosition(bodyAt(i));
      if (i % 2) {
        static_cast<eg::CircleCollider*>(o.addComponent("CircleCollider"))->radius = kRadius;
      } else {
        static_cast<eg::BoxCollider*>(o.addComponent("BoxCollider"))->size = {kBox, kBox};
      }
      o.getComponent<eg::Collider>()->updateShape();
      o.addComponent("Rigidbody");
      counters.push_back(static_cast<Counter*>(o.addComponent("Counter")));
    }
    for (int i = 0; i < kWarmSteps; ++i) scene.physics().step(kStep);
    // Read after the warm-up, so setup and the first 50 steps stay out of the allocation figure.
    long before = g_allocations.load();
    for (auto _ : state) scene.physics().step(kStep);
    allocations = g_allocations.load() - before;
    // The counters are never reset, so this total covers the warm-up steps as well as the timed
    // ones. It must be summed while the game still owns the behaviours.
    for (auto* c : counters) events += c->events;
  }
  // The game's scope has closed by now, so its data folder is removed only after its destructor
  // has run.
  std::filesystem::remove_all(data);
  state.counters["events"] = double(events);
  state.counters["allocs_per_step"] = double(allocations) / double(kSteps);
}
BENCHMARK(BM_EngineStep)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

// The same bodies, shapes, masses and sensors straight in Box2D, with no listener.
void BM_BareBox2DStep(benchmark::State& state) {
  b2World world({0, -9.81f});
  auto staticBox = [&](eg::Vec2 pos, eg::Vec2 size, bool sensor) {
    b2BodyDef def;
    def.position = {pos.x, pos.y};
    b2Body* b = world.CreateBody(&def);
    b2PolygonShape box;
    // SetAsBox takes half extents: the 14 by 1 floor is passed as 7 and 0.5.
    box.SetAsBox(size.x / 2, size.y / 2);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.isSensor = sensor;
    fd.friction = 0.4f;
    b->CreateFixture(&fd);
  };
  for (const Wall& w : kWalls) staticBox(w.pos, w.size, false);
  for (int i = 0; i < kTriggers; ++i) staticBox(zoneAt(i), {kZone, kZone}, true);
  for (int i = 0; i < kBodies; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = {bodyAt(i).x, bodyAt(i).y};
    b2Body* b = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = kRadius;
    b2PolygonShape box;
    box.SetAsBox(kBox / 2, kBox / 2);
    b2FixtureDef fd;
    // Odd indices are circles and even ones boxes, matching the engine's scene. CreateFixture
    // clones the shape, so these locals may go out of scope.
    fd.shape = i % 2 ? static_cast<const b2Shape*>(&circle) : &box;
    // Density is mass over area: 1 / 0.16 = 6.25 for the box, about 7.96 for the circle.
    fd.density = i % 2 ? 1 / (b2_pi * kRadius * kRadius) : 1 / (kBox * kBox);   // mass 1
    fd.friction = 0.4f;
    b->CreateFixture(&fd);
    b->SetAngularDamping(0.05f);
  }
  for (int i = 0; i < kWarmSteps; ++i) world.Step(kStep, 8, 3);
  for (auto _ : state) world.Step(kStep, 8, 3);
  // A snapshot after the last step; Box2D also counts pairs whose bounding boxes overlap without
  // the shapes touching.
  state.counters["contacts"] = double(world.GetContactCount());
}
BENCHMARK(BM_BareBox2DStep)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
