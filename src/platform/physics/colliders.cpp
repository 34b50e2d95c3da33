// Colliders: box, circle, capsule and polygon shapes as Box2D fixtures on the right body.
#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/physics/physics_impl.h"
#include "platform/services/settings.h"

namespace eg {

// Shapes from data stay within what Box2D's float geometry handles (a box of 1e24 trips its
// assertions); the widest ground strip is 60 units.
constexpr double kMaxShapeUnits = 1000;

// The subclasses call this first, then add their own fields. The offset may point either way, so
// its range is symmetric, while sizes and radii start at zero.
void Collider::describe(Fields& f) {
  f.within(-kMaxShapeUnits, kMaxShapeUnits)("offset", offset)("isTrigger", isTrigger)("enabled", enabled)
   .within(0, 100)("friction", friction).within(0, 10)("bounciness", bounciness);
}
void BoxCollider::describe(Fields& f) { Collider::describe(f); f.within(0, kMaxShapeUnits)("size", size); }
void CircleCollider::describe(Fields& f) { Collider::describe(f); f.within(0, kMaxShapeUnits)("radius", radius); }
void CapsuleCollider::describe(Fields& f) {
  Collider::describe(f);
  f.within(0, kMaxShapeUnits)("size", size)("horizontal", horizontal);
}
void PolygonCollider::describe(Fields& f) {
  Collider::describe(f);
  f.within(-kMaxShapeUnits, kMaxShapeUnits)("points", points);
}

namespace {
// Source of Impl::order. The count rises before it is stored, so the first collider gets 1, and
// contact pairs are sorted by this number.
uint64_t g_colliders = 0;
}

Collider::Collider() : impl_(std::make_unique<Impl>()) {
  impl_->self = this;
  impl_->order = ++g_colliders;
}
Collider::~Collider() = default;

// ---------------------------------------------------------------- shapes

namespace {

// Smallest radius or half extent handed to Box2D. A box of size 0 becomes 0.01 units wide instead
// of a degenerate polygon.
constexpr float kMinExtent = 0.005f;

// Up to three shapes in the body's frame (a capsule is two circles and a box).
struct ShapeSet {
  int n = 0;
  bool circle[3] = {};
  b2CircleShape circles[3];
  b2PolygonShape polygons[3];
};

// From the collider object's scaled local space into the body's frame.
struct Placer {
  const ShapePlacement& pl;
  // Rotates, then translates; the caller has already applied the scale. With pos (2, 0) and a
  // quarter turn, the point (1, 0) lands on (2, 1).
  b2Vec2 operator()(Vec2 q) const {
    float c = std::cos(pl.angle), s = std::sin(pl.angle);
    return {pl.pos.x + q.x * c - q.y * s, pl.pos.y + q.x * s + q.y * c};
  }
};

Vec2 scaled(Vec2 v, Vec2 s) { return {v.x * s.x, v.y * s.y}; }

void addCircle(ShapeSet& set, const Placer& at, Vec2 center, float r) {
  int i = set.n++;
  set.circle[i] = true;
  set.circles[i].m_p = at(center);
  set.circles[i].m_radius = std::max(r, kMinExtent);
}

void addBox(ShapeSet& set, const Placer& at, Vec2 center, Vec2 half) {
  int i = set.n++;
  set.circle[i] = false;
  set.polygons[i].SetAsBox(std::max(half.x, kMinExtent), std::max(half.y, kMinExtent), at(center), at.pl.angle);
}

// Shoelace sum over the edges, wrapping from the last vertex to the first; a unit square gives 2.
// Dropping the sign lets polygons mirrored by a negative scale, whose winding is reversed, pass
// the area test.
float twiceArea(const b2Vec2* v, int n) {
  float a = 0;
  for (int i = 0; i < n; ++i) a += b2Cross(v[i], v[(i + 1) % n]);
  return std::fabs(a);
}

// Positions use the signed scale and extents its absolute value, so mirroring moves a shape
// without giving it a negative size. With scale (-2, 1), offset (1, 0) and box size (1, 1), the
// centre is (-2, 0) and the half extents are (1, 0.5).
void buildShapes(const Collider& c, const ShapePlacement& pl, ShapeSet& set) {
  Placer at{pl};
  Vec2 s = pl.scale;
  Vec2 as{std::fabs(s.x), std::fabs(s.y)};
  Vec2 off = scaled(c.offset, s);
  if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    addBox(set, at, off, scaled(box->size, as) * 0.5f);
  } else if (auto* circle = dynamic_cast<const CircleCollider*>(&c)) {
    // A circle cannot become an ellipse, so the larger axis scale wins: radius 0.5 under scale (2,
    // 1) becomes 1.
    addCircle(set, at, off, circle->radius * std::max(as.x, as.y));
  } else if (auto* cap = dynamic_cast<const CapsuleCollider*>(&c)) {
    Vec2 dims = scaled(cap->size, as);
    float along = cap->horizontal ? dims.x : dims.y, across = cap->horizontal ? dims.y : dims.x;
    float r = across * 0.5f;
    if (along <= across + kMinExtent) {
      addCircle(set, at, off, r);   // no longer than it is wide: a circle of its width
    } else {
      // d is the distance from the middle to each cap's centre. An upright capsule of size (1, 2)
      // has r = 0.5 and d = 0.5: circles at 0.5 above and below the centre, joined by a box of
      // half extents (0.5, 0.5), 2 units tall in all.
      float d = along * 0.5f - r;
      Vec2 axis = cap->horizontal ? Vec2{1, 0} : Vec2{0, 1};
      addCircle(set, at, off + axis * d, r);
      addCircle(set, at, off - axis * d, r);
      addBox(set, at, off, cap->horizontal ? Vec2{d, r} : Vec2{r, d});
    }
  } else if (auto* poly = dynamic_cast<const PolygonCollider*>(&c)) {
    int n = std::min(int(poly->points.size() / 2), b2_maxPolygonVertices);
    b2Vec2 v[b2_maxPolygonVertices];
    for (int i = 0; i < n; ++i) v[i] = at(off + scaled({poly->points[size_t(2 * i)], poly->points[size_t(2 * i + 1)]}, s));
    // Box2D asserts on polygons with too few or collinear points, so these leave the set empty and
    // the collider gets no fixtures. The area is measured after scaling, so a scale near zero on
    // one axis ends here too.
    if (n < 3 || twiceArea(v, n) < 1e-5f) return;
    int i = set.n++;
    set.circle[i] = false;
    set.polygons[i].Set(v, n);
  }
}

// Reports bad data once, from onCreate, and changes nothing; buildShapes does the clipping itself
// and drops an odd trailing number.
void checkPolygon(const Collider& c) {
  auto* poly = dynamic_cast<const PolygonCollider*>(&c);
  if (!poly) return;
  const std::string where = "PolygonCollider on \"" + c.object().name() + "\": points: ";
  if (poly->points.size() % 2) logError(where + "expected pairs of x, y");
  if (poly->points.size() / 2 > size_t(b2_maxPolygonVertices))
    logError(where + "more than " + std::to_string(b2_maxPolygonVertices) + " vertices; the rest are ignored");
  if (poly->points.size() / 2 < 3) logError(where + "fewer than 3 vertices; the collider has no shape");
}

}  // namespace

