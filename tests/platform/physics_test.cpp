// Physics: events over steps, moves, constraints, queries, shapes, layers and run-time changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include <box2d/box2d.h>

#include "physics_test_game.h"
#include "platform/physics/physics_impl.h"
#include "platform/base/log.h"
#include "platform/render/render.h"

namespace eg::test {
namespace {

// Notes the step of each event so "continue" can be checked against the steps in between.
class StepRecorder : public Behaviour {
 public:
  struct Note { std::string what; uint64_t frame; };
  std::vector<Note> notes;
  void onOverlapBegin(GameObject& o) override { note("begin:" + o.name()); }
  void onOverlapContinue(GameObject& o) override { note("continue:" + o.name()); }
  void onOverlapEnd(GameObject& o) override { note("end:" + o.name()); }
  void onContactBegin(GameObject& o) override { note("begin:" + o.name()); }
  void onContactContinue(GameObject& o) override { note("continue:" + o.name()); }
  void onContactEnd(GameObject& o) override { note("end:" + o.name()); }

 private:
  void note(std::string s) { notes.push_back({std::move(s), game().time().frameCount()}); }
};

// Asks two moves in one step and notes what it reads meanwhile.
class MoveTwice : public Behaviour {
 public:
  Vec2 first, last;
  bool armed = false;
  Vec2 readBefore, readAfter;
  void everyPhysicsStep() override {
    if (!armed) return;
    armed = false;
    auto* rb = object().getComponent<Rigidbody>();
    readBefore = rb->position();
    rb->movePosition(first);
    rb->movePosition(last);
    readAfter = rb->position();
  }
};

void expectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

std::vector<std::string> names(const std::vector<Collider*>& cs) {
  std::vector<std::string> out;
  for (auto* c : cs) out.push_back(c->object().name());
  return out;
}

// ---------------------------------------------------------------- events over steps

struct PassCase { const char* name; bool trigger; };
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }
class PhysicsEvents : public ::testing::TestWithParam<PassCase> {};

// A body runs into a zone (or wall) and back out: one begin, a continue in every step in
// between, one end, the same on both sides.
TEST_P(PhysicsEvents, BeginContinueEndOnBothSides) {
  PhysicsGame g;
  g.game->registry().add<StepRecorder>("StepRecorder");
  GameObject& mover = g.object("Mover", {-3, 0});
  g.box(mover, {1, 1}, GetParam().trigger);
  Rigidbody& rb = g.body(mover, BodyType::Dynamic, 0);
  auto& mine = g.add<StepRecorder>(mover, "StepRecorder");
  GameObject& zone = g.object("Zone", {0, 0});
  g.box(zone, {1, 1});
  auto& theirs = g.add<StepRecorder>(zone, "StepRecorder");

  rb.setVelocity({5, 0});
  g.frames(30);
  rb.setVelocity({-5, 0});
  g.frames(40);

  for (auto* rec : {&mine, &theirs}) {
    const std::string other = rec == &mine ? "Zone" : "Mover";
    ASSERT_GE(rec->notes.size(), 3u);
    EXPECT_EQ(rec->notes.front().what, "begin:" + other);
    EXPECT_EQ(rec->notes.back().what, "end:" + other);
    uint64_t begun = rec->notes.front().frame, ended = rec->notes.back().frame;
    // Continue in every step after the begin step until the end step, nothing else.
    ASSERT_EQ(rec->notes.size(), size_t(ended - begun + 1));
    for (size_t i = 1; i + 1 < rec->notes.size(); ++i) {
      EXPECT_EQ(rec->notes[i].what, "continue:" + other);
      EXPECT_EQ(rec->notes[i].frame, begun + i);
    }
  }
  EXPECT_EQ(mine.notes.size(), theirs.notes.size());
  EXPECT_EQ(mine.notes.front().frame, theirs.notes.front().frame);
}

TEST_P(PhysicsEvents, KindOfEventFollowsTheTriggerFlag) {
  PhysicsGame g;
  GameObject& mover = g.object("Mover", {-1.5f, 0});
  g.box(mover, {1, 1}, GetParam().trigger);
  g.body(mover, BodyType::Dynamic, 0).setVelocity({5, 0});
  auto& rec = g.recorder(mover);
  g.box(g.object("Zone", {0, 0}), {1, 1});
  g.frames(10);
  EXPECT_EQ(rec.count(rec.overlaps, "begin:Zone"), GetParam().trigger ? 1 : 0);
  EXPECT_EQ(rec.count(rec.contacts, "begin:Zone"), GetParam().trigger ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PhysicsEvents,
                         ::testing::Values(PassCase{"Trigger", true}, PassCase{"Solid", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Hears going on touching under its own name into a shared log; may switch its object off.
class ContinueListener : public Behaviour {
 public:
  std::string name;
  std::vector<std::string>* log = nullptr;
  bool switchOff = false;
  void onOverlapContinue(GameObject&) override {
    log->push_back(name);
    if (switchOff) object().setActive(false);
  }
};

// Going on touching reaches an object's listeners in component order, past parts that do not
// listen: one added while touching joins from the next step, a disabled one is passed over, and
// once one switches the object off the rest hear nothing.
TEST(PhysicsEventsContinue, ReachesTheListenersInComponentOrder) {
  PhysicsGame g;
  g.game->registry().add<ContinueListener>("ContinueListener");
  std::vector<std::string> log;
  GameObject& mover = g.object("Mover", {0, 0});
  g.box(mover, {1, 1}, true);
  g.body(mover, BodyType::Dynamic, 0);
  GameObject& zone = g.object("Zone", {0, 0});
  g.box(zone, {2, 2});
  auto listener = [&](const char* name) -> ContinueListener& {
    auto& l = g.add<ContinueListener>(zone, "ContinueListener");
    l.name = name;
    l.log = &log;
    return l;
  };
  ContinueListener& a = listener("a");
  g.add<HookRecorder>(zone, "HookRecorder");
  ContinueListener& b = listener("b");
  auto step = [&] {
    log.clear();
    g.frames(1);
    return log;
  };
  g.frames(2);   // begun, going on
  EXPECT_EQ(step(), (std::vector<std::string>{"a", "b"}));
  listener("c");
  EXPECT_EQ(step(), (std::vector<std::string>{"a", "b", "c"}));
  b.enabled = false;
  EXPECT_EQ(step(), (std::vector<std::string>{"a", "c"}));
  a.switchOff = true;
  EXPECT_EQ(step(), (std::vector<std::string>{"a"}));
  EXPECT_EQ(step(), (std::vector<std::string>{}));
}

// Box2D pairs nothing without a dynamic body; a kinematic body of triggers must still meet
// static and kinematic colliders, and stay kinematic (no gravity, no forces).
TEST(PhysicsKinematic, TriggerOnlyBodyMeetsStaticAndKinematicColliders) {
  for (BodyType partner : {BodyType::Static, BodyType::Kinematic}) {
    PhysicsGame g;
    GameObject& beam = g.object("Beam", {-3, 0});
    g.box(beam, {1, 1}, true);
    Rigidbody& rb = g.body(beam, BodyType::Kinematic);
    auto& mine = g.recorder(beam);
    GameObject& post = g.object("Post", {0, 0});
    g.box(post, {1, 1});
    if (partner == BodyType::Kinematic) g.body(post, BodyType::Kinematic);
    auto& theirs = g.recorder(post);
    rb.setVelocity({5, 0});
    rb.addForce({0, 100});
    g.frames(25);
    EXPECT_EQ(mine.count(mine.overlaps, "begin:Post"), 1) << int(partner);
    EXPECT_EQ(theirs.count(theirs.overlaps, "begin:Beam"), 1) << int(partner);
    EXPECT_NEAR(beam.position().y, 0, 1e-4f);
    EXPECT_NEAR(beam.position().x, -0.5f, 1e-3f);
  }
}

// A trigger on a child of a body: the child's behaviours and the body owner's both hear it, and
// the other side hears of the child.
TEST(PhysicsEventsChild, ChildColliderReportsToItsObjectAndTheBodyOwner) {
  PhysicsGame g;
  GameObject& ship = g.object("Ship", {-4, 0});
  Rigidbody& rb = g.body(ship, BodyType::Dynamic, 0);
  auto& shipRec = g.recorder(ship);
  GameObject& shield = g.object("Shield", {0, 0}, &ship);
  shield.setLocalPosition({1, 0, 0});
  g.box(shield, {0.5f, 0.5f}, true);
  auto& shieldRec = g.recorder(shield);
  GameObject& rock = g.object("Rock", {0, 0});
  g.box(rock, {1, 1});
  auto& rockRec = g.recorder(rock);

  // The child rides on the parent's body at its offset.
  EXPECT_EQ(g.scene->physics().overlapPoint({-3, 0}, LayerMask{}), shield.getComponent<Collider>());
  rb.setVelocity({5, 0});
  g.frames(25);
  EXPECT_EQ(shieldRec.count(shieldRec.overlaps, "begin:Rock"), 1);
  EXPECT_EQ(shipRec.count(shipRec.overlaps, "begin:Rock"), 1);
  EXPECT_EQ(rockRec.count(rockRec.overlaps, "begin:Shield"), 1);
  EXPECT_NEAR(shield.position().x - ship.position().x, 1, 1e-4f);
}

// ---------------------------------------------------------------- move-to-position

TEST(PhysicsMove, LastRequestInAStepWinsAndTheOldPositionIsReadMeanwhile) {
  struct Case { BodyType type; Vec2 first, last; };
  const Case cases[] = {
      {BodyType::Kinematic, {1, 0}, {0.5f, 0.25f}},
      {BodyType::Dynamic, {1, 0}, {0.5f, 0.25f}},
      {BodyType::Kinematic, {-3, 4}, {6, -2}},   // farther than a step may go: a teleport
  };
  for (const Case& c : cases) {
    PhysicsGame g;
    g.game->registry().add<MoveTwice>("MoveTwice");
    GameObject& o = g.object("Mover", {0, 0});
    g.box(o, {1, 1});
    Rigidbody& rb = g.body(o, c.type, 0);
    auto& mover = g.add<MoveTwice>(o, "MoveTwice");
    g.frames(1);
    mover.first = c.first;
    mover.last = c.last;
    mover.armed = true;
    g.frames(1);
    expectNear(mover.readBefore, {0, 0});
    expectNear(mover.readAfter, {0, 0});
    expectNear(rb.position(), c.last);
    expectNear(o.position().xy(), c.last);
    // The move lent its velocity for one step only.
    g.frames(5);
    expectNear(rb.position(), c.last);
    expectNear(rb.velocity(), {0, 0});
  }
}

// ---------------------------------------------------------------- constraints

TEST(PhysicsConstraints, FrozenAxesAndRotationHoldUntilCleared) {
  struct Case {
    const char* name;
    bool x, y, r;
    float (*read)(GameObject&);
  };
  const Case cases[] = {
      {"freeze x", true, false, false, [](GameObject& o) { return o.position().x; }},
      {"freeze y", false, true, false, [](GameObject& o) { return o.position().y; }},
      {"freeze rotation", false, false, true, [](GameObject& o) { return o.angle(); }},
  };
  for (const Case& c : cases) {
    PhysicsGame g;
    GameObject& o = g.object("Crate", {0, 0});
    g.box(o, {1, 1});
    Rigidbody& rb = g.body(o);
    rb.setConstraints(c.x, c.y, c.r);
    auto push = [&] {
      for (int i = 0; i < 10; ++i) {
        rb.addImpulse({1, 0});
        rb.addTorque(50);
        g.frames(1);
      }
    };
    push();
    EXPECT_NEAR(c.read(o), 0, 1e-5f) << c.name;
    // The other axes stay free.
    if (!c.x) { EXPECT_GT(o.position().x, 0.5f) << c.name; }
    if (!c.y) { EXPECT_LT(o.position().y, -0.1f) << c.name; }
    rb.clearConstraints();
    push();
    EXPECT_GT(std::fabs(c.read(o)), 0.05f) << c.name;
  }
}

// ---------------------------------------------------------------- queries

TEST(PhysicsQueries, CircleQueriesHonourMasksAndSkipDisabledOrInactive) {
  PhysicsGame g;
  GameObject& ground = g.object("Ground", {0, 0});
  ground.setLayer(g.layer("Ground"));
  g.box(ground, {2, 2});
  GameObject& player = g.object("Player", {0.5f, 0});
  player.setLayer(g.layer("Player"));
  g.add<CircleCollider>(player, "CircleCollider");
  GameObject& off = g.object("Off", {0, 0});
  off.setLayer(g.layer("Ground"));
  g.box(off, {2, 2});
  off.setActive(false);
  GameObject& disabled = g.object("Disabled", {0, 0});
  disabled.setLayer(g.layer("Ground"));
  g.box(disabled, {2, 2}).setEnabled(false);

  auto bit = [&](const char* l) { return LayerMask{1u << g.layer(l)}; };
  PhysicsWorld& w = g.scene->physics();
  EXPECT_TRUE(w.overlapCircle({0, 0}, 0.1f, bit("Ground")));
  EXPECT_FALSE(w.overlapCircle({0, 0}, 0.1f, bit("Bullet")));
  EXPECT_FALSE(w.overlapCircle({-0.5f, 0}, 0.1f, bit("Player")));
  EXPECT_TRUE(w.overlapCircle({-0.1f, 0}, 0.15f, bit("Player")));

  std::vector<Collider*> hits;
  w.overlapCircleAll({0, 0}, 1, LayerMask{}, hits);
  EXPECT_EQ(names(hits), (std::vector<std::string>{"Ground", "Player"}));
  w.overlapCircleAll({0, 0}, 1, bit("Player"), hits);
  EXPECT_EQ(names(hits), (std::vector<std::string>{"Player"}));

  off.setActive(true);
  w.overlapCircleAll({0, 0}, 1, bit("Ground"), hits);
  EXPECT_EQ(names(hits), (std::vector<std::string>{"Ground", "Off"}));
}

// Circle tests remember which fixtures a mask covers: colliders that come, go or change layer
// between tests are seen at once, with few ground colliders and with more than are remembered.
TEST(PhysicsQueries, CircleQueriesSeeCollidersThatCameWentOrChangedLayer) {
  for (int extra : {0, 80}) {
    PhysicsGame g;
    const int groundLayer = g.layer("Ground");
    const LayerMask ground{1u << groundLayer};
    for (int i = 0; i < extra; ++i) {
      GameObject& o = g.object("Far", {100.0f + float(i), 0});
      o.setLayer(groundLayer);
      g.box(o, {0.5f, 0.5f});
    }
    PhysicsWorld& w = g.scene->physics();
    GameObject& street = g.object("Street", {0, 0});
    street.setLayer(groundLayer);
    BoxCollider& streetBox = g.box(street, {2, 2});
    EXPECT_TRUE(w.overlapCircle({0, 0}, 0.1f, ground)) << extra;
    GameObject& roof = g.object("Roof", {10, 0});
    EXPECT_FALSE(w.overlapCircle({10, 0}, 0.1f, ground)) << extra;
    g.box(roof, {2, 2});
    EXPECT_FALSE(w.overlapCircle({10, 0}, 0.1f, ground)) << "a roof on the default layer " << extra;
    roof.setLayer(groundLayer);
    EXPECT_TRUE(w.overlapCircle({10, 0}, 0.1f, ground)) << "the roof joined the ground " << extra;
    streetBox.setEnabled(false);
    EXPECT_FALSE(w.overlapCircle({0, 0}, 0.1f, ground)) << "the street switched off " << extra;
    streetBox.setEnabled(true);
    EXPECT_TRUE(w.overlapCircle({0, 0}, 0.1f, ground)) << "the street back " << extra;
    roof.setLayer(0);
    EXPECT_FALSE(w.overlapCircle({10, 0}, 0.1f, ground)) << "the roof left the ground " << extra;
    GameObject& crate = g.object("Crate", {20, 0});
    crate.setLayer(groundLayer);
    g.add<Rigidbody>(crate, "Rigidbody").bodyType = BodyType::Static;
    g.box(crate, {2, 2});
    EXPECT_TRUE(w.overlapCircle({20, 0}, 0.1f, ground)) << "a new body " << extra;
    crate.getComponent<Rigidbody>()->setSimulated(false);
    EXPECT_FALSE(w.overlapCircle({20, 0}, 0.1f, ground)) << "a body taken out of the world " << extra;
  }
}

TEST(PhysicsQueries, PointQueryPutsTheTopmostFirst) {
  struct Case { const char* name; int orderA, orderB; bool rendererA, rendererB; const char* top; };
  const Case cases[] = {
      {"higher order wins", 3, 1, true, true, "A"},
      {"higher order wins when created first", 1, 3, true, true, "B"},
      {"equal order: later creation", 2, 2, true, true, "B"},
      {"a drawn object is above an undrawn one", -5, 0, true, false, "A"},
      {"neither drawn: later creation", 0, 0, false, false, "B"},
  };
  for (const Case& c : cases) {
    PhysicsGame g;
    GameObject& a = g.object("A", {0, 0});
    g.box(a, {2, 2});
    GameObject& b = g.object("B", {0.5f, 0});
    g.box(b, {2, 2});
    if (c.rendererA) g.add<SpriteRenderer>(a, "SpriteRenderer").order = c.orderA;
    if (c.rendererB) g.add<SpriteRenderer>(b, "SpriteRenderer").order = c.orderB;
    Collider* top = g.scene->physics().overlapPoint({0.2f, 0}, LayerMask{});
    ASSERT_NE(top, nullptr) << c.name;
    EXPECT_EQ(top->object().name(), c.top) << c.name;
    std::vector<Collider*> all;
    g.scene->physics().overlapPointAll({0.2f, 0}, LayerMask{}, all);
    EXPECT_EQ(all.size(), 2u) << c.name;
    EXPECT_EQ(g.scene->physics().overlapPoint({-0.8f, 0}, LayerMask{})->object().name(), "A") << c.name;
    EXPECT_EQ(g.scene->physics().overlapPoint({0.2f, 0}, LayerMask{1u << g.layer("Bullet")}), nullptr) << c.name;
  }
}

// ---------------------------------------------------------------- shapes

TEST(PhysicsShapes, ShapesFollowSizeOffsetScaleAndAngle) {
  struct Probe { Vec2 p; bool inside; };
  struct Case {
    const char* name;
    void (*make)(PhysicsGame&, GameObject&);
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      {"box scaled by two", [](PhysicsGame& g, GameObject& o) { o.setLocalScale({2, 2}); g.box(o, {1, 1}); },
       {{{0.9f, 0.9f}, true}, {{1.1f, 0}, false}}},
      {"box with offset", [](PhysicsGame& g, GameObject& o) { g.box(o, {1, 1}).offset = {2, 0}; o.getComponent<Collider>()->updateShape(); },
       {{{2, 0}, true}, {{0, 0}, false}}},
      {"turned box", [](PhysicsGame& g, GameObject& o) { o.setAngle(90); g.box(o, {4, 1}); },
       {{{0, 1.5f}, true}, {{1.5f, 0}, false}}},
      {"circle takes the larger scale", [](PhysicsGame& g, GameObject& o) { o.setLocalScale({1, 3}); g.add<CircleCollider>(o, "CircleCollider"); },
       {{{0, 1.4f}, true}, {{1.4f, 0}, true}, {{0, 1.6f}, false}}},
      {"capsule: round ends, straight sides", [](PhysicsGame& g, GameObject& o) {
         auto& c = g.add<CapsuleCollider>(o, "CapsuleCollider"); c.size = {1, 3}; c.updateShape(); },
       {{{0, 1.45f}, true}, {{0.45f, 1.4f}, false}, {{0.45f, 0}, true}, {{0.55f, 0}, false}}},
      {"horizontal capsule", [](PhysicsGame& g, GameObject& o) {
         auto& c = g.add<CapsuleCollider>(o, "CapsuleCollider"); c.size = {3, 1}; c.horizontal = true; c.updateShape(); },
       {{{1.45f, 0}, true}, {{1.4f, 0.45f}, false}, {{0, 0.45f}, true}}},
      {"polygon", [](PhysicsGame& g, GameObject& o) {
         auto& c = g.add<PolygonCollider>(o, "PolygonCollider"); c.points = {0, 0, 2, 0, 0, 2}; c.updateShape(); },
       {{{0.5f, 0.5f}, true}, {{1.5f, 1.5f}, false}, {{-0.1f, 0.5f}, false}}},
  };
  for (const Case& c : cases) {
    PhysicsGame g;
    GameObject& o = g.object("Shape", {0, 0});
    c.make(g, o);
    for (const Probe& p : c.probes)
      EXPECT_EQ(g.scene->physics().overlapPoint(p.p, LayerMask{}) != nullptr, p.inside)
          << c.name << " at " << p.p.x << ", " << p.p.y;
  }
}

TEST(PhysicsShapes, PolygonWithoutEnoughPointsIsReported) {
  PhysicsGame g;
  LogCapture log;
  GameObject& o = g.object("Sliver", {0, 0});
  g.add<PolygonCollider>(o, "PolygonCollider");
  EXPECT_TRUE(log.contains("PolygonCollider on \"Sliver\": points"));
  EXPECT_EQ(g.scene->physics().overlapPoint({0, 0}, LayerMask{}), nullptr);
}

// ---------------------------------------------------------------- layers

TEST(PhysicsLayers, CollisionMatrixDecidesWhoMeets) {
  struct Case { const char* a; const char* b; bool meet; };
  const Case cases[] = {{"Bullet", "Bullet", false}, {"Bullet", "Default", true}, {"Player", "Controls", false},
                        {"Player", "Ground", true}};
  for (const Case& c : cases) {
    PhysicsGame g;
    GameObject& a = g.object("A", {-1.5f, 0});
    a.setLayer(g.layer(c.a));
    g.box(a, {1, 1});
    g.body(a, BodyType::Dynamic, 0).setVelocity({5, 0});
    auto& rec = g.recorder(a);
    GameObject& b = g.object("B", {0, 0});
    b.setLayer(g.layer(c.b));
    g.box(b, {1, 1});
    g.body(b, BodyType::Dynamic, 0);
    g.frames(15);
    EXPECT_EQ(rec.count(rec.contacts, "begin:B"), c.meet ? 1 : 0) << c.a << " / " << c.b;
    // Passing through puts A beyond B; meeting stops it short.
    EXPECT_EQ(a.position().x > 0, !c.meet) << c.a << " / " << c.b;
  }
}

// A layer given after the colliders exist, to one still or both moving, decides the next steps.
TEST(PhysicsLayers, ALayerChangedLaterDecidesFromTheNextStep) {
  for (bool both : {false, true}) {
    PhysicsGame g;
    GameObject& a = g.object("A", {-1.5f, 0});
    g.box(a, {1, 1});
    g.body(a, BodyType::Dynamic, 0).setVelocity({5, 0});
    GameObject& b = g.object("B", {0, 0});
    g.box(b, {1, 1});
    g.body(b, BodyType::Dynamic, 0);
    g.frames(1);
    b.setLayer(g.layer("Bullet"));
    if (both) a.setLayer(g.layer("Bullet"));
    g.frames(15);
    // Bullets pass through bullets only.
    EXPECT_EQ(a.position().x > 0, both) << both;
  }
}

// ---------------------------------------------------------------- changes inside callbacks

TEST(PhysicsCallbacks, ChangesAskedInsideACallbackWaitAndStopFurtherEvents) {
  struct Case {
    const char* name;
    void (*react)(EventRecorder& self, GameObject& other);
    std::vector<std::string> target, bullet;   // the first events each side hears
    bool exact;                                // and nothing after them
  };
  const Case cases[] = {
      {"destroy itself", [](EventRecorder& s, GameObject&) { s.scene().destroy(s.object()); },
       {"begin:Bullet"}, {"begin:Target"}, true},
      {"deactivate itself", [](EventRecorder& s, GameObject&) { s.object().setActive(false); },
       {"begin:Bullet"}, {"begin:Target", "end:Target"}, true},
      {"disable its collider", [](EventRecorder& s, GameObject&) { s.object().getComponent<Collider>()->setEnabled(false); },
       {"begin:Bullet", "end:Bullet"}, {"begin:Target", "end:Target"}, true},
      // Box2D drops the contact when the type changes and finds it again: it simply goes on.
      {"turn its body static", [](EventRecorder& s, GameObject&) { s.object().getComponent<Rigidbody>()->setType(BodyType::Static); },
       {"begin:Bullet", "continue:Bullet", "continue:Bullet"}, {"begin:Target", "continue:Target", "continue:Target"}, false},
  };
  for (const Case& c : cases) {
    PhysicsGame g;
    std::vector<std::string> bulletLog, targetLog;
    GameObject& bullet = g.object("Bullet", {-1, 0});
    g.box(bullet, {0.5f, 0.5f}, true);
    g.body(bullet, BodyType::Dynamic, 0).setVelocity({5, 0});
    g.recorder(bullet).mirror = &bulletLog;
    GameObject& target = g.object("Target", {0, 0});
    g.box(target, {1, 1});
    g.body(target, BodyType::Kinematic);
    auto& targetRec = g.recorder(target);
    targetRec.mirror = &targetLog;
    bool lockedInside = false;
    targetRec.onBegin = [&](EventRecorder& s, GameObject& o) {
      lockedInside = s.scene().physics().isLocked();
      c.react(s, o);
    };
    g.frames(10);
    EXPECT_TRUE(lockedInside) << c.name;
    auto head = [](const std::vector<std::string>& v, size_t n) {
      return std::vector<std::string>(v.begin(), v.begin() + ptrdiff_t(std::min(n, v.size())));
    };
    EXPECT_EQ(head(targetLog, c.target.size()), c.target) << c.name;
    EXPECT_EQ(head(bulletLog, c.bullet.size()), c.bullet) << c.name;
    if (c.exact) {
      EXPECT_EQ(targetLog.size(), c.target.size()) << c.name;
      EXPECT_EQ(bulletLog.size(), c.bullet.size()) << c.name;
      // Gone, switched off or disabled: out of the queries once the step is over.
      EXPECT_EQ(g.scene->physics().overlapPoint({0.4f, 0.4f}, LayerMask{}), nullptr) << c.name;
    }
  }
}

// Destroying the other side inside its callback: the destroyed one hears nothing more.
TEST(PhysicsCallbacks, DestroyingTheOtherSideStopsItsEvents) {
  PhysicsGame g;
  std::vector<std::string> bulletLog;
  GameObject& bullet = g.object("Bullet", {-1, 0});
  g.box(bullet, {0.5f, 0.5f}, true);
  g.body(bullet, BodyType::Dynamic, 0).setVelocity({5, 0});
  g.recorder(bullet).mirror = &bulletLog;
  GameObject& target = g.object("Target", {0, 0});
  g.box(target, {1, 1});
  auto& rec = g.recorder(target);
  rec.onBegin = [](EventRecorder& s, GameObject& o) { s.scene().destroy(o); };
  g.frames(10);
  EXPECT_EQ(g.scene->findIncludingInactive("Bullet"), nullptr);
  EXPECT_EQ(rec.overlaps, (std::vector<std::string>{"begin:Bullet"}));
  // It heard its begin only if its side came first.
  EXPECT_LE(bulletLog.size(), 1u);
}

// A bullet destroyed while it touches: the other side hears no end and nothing breaks when
// Box2D reports the lost contact from inside the body's destruction.
TEST(PhysicsCallbacks, DestroyedWhileTouchingEndsSilently) {
  PhysicsGame g;
  GameObject& bullet = g.object("Bullet", {0, 0});
  g.box(bullet, {0.5f, 0.5f}, true);
  g.body(bullet, BodyType::Dynamic, 0);
  GameObject& zone = g.object("Zone", {0, 0});
  g.box(zone, {2, 2});
  auto& rec = g.recorder(zone);
  g.frames(3);
  EXPECT_EQ(rec.overlaps, (std::vector<std::string>{"begin:Bullet", "continue:Bullet", "continue:Bullet"}));
  // Removal waits for the end of the frame; the step before it still sees the bullet.
  g.scene->destroy(bullet);
  g.frames(3);
  EXPECT_EQ(rec.overlaps, (std::vector<std::string>{"begin:Bullet", "continue:Bullet", "continue:Bullet", "continue:Bullet"}));
}

// ---------------------------------------------------------------- bodies and objects

TEST(PhysicsSync, BodiesFollowMovedObjectsAndObjectsFollowBodies) {
  PhysicsGame g;
  PhysicsWorld& w = g.scene->physics();
  // A collider without a body anywhere gets a static one that follows its object.
  GameObject& sign = g.object("Sign", {0, 0});
  g.box(sign, {1, 1});
  sign.setPosition(Vec2{5, 0});
  EXPECT_EQ(w.overlapPoint({0, 0}, LayerMask{}), nullptr);
  EXPECT_NE(w.overlapPoint({5, 0}, LayerMask{}), nullptr);
  // Under a moved parent without a body.
  GameObject& holder = g.object("Holder", {0, 3});
  GameObject& kid = g.object("Kid", {0, 3}, &holder);
  g.box(kid, {1, 1});
  holder.setPosition(Vec2{-4, 3});
  EXPECT_EQ(w.overlapPoint({-4, 3}, LayerMask{}), kid.getComponent<Collider>());

  // A falling body writes its pose back, keeps its depth and bumps no stamp.
  GameObject& crate = g.object("Crate", {0, -2});
  crate.setLocalPosition({0, -2, 3});
  g.box(crate, {1, 1});
  Rigidbody& rb = g.body(crate);
  uint32_t stamp = crate.transformStamp();
  g.frames(10);
  EXPECT_LT(crate.position().y, -2.1f);
  EXPECT_EQ(crate.position().z, 3);
  EXPECT_EQ(crate.transformStamp(), stamp);
  expectNear(rb.position(), crate.position().xy());
  // Moved by game code: the body is teleported before the next step, velocity kept.
  Vec2 v = rb.velocity();
  crate.setPosition(Vec2{7, 2});
  g.frames(1);
  EXPECT_NEAR(crate.position().x, 7, 1e-3f);
  EXPECT_NEAR(crate.position().y, 2 + (v.y - 0.2f) * 0.02f, 0.01f);
}

TEST(PhysicsSync, BodyTypeSimulationAndActivationChangeAtRunTime) {
  PhysicsGame g;
  PhysicsWorld& w = g.scene->physics();
  GameObject& o = g.object("Crate", {0, 0});
  g.box(o, {1, 1});
  Rigidbody& rb = g.body(o);
  auto fallsDuring = [&](int n) {
    float y = o.position().y;
    g.frames(n);
    return o.position().y < y - 0.01f;
  };
  EXPECT_TRUE(fallsDuring(5));
  rb.setType(BodyType::Static);
  EXPECT_FALSE(fallsDuring(5));
  rb.setType(BodyType::Dynamic);
  EXPECT_TRUE(fallsDuring(5));

  rb.setSimulated(false);
  EXPECT_FALSE(fallsDuring(5));
  EXPECT_EQ(w.overlapPoint(o.position().xy(), LayerMask{}), nullptr);
  rb.setSimulated(true);
  EXPECT_NE(w.overlapPoint(o.position().xy(), LayerMask{}), nullptr);
  EXPECT_TRUE(fallsDuring(5));

  o.setActive(false);
  EXPECT_EQ(w.overlapPoint(o.position().xy(), LayerMask{}), nullptr);
  EXPECT_FALSE(fallsDuring(5));
  o.setActive(true);
  EXPECT_NE(w.overlapPoint(o.position().xy(), LayerMask{}), nullptr);
  EXPECT_TRUE(fallsDuring(5));
}

TEST(PhysicsSync, ColliderMovesOntoARigidbodyAddedLater) {
  PhysicsGame g;
  GameObject& o = g.object("Late", {0, 0});
  g.box(o, {1, 1});
  GameObject& kid = g.object("Kid", {2, 0}, &o);
  g.box(kid, {1, 1});
  g.body(o);
  g.frames(10);
  EXPECT_LT(o.position().y, -0.1f);
  EXPECT_EQ(g.scene->physics().overlapPoint(o.position().xy(), LayerMask{}), o.getComponent<Collider>());
  EXPECT_EQ(g.scene->physics().overlapPoint(kid.position().xy(), LayerMask{}), kid.getComponent<Collider>());
  EXPECT_EQ(kid.getComponent<Collider>()->attachedRigidbody(), o.getComponent<Rigidbody>());
}

TEST(PhysicsSync, ReparentedColliderRidesOnItsNewBody) {
  PhysicsGame g;
  GameObject& cart = g.object("Cart", {0, 0});
  g.box(cart, {1, 1});
  Rigidbody& rb = g.body(cart, BodyType::Kinematic);
  GameObject& box = g.object("Box", {2, 0});
  g.box(box, {0.5f, 0.5f});
  box.setParent(&cart);
  rb.setVelocity({0, 5});
  g.frames(10);
  EXPECT_NEAR(box.position().y, 1, 1e-3f);
  EXPECT_EQ(g.scene->physics().overlapPoint({2, 1}, LayerMask{}), box.getComponent<Collider>());
  EXPECT_EQ(g.scene->physics().overlapPoint({2, 0}, LayerMask{}), nullptr);
}


// ---------------------------------------------------------------- sleeping bodies

// A hovering UFO switches its light on over a hero who stands still: both bodies sleep, yet the
// light must meet him, as it must from a parent that moves.
TEST(PhysicsSleep, AColliderSwitchedOnMeetsASleepingBody) {
  for (bool parentMoves : {false, true}) {
    PhysicsGame g;
    GameObject& hero = g.object("Hero", {0, 0});
    g.body(hero, BodyType::Dynamic, 0);
    g.box(hero, {1, 1.7f});
    auto& heroRec = g.recorder(hero);
    GameObject& ufo = g.object("UFO", {0, 4});
    Rigidbody& ufoBody = g.body(ufo, BodyType::Dynamic, 0);
    g.box(ufo, {2, 0.6f}, true);
    GameObject& light = g.object("Light", {0, 0}, &ufo);
    light.setLocalPosition({0, -3.5f, 0});
    g.box(light, {1.5f, 3}, true);
    light.setActive(false);
    g.frames(100);   // two seconds of stillness: both bodies fall asleep
    if (parentMoves) ufoBody.setVelocity({0.2f, 0});
    light.setActive(true);
    g.frames(3);
    EXPECT_EQ(heroRec.count(heroRec.overlaps, "begin:Light"), 1) << (parentMoves ? "moving" : "hovering");
  }
}

}  // namespace
}  // namespace eg::test

namespace eg::test {
namespace {

// Queries bring only the moved objects up to date; one moved and destroyed before any step
// must leave nothing behind in that list.
TEST(PhysicsSync, MovedThenDestroyedObjectsAreForgottenByQueries) {
  PhysicsGame g;
  PhysicsWorld& w = g.scene->physics();
  GameObject& gone = g.object("Gone", {0, 0});
  g.box(gone, {1, 1});
  GameObject& kept = g.object("Kept", {6, 0});
  g.box(kept, {1, 1});
  g.frames(1);
  gone.setPosition(Vec2{1, 1});
  kept.setPosition(Vec2{6, 1});
  g.scene->destroy(gone);
  g.game->frame(0);   // removes it, no physics step
  kept.setPosition(Vec2{6, 2});
  EXPECT_EQ(w.overlapPoint({1, 1}, LayerMask{}), nullptr);
  EXPECT_EQ(w.overlapPoint({6, 2}, LayerMask{}), kept.getComponent<Collider>());
  EXPECT_EQ(w.overlapPoint({6, 1}, LayerMask{}), nullptr);
}

}  // namespace
}  // namespace eg::test
namespace eg {
namespace {

// Box2D ignores changes while it steps; in a release build that must still be said, once.
class LockedWorldProbe : public b2ContactListener {
 public:
  void BeginContact(b2Contact* c) override {
    assertUnlocked(*c->GetFixtureA()->GetBody()->GetWorld(), "creating a collider");
    assertUnlocked(*c->GetFixtureA()->GetBody()->GetWorld(), "creating a collider");
  }
};

#ifdef NDEBUG
TEST(PhysicsLockGuard, AChangeInsideTheStepIsReportedOnceInReleaseBuilds) {
  LogCapture log;
  b2World world(b2Vec2(0, -10));
  LockedWorldProbe probe;
  world.SetContactListener(&probe);
  b2PolygonShape box;
  box.SetAsBox(1, 1);
  for (int i = 0; i < 2; ++i) {
    b2BodyDef def;
    def.type = i ? b2_dynamicBody : b2_staticBody;
    def.position.Set(0, float(i) * 1.5f);
    world.CreateBody(&def)->CreateFixture(&box, 1);
  }
  for (int i = 0; i < 5; ++i) world.Step(0.02f, 8, 3);
  EXPECT_EQ(log.count("physics: creating a collider was called inside the physics step"), 1);
}
#endif

}  // namespace
}  // namespace eg
