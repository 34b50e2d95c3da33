#pragma once
// Private to the physics service: how components map onto Box2D bodies and fixtures.
//
// A Rigidbody owns one b2Body. A collider puts its fixtures on the body of the nearest
// Rigidbody at or above its object; with none, it owns a static body that follows its object.
// Fixture user data is the Collider*; fixtures are always destroyed before their collider.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/physics/physics.h"

namespace eg {

// Box2D's solver iterations for every step.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

// A collider's placement on its body: its object's pose in the body's frame, and world scale.
struct ShapePlacement {
  Vec2 pos;
  float angle = 0;   // radians
  Vec2 scale{1, 1};
  bool operator==(const ShapePlacement&) const = default;
};

struct Rigidbody::Impl {
  Rigidbody* self = nullptr;
  PhysicsWorld::Impl* world = nullptr;
  b2Body* body = nullptr;
  uint32_t stamp = 0;
  int listIndex = -1;
  std::vector<Collider::Impl*> attached;

  bool hasTarget = false, hasRotTarget = false;
  Vec2 target;
  float rotTarget = 0;   // radians
  bool restoreVel = false, restoreAngVel = false;
  b2Vec2 savedVel{0, 0};
  float savedAngVel = 0;
  b2Vec2 lockPos{0, 0};   // frozen coordinates for this step
  bool awakeWritten = true;   // awake when its pose was last written back

  // The component's fields as last given to Box2D: a refresh changes only what differs.
  struct Applied {
    BodyType type = BodyType::Dynamic;
    float gravityScale = 1, linearDrag = 0, angularDrag = 0;
    bool simulated = true, freezeRotation = false, continuous = false, active = false;
    bool operator==(const Applied&) const = default;
  } applied;
  Applied wanted() const;
  void checkFields() { if (!(wanted() == applied)) refresh(); }

  void ensureBody();
  void destroyBody();
  void refresh();            // enabled, type, damping... from the component's fields
  void applyMass();
  b2BodyType effectiveType() const;
  bool emulatedKinematic() const;
  void attachedChanged();    // fixtures came or went: mass and type may change
};

struct Collider::Impl {
  Collider* self = nullptr;
  uint64_t order = 0;           // creation order: the older of a touching pair hears first
  PhysicsWorld::Impl* world = nullptr;
  b2Body* body = nullptr;       // where the fixtures live
  Rigidbody* rb = nullptr;      // attached rigidbody, if any
  bool ownsBody = false;        // static body of its own
  b2Fixture* fixtures[3] = {};
  int fixtureCount = 0;
  bool sensor = false;          // what the fixtures were built as
  uint32_t stamp = 0;
  int layer = -1;
  int listIndex = -1;
  bool shapeDirty = false;
  ShapePlacement placed;

  void attach();                // to the nearest rigidbody's body, or a static body of its own
  void detach();                // fixtures gone, off the body
  void refresh();               // fixtures exist exactly when enabled and active
  void createFixtures();
  void destroyFixtures();
  void reshape();               // placement or size changed: update shapes in place
  ShapePlacement placement() const;
  b2Filter filter() const;
  void bodyGone();              // its rigidbody's body was destroyed
};

// Collider pairs that touch, counted over their fixtures. Begin and end are noted by the
// listener during the Box2D step and delivered after it.
struct ContactPair {
  Collider* a = nullptr;
  Collider* b = nullptr;
  int count = 0;
  bool trigger = false;
  bool began = false;     // first touch in this step: begin, no continue
  bool ended = false;     // last touch gone: end
  bool flash = false;     // began and ended before delivery
  bool dropped = false;   // a side was destroyed: forget without events
  uint32_t silentEpoch = 0;   // nobody hears it going on while GameObject::touchEpoch() is this
};

class PairTable {
 public:
  // Finds the live pair of two colliders, or adds it.
  ContactPair& get(Collider* a, Collider* b);
  ContactPair* find(Collider* a, Collider* b);
  std::vector<ContactPair>& pairs() { return pairs_; }
  void dropCollider(const Collider* c);
  // A pair's last fixture contact ended: it may go at the next compaction.
  void noteApart() { mayShrink_ = true; }
  // Removes dropped and finished pairs; rebuilds the index only when something went. Costs
  // nothing in a step where no pair came apart or lost a collider.
  void compact();

