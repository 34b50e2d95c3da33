// The per-scene Box2D world: the fixed step with its transform sync before and write-back after.
#include <algorithm>
#include <cassert>
#include <set>
#include <string>

#include "platform/services/loop.h"
#include "platform/base/log.h"
#include "platform/physics/physics_impl.h"
#include "platform/services/settings.h"

namespace eg {

namespace {
// Moves longer than this in one step would be clamped by Box2D: teleport instead.
constexpr float kMaxStepMove = 0.9f * b2_maxTranslation;
constexpr float kMaxStepTurn = 0.9f * b2_maxRotation;
}  // namespace

void assertUnlocked(const b2World& w, const char* call) {
  if (!w.IsLocked()) return;
  // Box2D ignores the call in release builds, which leaves a body or fixture missing: say so
  // once per call, in every build.
  static std::set<std::string> told;
  if (told.insert(call).second)
    logError(std::string("physics: ") + call + " was called inside the physics step or a contact "
             "callback, where Box2D ignores it; create, destroy or reshape bodies and colliders in "
             "everyFrame, or destroy the object (removal waits for the end of the frame)");
  assert(!"Box2D changed inside its step");
}

PhysicsWorld::Impl::Impl(Game& g, Scene& s, Vec2 gravity) : game(g), scene(s), world(toB2(gravity)) {
  world.SetContactListener(this);
  b2BodyDef def;
  def.enabled = false;
  pokeBody = world.CreateBody(&def);
  bodies.reserve(64);
  colliders.reserve(64);
  deferred.reserve(16);
  syncBodies.reserve(64);
  syncColliders.reserve(64);
}

PhysicsWorld::Impl::~Impl() { world.SetContactListener(nullptr); }

b2Body* PhysicsWorld::Impl::newBody(b2BodyType type, Vec2 pos, float angleRad) {
  assertUnlocked(world, "creating a body");
  b2BodyDef def;
  def.type = type;
  def.position = toB2(pos);
  def.angle = angleRad;
  return world.CreateBody(&def);
}

void PhysicsWorld::Impl::poke() {
  if (!pokePending) return;
  pokePending = false;
  // Placing a body where it is raises Box2D's "new contacts" flag, like adding a fixture, with no
  // allocation; the body is disabled and bare, so nothing else moves.
  pokeBody->SetTransform(pokeBody->GetPosition(), pokeBody->GetAngle());
}

void PhysicsWorld::Impl::add(Rigidbody::Impl* b) {
  b->listIndex = int(bodies.size());
  bodies.push_back(b);
}
void PhysicsWorld::Impl::remove(Rigidbody::Impl* b) {
  if (b->listIndex >= 0) bodies[size_t(b->listIndex)] = nullptr;
  b->listIndex = -1;
  listsDirty = true;
}
void PhysicsWorld::Impl::add(Collider::Impl* c) {
  c->listIndex = int(colliders.size());
  colliders.push_back(c);
}
void PhysicsWorld::Impl::remove(Collider::Impl* c) {
  if (c->listIndex >= 0) colliders[size_t(c->listIndex)] = nullptr;
  c->listIndex = -1;
  listsDirty = true;
}

void PhysicsWorld::Impl::compactLists() {
  if (!listsDirty) return;
  std::erase(bodies, nullptr);
  std::erase(colliders, nullptr);
  for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->listIndex = int(i);
  for (size_t i = 0; i < colliders.size(); ++i) colliders[i]->listIndex = int(i);
  listsDirty = false;
}

void PhysicsWorld::Impl::applyDeferred() {
  // Applying may not defer again (delivery is over), so the list only shrinks.
  for (size_t i = 0; i < deferred.size(); ++i) {
    if (deferred[i].body) deferred[i].body->refresh();
    if (deferred[i].collider) deferred[i].collider->refresh();
  }
  deferred.clear();
}

namespace {
struct WakeCallback : b2QueryCallback {
  bool ReportFixture(b2Fixture* f) override {
    if (f->GetBody()->GetType() != b2_staticBody) f->GetBody()->SetAwake(true);
    return true;
  }
};
}  // namespace

// Sleeping bodies do not see a static collider arrive on them; wake what lies under it.
void PhysicsWorld::Impl::wakeAround(b2Body* body) {
  if (!body->IsEnabled()) return;
  WakeCallback cb;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    b2AABB box;
    f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
    world.QueryAABB(&cb, box);
  }
}

