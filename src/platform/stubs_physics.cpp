// Placeholder until the physics service lands: keeps the engine linkable.
#include "platform/physics.h"

namespace eg {
// Velocity is the one piece of body state held here. The struct is defined ahead of the
// constructor because make_unique needs the complete type.
struct Rigidbody::Impl { Vec2 velocity; };
struct Collider::Impl {};
// The starting gravity points down the y axis. setGravity replaces it and gravity() reads it back;
// step does not use it.
struct PhysicsWorld::Impl { Vec2 gravity{0, -9.81f}; };

// Passes each field to f under the name given beside it. Velocity is not in the list, since it
// lives in impl_.
void Rigidbody::describe(Fields& f) {
  f("bodyType", bodyType)("mass", mass)("gravityScale", gravityScale)("linearDrag", linearDrag)
   ("angularDrag", angularDrag)("freezeX", freezeX)("freezeY", freezeY)("freezeRotation", freezeRotation)
   ("simulated", simulated)("continuous", continuous);
}
Rigidbody::Rigidbody() : impl_(std::make_unique<Impl>()) {}
// Defaulted here rather than in the header because unique_ptr must see the whole Impl to delete
// it.
Rigidbody::~Rigidbody() = default;
void Rigidbody::onCreate() {}
void Rigidbody::onActivate() {}
void Rigidbody::onDeactivate() {}
void Rigidbody::onDestroy() {}
Vec2 Rigidbody::velocity() const { return impl_->velocity; }
void Rigidbody::setVelocity(Vec2 v) { impl_->velocity = v; }
// Reads 0 whatever setAngularVelocity was given, since that value is dropped.
float Rigidbody::angularVelocity() const { return 0; }
void Rigidbody::setAngularVelocity(float) {}
void Rigidbody::addForce(Vec2) {}
// An impulse of 10 on a mass of 2 adds 5 to the velocity. A zero or negative mass counts as 1,
// which keeps the division defined.
void Rigidbody::addImpulse(Vec2 i) { impl_->velocity += i / (mass > 0 ? mass : 1); }
void Rigidbody::addTorque(float) {}
// Moves the object during the call, not at the next step, and leaves the stored velocity as it
// was.
void Rigidbody::movePosition(Vec2 t) { object().setPosition(t); }
void Rigidbody::moveRotation(float d) { object().setAngle(d); }
Vec2 Rigidbody::position() const { return object().position().xy(); }
void Rigidbody::setType(BodyType t) { bodyType = t; }
void Rigidbody::setGravityScale(float g) { gravityScale = g; }
void Rigidbody::setLinearDrag(float d) { linearDrag = d; }
void Rigidbody::setConstraints(bool x, bool y, bool r) { freezeX = x; freezeY = y; freezeRotation = r; }
void Rigidbody::setSimulated(bool on) { simulated = on; }

void Collider::describe(Fields& f) {
  f("offset", offset)("isTrigger", isTrigger)("enabled", enabled)("friction", friction)("bounciness", bounciness);
}
Collider::Collider() : impl_(std::make_unique<Impl>()) {}
Collider::~Collider() = default;
void Collider::onCreate() {}
void Collider::onActivate() {}
void Collider::onDeactivate() {}
void Collider::onDestroy() {}
void Collider::setEnabled(bool on) { enabled = on; }
void Collider::setTrigger(bool on) { isTrigger = on; }
// Looked up again on each call; no pointer is kept here that could go stale.
Rigidbody* Collider::attachedRigidbody() const { return object().getComponentInParent<Rigidbody>(); }
// Each shape passes the shared collider fields first, then its own.
void BoxCollider::describe(Fields& f) { Collider::describe(f); f("size", size); }
void CircleCollider::describe(Fields& f) { Collider::describe(f); f("radius", radius); }
void CapsuleCollider::describe(Fields& f) { Collider::describe(f); f("size", size)("horizontal", horizontal); }
void PolygonCollider::describe(Fields& f) { Collider::describe(f); f("points", points); }

PhysicsWorld::PhysicsWorld(Game&, Scene&) : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::step(float) {}
bool PhysicsWorld::overlapCircle(Vec2, float, LayerMask) const { return false; }
// Adds no hits and does not clear the vector, so whatever the caller left in it is still there
// afterwards.
void PhysicsWorld::overlapCircleAll(Vec2, float, LayerMask, std::vector<Collider*>&) const {}
Collider* PhysicsWorld::overlapPoint(Vec2, LayerMask) const { return nullptr; }
void PhysicsWorld::overlapPointAll(Vec2, LayerMask, std::vector<Collider*>&) const {}
void PhysicsWorld::setGravity(Vec2 g) { impl_->gravity = g; }
Vec2 PhysicsWorld::gravity() const { return impl_->gravity; }
bool PhysicsWorld::isLocked() const { return false; }
}  // namespace eg