// ---------------------------------------------------------------- Impl

ShapePlacement Collider::Impl::placement() const {
  // A collider on the rigidbody's own object, or on a static body of its own, shares the body's
  // origin and angle, so just the scale matters. On a child, the world offset is turned back by
  // the body's angle: child at (3, 1), body at (1, 1) turned 90 degrees, gives (0, -2).
  const GameObject& o = self->object();
  ShapePlacement pl;
  pl.scale = o.lossyScale();
  if (!rb || &rb->object() == &o) return pl;
  const GameObject& bo = rb->object();
  float ba = bo.angle();
  pl.pos = rotated(o.position().xy() - bo.position().xy(), -ba);
  pl.angle = (o.angle() - ba) * kDegToRad;
  return pl;
}

b2Filter Collider::Impl::filter() const {
  const_cast<Impl*>(this)->layer = self->object().layer();
  b2Filter f;
  // Box2D category and mask fields hold 16 bits, one per layer: layer 3 gives 0x0008. Higher
  // layers get zero for both and so touch nothing.
  if (layer < 16) {
    f.categoryBits = uint16_t(1u << layer);
    f.maskBits = uint16_t(world->game.settings().collides[size_t(layer)] & 0xFFFFu);
  } else {
    f.categoryBits = 0;
    f.maskBits = 0;
  }
  return f;
}

