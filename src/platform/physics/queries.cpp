// Circle-overlap and point queries against layer masks.
#include <algorithm>
#include <limits>

#include "platform/physics/physics_impl.h"
#include "platform/render/render.h"

namespace eg {

namespace {

// Answers circle and point queries by giving Box2D's tree search a callback that filters candidate
// fixtures by collider state, layer, depth and exact shape, and either gathers their colliders or
// stops at the first hit. Outside a step or event delivery a query first syncs moved objects, so
// it sees their new poses; while the world is locked it reads the bodies as they stand. The yes/no
// circle test can skip the tree: four cached lists hold the fixtures on particular masks, follow
// fixtures as they come and go, and are invalidated by layer changes.
bool eligible(const Collider& c, LayerMask mask) {
  const GameObject& o = c.object();
  return c.enabled && mask.contains(o.layer()) && o.activeInHierarchy() && !o.isDestroying();
}

struct Gather : b2QueryCallback {
  LayerMask mask;
  std::vector<Collider*>* out = nullptr;
  // With this set, out may stay null: ReportFixture returns before touching it.
  bool first = false;           // stop at the first hit
  // Circle test, or point test when radius < 0.
  b2CircleShape circle;
  b2Vec2 point{0, 0};
  bool isPoint = false;
  float minDepth = -std::numeric_limits<float>::infinity();
  float maxDepth = std::numeric_limits<float>::infinity();
  bool hit = false;

  bool ReportFixture(b2Fixture* f) override {
    Collider* c = colliderOf(f);
    if (!eligible(*c, mask)) return true;
    if (isPoint) {
      float z = c->object().position().z;
      if (z < minDepth || z > maxDepth || !f->TestPoint(point)) return true;
    } else {
      static const b2Transform identity = [] { b2Transform t; t.SetIdentity(); return t; }();
      // The circle's centre is already in world coordinates, hence the identity transform on its
      // side.
      if (!b2TestOverlap(f->GetShape(), 0, &circle, 0, f->GetBody()->GetTransform(), identity)) return true;
    }
    hit = true;
    // False ends the tree search; overlapCircle's direct loop reads the same false as a hit.
    if (first) return false;
    // A capsule's three fixtures are one collider.
    if (std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
    return true;
  }
};

int drawOrder(const Collider& c) {
  if (auto* r = c.object().getComponent<SpriteRenderer>()) return r->order;
  return std::numeric_limits<int>::min();
}

}  // namespace

const PhysicsWorld::Impl::MaskFixtures* PhysicsWorld::Impl::fixturesOn(LayerMask mask) {
  MaskFixtures* slot = nullptr;
  for (MaskFixtures& m : maskFixtures)
    if (m.valid && m.mask == mask.bits) slot = &m;
  if (!slot) {
    // Slots are reused in turn, whatever their use: with four masks cached, a fifth replaces the
    // one built longest ago.
    slot = &maskFixtures[nextMaskSlot];
    nextMaskSlot = (nextMaskSlot + 1) % maskFixtures.size();
    slot->mask = mask.bits;
    slot->valid = true;
    slot->tooMany = false;
    slot->fixtures.clear();
    // Removed colliders leave null entries until compactLists() runs, so they are skipped here.
    for (Collider::Impl* c : colliders) {
      if (!c || !c->fixtureCount || !mask.contains(c->self->object().layer())) continue;
      slot->fixtures.insert(slot->fixtures.end(), c->fixtures, c->fixtures + c->fixtureCount);
      // 64 fixtures still fit; 62 plus a capsule's three make 65 and give up. The slot stays valid
      // with tooMany set, so later tests of this mask go to the tree without scanning the
      // colliders again.
      if (slot->fixtures.size() > kMaxMaskFixtures) {
        slot->tooMany = true;
        slot->fixtures.clear();
        break;
      }
    }
  }
  return slot->tooMany ? nullptr : slot;
}

void PhysicsWorld::Impl::fixturesAdded(const Collider::Impl& c) {
  const int layer = c.self->object().layer();
  for (MaskFixtures& m : maskFixtures) {
    if (!m.valid || m.tooMany || !LayerMask{m.mask}.contains(layer)) continue;
    m.fixtures.insert(m.fixtures.end(), c.fixtures, c.fixtures + c.fixtureCount);
    if (m.fixtures.size() > kMaxMaskFixtures) {
      m.tooMany = true;
      m.fixtures.clear();
    }
  }
}

// The cached lists hold raw fixture pointers, so one left behind would be read by the next circle
// test. A slot with tooMany holds none and stays on the tree until it is rebuilt.
void PhysicsWorld::Impl::fixturesRemoved(b2Fixture* const* f, int n) {
  for (MaskFixtures& m : maskFixtures) {
    if (!m.valid || m.tooMany) continue;
    for (int i = 0; i < n; ++i) std::erase(m.fixtures, f[i]);
  }
}

bool PhysicsWorld::overlapCircle(Vec2 center, float radius, LayerMask mask) const {
  if (!impl_->locked()) impl_->syncMoved();
  Gather g;
  g.mask = mask;
  g.first = true;
  g.circle.m_p = toB2(center);
  g.circle.m_radius = radius;
  // The same answer as the tree's: it holds the fixtures of enabled bodies, in boxes that
  // contain their shapes, and the shape test decides. The boxes here are the fixtures' own
  // (the tree's are wider), so the test's box keeps a margin far above the shape test's tolerance.
  if (const Impl::MaskFixtures* few = impl_->fixturesOn(mask)) {
    const float reach = radius + b2_linearSlop;
    const b2AABB near{{center.x - reach, center.y - reach}, {center.x + reach, center.y + reach}};
    // IsEnabled has to come first: fixtures of a disabled body have no broad-phase proxy, and
    // GetAABB reads one.
    for (b2Fixture* f : few->fixtures)
      if (f->GetBody()->IsEnabled() && b2TestOverlap(near, f->GetAABB(0)) && !g.ReportFixture(f)) return true;
    return false;
  }
  b2AABB box{{center.x - radius, center.y - radius}, {center.x + radius, center.y + radius}};
  impl_->world.QueryAABB(&g, box);
  return g.hit;
}

void PhysicsWorld::overlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider*>& out) const {
  out.clear();
  if (!impl_->locked()) impl_->syncMoved();
  Gather g;
  g.mask = mask;
  g.out = &out;
  g.circle.m_p = toB2(center);
  g.circle.m_radius = radius;
  b2AABB box{{center.x - radius, center.y - radius}, {center.x + radius, center.y + radius}};
  impl_->world.QueryAABB(&g, box);
  // The tree reports hits in an order that depends on its layout; sorting by serial makes the
  // result independent of it.
  std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->object().serial() < b->object().serial(); });
}

