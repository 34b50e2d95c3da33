// Contact and overlap events: noted by the Box2D listener, delivered to behaviours after the step.
#include <cassert>

#include "platform/physics/physics_impl.h"

namespace eg {

// ---------------------------------------------------------------- PairTable

uint64_t PairTable::hash(const Collider* a, const Collider* b) {
  uint64_t x = uint64_t(reinterpret_cast<uintptr_t>(a)) >> 3;
  uint64_t y = uint64_t(reinterpret_cast<uintptr_t>(b)) >> 3;
  uint64_t h = x * 0x9E3779B97F4A7C15ull ^ (y * 0xC2B2AE3D27D4EB4Full);
  return h ^ (h >> 29);
}

int PairTable::probe(const Collider* a, const Collider* b) const {
  size_t mask = index_.size() - 1;
  for (size_t i = hash(a, b) & mask;; i = (i + 1) & mask) {
    int32_t k = index_[i];
    if (k < 0) return int(i);
    const ContactPair& p = pairs_[size_t(k)];
    if (p.a == a && p.b == b) return int(i);
  }
}

void PairTable::rebuild(size_t slots) {
  index_.assign(slots, -1);
  for (size_t k = 0; k < pairs_.size(); ++k) index_[size_t(probe(pairs_[k].a, pairs_[k].b))] = int32_t(k);
}

// A pair is kept in the colliders' creation order, not their addresses, so who hears first is
// the same on every machine.
static bool older(const Collider* a, const Collider* b) { return a->impl()->order < b->impl()->order; }

ContactPair& PairTable::get(Collider* a, Collider* b) {
  if (older(b, a)) std::swap(a, b);
  if ((pairs_.size() + 1) * 2 > index_.size()) rebuild(std::max<size_t>(64, index_.size() * 2));
  int slot = probe(a, b);
  if (index_[size_t(slot)] >= 0) {
    ContactPair& p = pairs_[size_t(index_[size_t(slot)])];
    if (p.dropped) p = ContactPair{a, b};   // a new collider where a destroyed one was
    return p;
  }
  index_[size_t(slot)] = int32_t(pairs_.size());
  pairs_.push_back(ContactPair{a, b});
  return pairs_.back();
}

ContactPair* PairTable::find(Collider* a, Collider* b) {
  if (index_.empty()) return nullptr;
  if (older(b, a)) std::swap(a, b);
  int32_t k = index_[size_t(probe(a, b))];
  if (k < 0 || pairs_[size_t(k)].dropped) return nullptr;
  return &pairs_[size_t(k)];
}

void PairTable::dropCollider(const Collider* c) {
  for (auto& p : pairs_)
    if (p.a == c || p.b == c) { p.dropped = true; p.count = 0; mayShrink_ = true; }
}

void PairTable::compact() {
  if (!mayShrink_) return;
  mayShrink_ = false;
  size_t n = pairs_.size();
  std::erase_if(pairs_, [](const ContactPair& p) {
    return p.dropped || (p.count == 0 && !p.began && !p.ended && !p.flash);
  });
  if (pairs_.size() != n) rebuild(index_.size());
}

// ---------------------------------------------------------------- listener

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider* a = colliderOf(fa);
  Collider* b = colliderOf(fb);
  if (a == b) return;
  ContactPair& p = pairs.get(a, b);
  if (p.count == 0) {
    if (p.ended) p.ended = false;   // apart and back before anyone heard: it simply goes on
    else p.began = true;
    p.trigger = fa->IsSensor() || fb->IsSensor();
  }
  ++p.count;
}

void PhysicsWorld::Impl::EndContact(b2Contact* contact) {
  Collider* a = colliderOf(contact->GetFixtureA());
  Collider* b = colliderOf(contact->GetFixtureB());
  ContactPair* p = pairs.find(a, b);
  if (!p || p->count == 0) return;
  if (--p->count > 0) return;
  pairs.noteApart();
  // Also called from inside DestroyBody/DestroyFixture: the colliders are still alive then.
  if (a->object().isDestroying() || b->object().isDestroying()) {
    p->dropped = true;
  } else if (p->began) {
    p->began = false;
    p->flash = true;
  } else {
    p->ended = true;
  }
}