// Does nothing once a body is set, so refresh may call it freely. The nearest rigidbody on the
// object or its ancestors lends its body; without one the collider makes a static body. ownsBody
// records which, because detach must destroy the second kind but leave the first alone.
void Collider::Impl::attach() {
  if (body) return;
  GameObject::touchersChanged();   // who hears this collider's touching may change
  GameObject& o = self->object();
  if (Rigidbody* r = o.getComponentInParent<Rigidbody>()) {
    r->impl()->ensureBody();
    rb = r;
    body = r->impl()->body;
    ownsBody = false;
    r->impl()->attached.push_back(this);
  } else {
    rb = nullptr;
    body = world->newBody(b2_staticBody, o.position().xy(), o.angle() * kDegToRad);
    ownsBody = true;
  }
}

// Fixtures go first, while the body they sit on still exists. A borrowed body stays, but its
// rigidbody must forget this Impl or its attached list would keep a dangling pointer.
void Collider::Impl::detach() {
  GameObject::touchersChanged();
  destroyFixtures();
  if (ownsBody && body) {
    assertUnlocked(world->world, "destroying a collider's body");
    world->world.DestroyBody(body);
  } else if (rb) {
    std::erase(rb->impl()->attached, this);
  }
  body = nullptr;
  rb = nullptr;
  ownsBody = false;
}

// For a body destroyed by its owner. Box2D destroys a body's fixtures along with it, so this
// forgets the pointers and must not call DestroyFixture. With body null and the count at zero, a
// later refresh attaches and builds afresh.
void Collider::Impl::bodyGone() {
  if (world) world->fixturesRemoved(fixtures, fixtureCount);
  GameObject::touchersChanged();
  fixtureCount = 0;
  body = nullptr;
  rb = nullptr;
}

void Collider::Impl::createFixtures() {
  assertUnlocked(world->world, "creating a collider");
  placed = placement();
  shapeDirty = false;
  ShapeSet set;
  buildShapes(*self, placed, set);
  b2FixtureDef fd;
  fd.density = 1;
  fd.friction = self->friction;
  fd.restitution = self->bounciness;
  fd.isSensor = self->isTrigger;
  fd.filter = filter();
  fd.userData.pointer = reinterpret_cast<uintptr_t>(self);
  // CreateFixture copies the shape, so the set may live on the stack.
  for (int i = 0; i < set.n; ++i) {
    fd.shape = set.circle[i] ? static_cast<const b2Shape*>(&set.circles[i]) : &set.polygons[i];
    fixtures[i] = body->CreateFixture(&fd);
  }
  fixtureCount = set.n;
  // The trigger state these fixtures were built with; refresh compares it with isTrigger to notice
  // a change.
  sensor = self->isTrigger;
  world->fixturesAdded(*this);
  if (rb) rb->impl()->attachedChanged();
  // Sleeping bodies (a hero standing still, a hovering UFO) see a collider that appears on them
  // only when awake, whoever owns the body the new fixtures sit on.
  world->wakeAround(body);
}

void Collider::Impl::destroyFixtures() {
  if (fixtureCount == 0) return;
  assertUnlocked(world->world, "destroying a collider");
  world->fixturesRemoved(fixtures, fixtureCount);
  for (int i = 0; i < fixtureCount; ++i) body->DestroyFixture(fixtures[i]);   // fires EndContact
  fixtureCount = 0;
  if (rb) rb->impl()->attachedChanged();
}

