// Rigidbody: one Box2D body, its type, mass, drag, constraints and moves.
#include <algorithm>

#include "platform/physics/physics_impl.h"

namespace eg {

// Keeps one Box2D body in line with a Rigidbody's fields. Setters write the field first; type,
// rotation lock and simulation then go through refresh(), which compares the fields with those
// last applied and queues itself while the world is locked. Velocities, forces, gravity scale and
// linear drag go straight to the body, and move targets are only stored for the world's next step.
// Attached colliders matter too, as they decide the mass distribution and whether a kinematic body
// has to run as a dynamic one.
void Rigidbody::describe(Fields& f) {
  // Masses, gravity and drags within what Box2D's solver takes without blowing up.
  f("bodyType", bodyType).within(0, 1e6)("mass", mass).within(-1000, 1000)("gravityScale", gravityScale)
   .within(0, 1e4)("linearDrag", linearDrag).within(0, 1e4)("angularDrag", angularDrag)("freezeX", freezeX)
   ("freezeY", freezeY)("freezeRotation", freezeRotation)("simulated", simulated)("continuous", continuous);
}

Rigidbody::Rigidbody() : impl_(std::make_unique<Impl>()) { impl_->self = this; }
Rigidbody::~Rigidbody() = default;

// ---------------------------------------------------------------- Impl

bool Rigidbody::Impl::emulatedKinematic() const {
  // Box2D pairs nothing without a dynamic body. A kinematic body made only of triggers feels no
  // contact response anyway, so it runs as a weightless dynamic body and still meets static and
  // kinematic colliders.
  if (self->bodyType != BodyType::Kinematic) return false;
  bool any = false;
  for (const Collider::Impl* c : attached) {
    // Colliders without fixtures have no say: two triggers beside a disabled solid collider still
    // count as all triggers, while a kinematic body with no fixtures stays kinematic.
    if (c->fixtureCount == 0) continue;
    if (!c->sensor) return false;
    any = true;
  }
  return any;
}

b2BodyType Rigidbody::Impl::effectiveType() const {
  switch (self->bodyType) {
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return emulatedKinematic() ? b2_dynamicBody : b2_kinematicBody;
    default: return b2_dynamicBody;
  }
}

Rigidbody::Impl::Applied Rigidbody::Impl::wanted() const {
  const Rigidbody& r = *self;
  // The order must match the members of Applied. Mass and the frozen axes are left out, so
  // checkFields() does not notice them: the step reads the axes from the fields, and mass is read
  // when applyMass() runs.
  return {r.bodyType, r.gravityScale, r.linearDrag, r.angularDrag, r.simulated, r.freezeRotation, r.continuous,
          r.object().activeInHierarchy()};
}

void Rigidbody::Impl::ensureBody() {
  if (body) return;
  world = &self->scene().physics().impl();
  GameObject& o = self->object();
  body = world->newBody(effectiveType(), o.position().xy(), o.angle() * kDegToRad);
  awakeWritten = true;
  // Taking the stamp now keeps the next sync from teleporting the body to where it already is.
  stamp = o.transformStamp();
  world->add(this);
  applied = wanted();
  applied.active = !applied.active;   // force the first refresh through
  refresh();
}

void Rigidbody::Impl::applyMass() {
  if (!body || body->GetType() != b2_dynamicBody) return;
  // Starts from the mass, centre and inertia that the fixtures' densities give, which are then
  // scaled to the wanted mass.
  body->ResetMassData();
  if (emulatedKinematic()) return;
  b2MassData md;
  body->GetMassData(&md);
  // The field may be 0, which SetMassData would turn into 1 kg.
  float m = std::max(self->mass, 1e-4f);
  if (md.mass > 0) {
    // Inertia scales with mass: fixtures giving mass 4 and inertia 2, with a wanted mass of 1, end
    // at inertia 0.5. This must run before md.mass is overwritten.
    md.I *= m / md.mass;
    md.mass = m;
  } else {
    md.mass = m;
    md.center.SetZero();
    md.I = 0;
  }
  body->SetMassData(&md);
}

void Rigidbody::Impl::refresh() {
  if (!body) return;
  // The queued call reads the fields when it runs, so several changes during delivery end in the
  // last values.
  if (world->locked()) { world->refreshLater(this); return; }
  assertUnlocked(world->world, "changing a rigid body");
  const Rigidbody& r = *self;
  GameObject& o = r.object();
  Applied now = wanted();
  // The type is compared as well, since attached triggers can change the effective type while the
  // fields stay equal.
  if (now == applied && body->GetType() == effectiveType()) return;
  applied = now;
  bool enable = r.simulated && o.activeInHierarchy() && !o.isDestroying();
  b2BodyType t = effectiveType();
  bool massDirty = false;
  // SetType and SetFixedRotation both make Box2D recompute the mass from densities, so the wanted
  // mass has to be set again afterwards.
  if (body->GetType() != t) { body->SetType(t); massDirty = true; }
  if (body->IsFixedRotation() != r.freezeRotation) { body->SetFixedRotation(r.freezeRotation); massDirty = true; }
  if (massDirty) applyMass();
  bool kin = emulatedKinematic();
  body->SetGravityScale(kin ? 0 : r.gravityScale);
  body->SetLinearDamping(kin ? 0 : r.linearDrag);
  body->SetAngularDamping(kin ? 0 : r.angularDrag);
  body->SetBullet(r.continuous);
  if (body->IsEnabled() != enable) body->SetEnabled(enable);
  if (massDirty || enable) world->findPairsNextStep();
}

void Rigidbody::Impl::attachedChanged() {
  if (!body) return;
  // A kinematic body's first trigger switches it to dynamic through refresh(). When the type
  // stays, the mass still needs setting, because Box2D recomputes it as fixtures come and go.
  if (body->GetType() != effectiveType()) refresh();
  else applyMass();
}

void Rigidbody::Impl::destroyBody() {
  if (!body) return;
  assertUnlocked(world->world, "destroying a rigid body");
  // DestroyBody frees the fixtures, so the colliders must let go of them first.
  for (Collider::Impl* c : attached) c->bodyGone();
  attached.clear();
  b2Body* b = body;
  // Cleared before DestroyBody, so whatever its EndContact calls reach finds no body here.
  body = nullptr;
  world->world.DestroyBody(b);   // fires EndContact for what it touched
  world->remove(this);
}

// ---------------------------------------------------------------- lifecycle

void Rigidbody::onCreate() {
  object().notePhysicsPart(1);
  impl_->ensureBody();
  // Colliders already on this object or below it (a rigidbody added at run time) move over.
  std::vector<Collider*> found;
  auto collect = [&](auto& self, GameObject& g) -> void {
    g.getComponents<Collider>(found);
    for (GameObject* ch : g.children()) self(self, *ch);
  };
  collect(collect, object());
  for (Collider* c : found) {
    Collider::Impl* ci = c->impl();
    // Colliders without a world are skipped, and so are those under a nearer Rigidbody: a child
    // with its own keeps its colliders.
    if (ci->world && ci->rb != this && c->object().getComponentInParent<Rigidbody>() == this) {
      ci->detach();
      ci->refresh();
    }
  }
}

void Rigidbody::onActivate() { impl_->refresh(); }
void Rigidbody::onDeactivate() { impl_->refresh(); }
void Rigidbody::onDestroy() {
  object().notePhysicsPart(-1);
  // The moved list holds raw object pointers, so the object has to leave it before it goes.
  scene().physics().forgetMoved(object());
  impl_->destroyBody();
}

// ---------------------------------------------------------------- API

Vec2 Rigidbody::velocity() const { return impl_->body ? fromB2(impl_->body->GetLinearVelocity()) : Vec2{}; }

// A velocity set while a movePosition target waits is not lost: the step saves it, moves the body,
// then puts it back.
void Rigidbody::setVelocity(Vec2 v) {
  if (!impl_->body) return;
  if (freezeX) v.x = 0;
  if (freezeY) v.y = 0;
  impl_->body->SetLinearVelocity(toB2(v));
}

float Rigidbody::angularVelocity() const {
  return impl_->body ? impl_->body->GetAngularVelocity() * kRadToDeg : 0;
}

void Rigidbody::setAngularVelocity(float degPerSecond) {
  if (impl_->body && !freezeRotation) impl_->body->SetAngularVelocity(degPerSecond * kDegToRad);
}

// Forces act on dynamic bodies only, as with kinematic and static bodies in Box2D.
void Rigidbody::addForce(Vec2 f) {
  // Tests the field, not the Box2D type: an all-trigger kinematic body is dynamic to Box2D and
  // would be pushed. The true argument wakes a sleeping body.
  if (impl_->body && bodyType == BodyType::Dynamic) impl_->body->ApplyForceToCenter(toB2(f), true);
}
void Rigidbody::addImpulse(Vec2 i) {
  // Changes the velocity at once, by impulse over mass: 2 on a mass of 0.5 adds 4 units per
  // second. A force instead builds up until the next step.
  if (impl_->body && bodyType == BodyType::Dynamic) impl_->body->ApplyLinearImpulseToCenter(toB2(i), true);
}
void Rigidbody::addTorque(float t) {
  if (impl_->body && bodyType == BodyType::Dynamic) impl_->body->ApplyTorque(t, true);
}

// Touches no Box2D state, so it works during callbacks. A target 0.1 units away with a step of
// 0.02 s becomes a velocity of 5; a disabled body drops its target.
void Rigidbody::movePosition(Vec2 target) {
  impl_->hasTarget = true;
  impl_->target = target;
}

void Rigidbody::moveRotation(float deg) {
  impl_->hasRotTarget = true;
  // The angle is not wrapped: from 350 degrees, a target of 10 is a turn of -340.
  impl_->rotTarget = deg * kDegToRad;
}

// A transform written since the last step is where the body will be teleported before the next
// one, so it is the position to build on.
Vec2 Rigidbody::position() const {
  if (!impl_->body || object().transformStamp() != impl_->stamp) return object().position().xy();
  return fromB2(impl_->body->GetPosition());
}

void Rigidbody::setType(BodyType t) { bodyType = t; impl_->refresh(); }

void Rigidbody::setGravityScale(float g) {
  gravityScale = g;
  if (impl_->body && !impl_->emulatedKinematic()) impl_->body->SetGravityScale(g);
  // Recorded as applied so that checkFields() sees no difference. An all-trigger kinematic body
  // keeps scale 0, and refresh() applies the field once it stops being one.
  impl_->applied.gravityScale = g;
}

void Rigidbody::setLinearDrag(float d) {
  linearDrag = d;
  if (impl_->body && !impl_->emulatedKinematic()) impl_->body->SetLinearDamping(d);
  impl_->applied.linearDrag = d;
}

void Rigidbody::setConstraints(bool x, bool y, bool r) {
  freezeX = x;
  freezeY = y;
  freezeRotation = r;
  // Stops the frozen axes now, so velocity() already shows it; holding the coordinate is left to
  // the step. Only the rotation lock needs refresh().
  if (impl_->body && (x || y)) {
    b2Vec2 v = impl_->body->GetLinearVelocity();
    if (x) v.x = 0;
    if (y) v.y = 0;
    impl_->body->SetLinearVelocity(v);
  }
  impl_->refresh();
}

// Turning it off disables the body but keeps it and its fixtures, so it can be switched on again
// without rebuilding.
void Rigidbody::setSimulated(bool on) { simulated = on; impl_->refresh(); }

}  // namespace eg