void PhysicsWorld::overlapPointAll(Vec2 point, LayerMask mask, std::vector<Collider*>& out, float minDepth,
                                   float maxDepth) const {
  out.clear();
  if (!impl_->locked()) impl_->syncMoved();
  Gather g;
  g.mask = mask;
  g.out = &out;
  g.isPoint = true;
  g.point = toB2(point);
  g.minDepth = minDepth;
  g.maxDepth = maxDepth;
  // The box only has to find candidates; TestPoint decides, so its width lets in no near misses.
  const float e = 1e-4f;
  impl_->world.QueryAABB(&g, b2AABB{{point.x - e, point.y - e}, {point.x + e, point.y + e}});
  // Both keys descend: order 5 with serial 12 comes before order 5 with serial 10, then order 3
  // with serial 40.
  std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) {
    int oa = drawOrder(*a), ob = drawOrder(*b);
    if (oa != ob) return oa > ob;
    return a->object().serial() > b->object().serial();
  });
}

void PhysicsWorld::overlapPointAll(Vec2 point, LayerMask mask, std::vector<Collider*>& out) const {
  overlapPointAll(point, mask, out, -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity());
}

Collider* PhysicsWorld::overlapPoint(Vec2 point, LayerMask mask, float minDepth, float maxDepth) const {
  // The topmost is known only after all hits are sorted, so there is no early stop. The shared
  // scratch list keeps its capacity between calls.
  std::vector<Collider*>& hits = impl_->queryScratch;
  overlapPointAll(point, mask, hits, minDepth, maxDepth);
  return hits.empty() ? nullptr : hits.front();
}

Collider* PhysicsWorld::overlapPoint(Vec2 point, LayerMask mask) const {
  return overlapPoint(point, mask, -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity());
}

}  // namespace eg