void PhysicsWorld::Impl::syncBody(Rigidbody::Impl* b) {
  if (!b || !b->body) return;
  GameObject& o = b->self->object();
  if (o.transformStamp() != b->stamp) {
    b->stamp = o.transformStamp();
    b->body->SetTransform(toB2(o.position().xy()), o.angle() * kDegToRad);
    b->body->SetAwake(true);
    findPairsNextStep();
  }
  b->checkFields();
}

void PhysicsWorld::Impl::syncCollider(Collider::Impl* c) {
  if (!c) return;
  GameObject& o = c->self->object();
  bool want = c->self->enabled && o.activeInHierarchy();
  if (want != (c->fixtureCount > 0) || (want && c->sensor != c->self->isTrigger)) c->refresh();
  if (c->fixtureCount && o.layer() != c->layer) {
    b2Filter f = c->filter();
    for (int k = 0; k < c->fixtureCount; ++k) c->fixtures[k]->SetFilterData(f);
  }
  if (c->shapeDirty && c->fixtureCount) c->reshape();
  if (o.transformStamp() == c->stamp) return;
  c->stamp = o.transformStamp();
  // Re-parented under another rigidbody, or out from under one.
  if (o.getComponentInParent<Rigidbody>() != c->rb) {
    c->detach();
    c->refresh();
    return;
  }
  if (c->ownsBody && c->body) {
    c->body->SetTransform(toB2(o.position().xy()), o.angle() * kDegToRad);
    wakeAround(c->body);
    findPairsNextStep();
  }
  if (c->fixtureCount && c->placement() != c->placed) c->reshape();
}

// Only objects noted as moved (or re-layered) since the last sync can differ from Box2D's picture:
// the other changes go through setters and activation, which apply at once. Bodies first, then
// colliders, each in creation order, as Box2D's result depends on the order of teleports.
void PhysicsWorld::Impl::syncTransforms() {
  compactLists();
  syncBodies.clear();
  syncColliders.clear();
  for (GameObject* o : moved) {
    o->physicsMoved_ = false;
    for (auto& comp : o->components()) {
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get())) {
        if (rb->impl()->listIndex >= 0) syncBodies.push_back(rb->impl());
      } else if (auto* col = dynamic_cast<Collider*>(comp.get())) {
        if (col->impl()->listIndex >= 0) syncColliders.push_back(col->impl());
      }
    }
  }
  moved.clear();
  auto byIndex = [](const auto* a, const auto* b) { return a->listIndex < b->listIndex; };
  std::sort(syncBodies.begin(), syncBodies.end(), byIndex);
  std::sort(syncColliders.begin(), syncColliders.end(), byIndex);
  for (Rigidbody::Impl* b : syncBodies) syncBody(b);
  for (size_t i = 0; i < syncColliders.size(); ++i) syncCollider(syncColliders[i]);
}

// Between steps only what game code moved can differ from Box2D's picture, so a query costs the
// moves since the last one, not the world.
void PhysicsWorld::Impl::syncMoved() {
  for (size_t i = 0; i < moved.size(); ++i) {
    GameObject* o = moved[i];
    o->physicsMoved_ = false;
    for (auto& comp : o->components()) {
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get())) syncBody(rb->impl());
      else if (auto* col = dynamic_cast<Collider*>(comp.get())) syncCollider(col->impl());
    }
  }
  moved.clear();
}