// ---------------------------------------------------------------- delivery

namespace {

enum class Phase { Begin, Continue, End };

// Each phase is its own code: going on touching, the common call, stays small.
template <Phase P>
void deliverTo(GameObject& receiver, GameObject& other, bool trigger) {
  if constexpr (P == Phase::Continue) {
    // Most behaviours ignore going on touching: only the listeners are called, in component
    // order, and none once a call switches the object off.
    const std::vector<Behaviour*>& listeners = receiver.touchListeners();
    const uint8_t wants = trigger ? kOverlapContinue : kContactContinue;
    for (size_t i = 0; i < listeners.size(); ++i) {
      if (!receiver.activeInHierarchy() || receiver.isDestroying()) return;
      Behaviour& b = *listeners[i];
      if (!b.enabled || !(b.moments() & wants)) continue;
      if (trigger) b.onOverlapContinue(other);
      else b.onContactContinue(other);
    }
  } else {
    forEachLiveBehaviour(receiver, [&](Behaviour& b) {
      if (trigger) {
        if constexpr (P == Phase::Begin) b.onOverlapBegin(other);
        else b.onOverlapEnd(other);
      } else {
        if constexpr (P == Phase::Begin) b.onContactBegin(other);
        else b.onContactEnd(other);
      }
    });
  }
}

// The collider's object, and the rigidbody's object when the collider rides on an ancestor.
template <Phase P>
void deliverSide(Collider& mine, Collider& theirs, bool trigger) {
  GameObject& me = mine.object();
  GameObject& other = theirs.object();
  deliverTo<P>(me, other, trigger);
  if (Rigidbody* rb = mine.impl()->rb; rb && &rb->object() != &me) deliverTo<P>(rb->object(), other, trigger);
}

bool heard(const Collider& c) {
  const GameObject& me = c.object();
  if (me.hasTouchListeners()) return true;
  const Rigidbody* rb = c.impl()->rb;
  return rb && &rb->object() != &me && rb->object().hasTouchListeners();
}

template <Phase P>
void send(Collider& a, Collider& b, bool trigger) {
  // A collider disabled by an earlier callback stops touching at once; its end comes later.
  if (P != Phase::End && (!a.enabled || !b.enabled)) return;
  deliverSide<P>(a, b, trigger);
  deliverSide<P>(b, a, trigger);
}

}  // namespace

void PhysicsWorld::Impl::deliver() {
  delivering = true;
  auto& v = pairs.pairs();
  const size_t n = v.size();
  for (size_t i = 0; i < n; ++i) {
    ContactPair& live = v[i];
    if (live.dropped) continue;
    if (!live.began && !live.ended && !live.flash) {
      // Going on touching, the common case: nothing to do while nobody can hear it.
      if (live.count == 0) continue;
      const uint32_t epoch = GameObject::touchEpoch();
      if (live.silentEpoch == epoch) continue;
      if (!heard(*live.a) && !heard(*live.b)) {
        live.silentEpoch = epoch;
        continue;
      }
      send<Phase::Continue>(*live.a, *live.b, live.trigger);
      continue;
    }
    const ContactPair p = live;   // callbacks may drop the pair's colliders
    live.began = live.ended = live.flash = false;
    if (p.began) send<Phase::Begin>(*p.a, *p.b, p.trigger);
    else if (p.flash) {
      send<Phase::Begin>(*p.a, *p.b, p.trigger);
      send<Phase::End>(*p.a, *p.b, p.trigger);
    } else {
      send<Phase::End>(*p.a, *p.b, p.trigger);
    }
  }
  assert(v.size() == n && "pairs changed during delivery");
  delivering = false;
  pairs.compact();
}

}  // namespace eg