// Fixtures are overwritten when the new set has the same number and kinds of shape in the same
// order. Otherwise they are rebuilt, as when a capsule squeezed into a circle goes from three
// shapes to one.
void Collider::Impl::reshape() {
  shapeDirty = false;
  ShapeSet set;
  ShapePlacement pl = placement();
  buildShapes(*self, pl, set);
  bool same = set.n == fixtureCount;
  for (int i = 0; same && i < set.n; ++i)
    same = (fixtures[i]->GetType() == b2Shape::e_circle) == set.circle[i];
  if (!same) {
    destroyFixtures();
    createFixtures();
    return;
  }
  // In place, so touching pairs go on touching.
  placed = pl;
  for (int i = 0; i < set.n; ++i) {
    if (set.circle[i]) *static_cast<b2CircleShape*>(fixtures[i]->GetShape()) = set.circles[i];
    else *static_cast<b2PolygonShape*>(fixtures[i]->GetShape()) = set.polygons[i];
  }
  body->SetTransform(body->GetPosition(), body->GetAngle());   // refreshes the broad-phase boxes
  if (body->GetType() != b2_staticBody) body->SetAwake(true);
  if (rb) rb->impl()->applyMass();
}

// Brings the fixtures in line with the collider's current state, and does nothing when they
// already agree. Switching off keeps the body attached, so switching on again needs just new
// fixtures.
void Collider::Impl::refresh() {
  if (!world) return;
  GameObject& o = self->object();
  bool want = self->enabled && o.activeInHierarchy() && !o.isDestroying();
  if (want && fixtureCount == 0) {
    // Adding is safe while events are delivered (Box2D is not stepping), so clones work at once.
    attach();
    createFixtures();
    return;
  }
  bool rebuild = want && sensor != self->isTrigger;
  if ((!want && fixtureCount > 0) || rebuild) {
    // Until the postponed call the old fixtures remain, but contact delivery checks the enabled
    // flag itself, so a disabled collider gets no more begin or continue events meanwhile.
    if (world->locked()) { world->refreshLater(this); return; }
    destroyFixtures();
    if (rebuild) createFixtures();
  }
}

// ---------------------------------------------------------------- lifecycle

void Collider::onCreate() {
  // The world comes first: attach and refresh both work through it, and refresh returns early
  // without it. The collider attaches even when disabled, so its rigidbody is known from the
  // start.
  impl_->world = &scene().physics().impl();
  impl_->world->add(impl_.get());
  object().notePhysicsPart(1);
  impl_->stamp = object().transformStamp();
  checkPolygon(*this);
  impl_->attach();
  impl_->refresh();
}

void Collider::onActivate() { impl_->refresh(); }
void Collider::onDeactivate() { impl_->refresh(); }

void Collider::onDestroy() {
  if (!impl_->world) return;
  object().notePhysicsPart(-1);
  scene().physics().forgetMoved(object());
  // Detaching destroys the fixtures, which makes Box2D report the ends of contacts, and that needs
  // the pairs still in the table. Dropping them afterwards keeps delivery from following pointers
  // to this collider. The world is cleared last, which also makes a second call harmless.
  impl_->detach();
  impl_->world->pairs.dropCollider(this);
  impl_->world->remove(impl_.get());
  impl_->world = nullptr;
}

// Reshapes at once if the world is unlocked and fixtures exist; otherwise the dirty flag stays set
// and the object is noted as moved.
void Collider::updateShape() {
  impl_->shapeDirty = true;
  if (impl_->world && !impl_->world->locked() && impl_->fixtureCount) impl_->reshape();
  else if (impl_->world) scene().physics().noteMoved(object());   // the next query builds it
}

void Collider::setEnabled(bool on) { enabled = on; impl_->refresh(); }
void Collider::setTrigger(bool on) { isTrigger = on; impl_->refresh(); }

Rigidbody* Collider::attachedRigidbody() const {
  // rb is null before attaching and for a collider on its own static body, so the hierarchy is
  // searched then.
  return impl_->rb ? impl_->rb : object().getComponentInParent<Rigidbody>();
}

}  // namespace eg