void PhysicsWorld::Impl::beforeStep(float dt) {
  for (Rigidbody::Impl* b : bodies) {
    if (!b || !b->body) continue;
    b2Body* body = b->body;
    b->restoreVel = b->restoreAngVel = false;
    if (!body->IsEnabled()) { b->hasTarget = b->hasRotTarget = false; continue; }
    // Asleep with nowhere to go: nothing to set up (a frozen axis of a sleeping body has no speed).
    if (!body->IsAwake() && !b->hasTarget && !b->hasRotTarget) {
      b->lockPos = body->GetPosition();
      continue;
    }
    const Rigidbody& r = *b->self;
    if (b->hasTarget) {
      b->hasTarget = false;
      b2Vec2 d = toB2(b->target) - body->GetPosition();
      b->savedVel = body->GetLinearVelocity();
      b->restoreVel = true;
      if (body->GetType() == b2_staticBody || d.Length() > kMaxStepMove) {
        body->SetTransform(toB2(b->target), body->GetAngle());
        findPairsNextStep();
        body->SetLinearVelocity({0, 0});
      } else {
        // Exactly there after one step: no gravity or drag on the way.
        body->SetLinearVelocity((1.0f / dt) * d);
        body->SetGravityScale(0);
        body->SetLinearDamping(0);
      }
      body->SetAwake(true);
    }
    if (b->hasRotTarget) {
      b->hasRotTarget = false;
      float d = b->rotTarget - body->GetAngle();
      b->savedAngVel = body->GetAngularVelocity();
      b->restoreAngVel = true;
      if (body->GetType() == b2_staticBody || std::fabs(d) > kMaxStepTurn || r.freezeRotation) {
        body->SetTransform(body->GetPosition(), b->rotTarget);
        body->SetAngularVelocity(0);
      } else {
        body->SetAngularVelocity(d / dt);
        body->SetAngularDamping(0);
      }
      body->SetAwake(true);
    }
    if (r.freezeX || r.freezeY) {
      b->lockPos = body->GetPosition();
      if (b->restoreVel) b->lockPos = toB2(b->target);
      b2Vec2 v = body->GetLinearVelocity();
      if (!b->restoreVel) {
        if (r.freezeX) v.x = 0;
        if (r.freezeY) v.y = 0;
        body->SetLinearVelocity(v);
      }
    }
  }
}

void PhysicsWorld::Impl::afterStep() {
  for (Rigidbody::Impl* b : bodies) {
    if (!b || !b->body) continue;
    b2Body* body = b->body;
    if (!body->IsEnabled()) continue;
    // Slept through the step after its last pose was written: the object already shows it.
    // Parented objects are written anyway, as their parent may have moved under them.
    bool awake = body->IsAwake();
    if (!awake && !b->awakeWritten && !b->restoreVel && !b->restoreAngVel &&
        !b->self->object().parent())
      continue;
    b->awakeWritten = awake;
    const Rigidbody& r = *b->self;
    if (b->restoreVel) {
      body->SetLinearVelocity(b->savedVel);
      body->SetGravityScale(b->emulatedKinematic() ? 0 : r.gravityScale);
      body->SetLinearDamping(r.linearDrag);
    }
    if (b->restoreAngVel) {
      body->SetAngularVelocity(b->savedAngVel);
      body->SetAngularDamping(r.angularDrag);
    }
    if (r.freezeX || r.freezeY) {
      b2Vec2 p = body->GetPosition(), v = body->GetLinearVelocity();
      bool moved = false;
      if (r.freezeX) { moved |= p.x != b->lockPos.x; p.x = b->lockPos.x; v.x = 0; }
      if (r.freezeY) { moved |= p.y != b->lockPos.y; p.y = b->lockPos.y; v.y = 0; }
      if (moved) body->SetTransform(p, body->GetAngle());
      body->SetLinearVelocity(v);
    }
    if (body->GetType() != b2_staticBody)
      b->self->object().setPoseFromPhysics(fromB2(body->GetPosition()), body->GetAngle() * kRadToDeg);
  }
}

// ---------------------------------------------------------------- PhysicsWorld

PhysicsWorld::PhysicsWorld(Game& game, Scene& scene)
    : impl_(std::make_unique<Impl>(game, scene, Vec2{0, game.settings().gravity})) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(float dt) {
  Impl& w = *impl_;
  if (dt <= 0) return;
  if (w.watch) w.watch->stepBegins();
  w.syncTransforms();
  w.beforeStep(dt);
  w.poke();
  if (w.watch) w.watch->box2dBegins();
  w.stepping = true;
  w.world.Step(dt, kVelocityIterations, kPositionIterations);
  w.stepping = false;
  w.afterStep();
  w.deliver();
  w.applyDeferred();
  if (w.watch) w.watch->stepEnds();
}

void PhysicsWorld::setGravity(Vec2 g) { impl_->world.SetGravity(toB2(g)); }
Vec2 PhysicsWorld::gravity() const { return fromB2(impl_->world.GetGravity()); }
bool PhysicsWorld::isLocked() const { return impl_->locked(); }

void PhysicsWorld::noteMoved(GameObject& o) {
  if (o.physicsMoved_) return;
  o.physicsMoved_ = true;
  impl_->moved.push_back(&o);
}

void PhysicsWorld::noteLayerChanged() { impl_->layersChanged(); }

void PhysicsWorld::forgetMoved(GameObject& o) {
  if (!o.physicsMoved_) return;
  o.physicsMoved_ = false;
  std::erase(impl_->moved, &o);
}

}  // namespace eg