 private:
  static uint64_t hash(const Collider* a, const Collider* b);
  void rebuild(size_t slots);
  int probe(const Collider* a, const Collider* b) const;
  std::vector<ContactPair> pairs_;
  std::vector<int32_t> index_;   // open addressing into pairs_, -1 empty
  bool mayShrink_ = false;
};

struct PhysicsWorld::Impl : public b2ContactListener {
  Impl(Game& g, Scene& s, Vec2 gravity);
  ~Impl() override;

  Game& game;
  Scene& scene;
  b2World world;
  std::vector<Rigidbody::Impl*> bodies;       // creation order (parents before children)
  std::vector<Collider::Impl*> colliders;
  bool listsDirty = false;
  PairTable pairs;
  std::vector<Collider*> queryScratch;
  bool delivering = false;
  bool stepping = false;

  // A benchmark's view of the step: told as it starts, just before Box2D's own step and as it ends.
  struct StepWatch {
    virtual void stepBegins() = 0;
    virtual void box2dBegins() = 0;
    virtual void stepEnds() = 0;

   protected:
    ~StepWatch() = default;
  };
  StepWatch* watch = nullptr;

  // Changes asked while events are delivered wait until delivery is over.
  struct Deferred { Rigidbody::Impl* body; Collider::Impl* collider; };
  std::vector<Deferred> deferred;
  bool locked() const { return stepping || delivering; }
  void refreshLater(Rigidbody::Impl* b) { deferred.push_back({b, nullptr}); }
  void refreshLater(Collider::Impl* c) { deferred.push_back({nullptr, c}); }
  void applyDeferred();

  void add(Rigidbody::Impl* b);
  void remove(Rigidbody::Impl* b);
  void add(Collider::Impl* c);
  void remove(Collider::Impl* c);
  void compactLists();

  void syncTransforms();        // game code moved objects: teleport bodies, update shapes
  void syncMoved();             // the same for the objects moved since the last sync only (queries)
  void syncBody(Rigidbody::Impl* b);
  void syncCollider(Collider::Impl* c);
  std::vector<GameObject*> moved;   // objects with physics parts moved since the last sync
  std::vector<Rigidbody::Impl*> syncBodies;       // scratch: what the moves touch
  std::vector<Collider::Impl*> syncColliders;
  void wakeAround(b2Body* body);
  void beforeStep(float dt);    // move targets, frozen axes
  void afterStep();             // restore velocities, frozen axes, write poses back
  void deliver();

  void BeginContact(b2Contact* c) override;
  void EndContact(b2Contact* c) override;

  b2Body* newBody(b2BodyType type, Vec2 pos, float angleRad);

  // Circle tests against a mask few colliders are on (the ground under walkers) look at those
  // fixtures alone: the tree around a pile of walkers holds every walker, each to be turned
  // down. Kept up to date as fixtures come and go; a layer change rebuilds on the next test.
  struct MaskFixtures {
    uint32_t mask = 0;
    bool valid = false;
    bool tooMany = false;   // the tree is the better search for this mask
    std::vector<b2Fixture*> fixtures;
  };
  static constexpr size_t kMaxMaskFixtures = 64;
  std::array<MaskFixtures, 4> maskFixtures;
  size_t nextMaskSlot = 0;
  const MaskFixtures* fixturesOn(LayerMask mask);   // null when too many for a direct test
  void fixturesAdded(const Collider::Impl& c);
  void fixturesRemoved(b2Fixture* const* f, int n);
  void layersChanged() { for (MaskFixtures& m : maskFixtures) m.valid = false; }

  // Box2D looks for new pairs at the start of a step only after a fixture was added or a body
  // placed; type changes would otherwise meet their pairs a step late.
  bool pokePending = false;
  b2Body* pokeBody = nullptr;   // disabled and without fixtures: placing it costs no broad-phase work
  void findPairsNextStep() { pokePending = true; }
  void poke();
};

// Collider of a fixture (fixtures always carry one).
inline Collider* colliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

// Debug builds check that Box2D is not changed inside its step.
// Reports Box2D changes asked while it is locked (a clear log line in every build, an assert in
// debug builds); call names what was asked.
void assertUnlocked(const b2World& w, const char* call);

}  // namespace eg
