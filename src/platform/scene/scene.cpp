/*
 * Implements the object tree, its transforms and the life of objects in a scene. Objects are built
 * first and started afterwards: startNewObjects marks a whole tree as created, then calls onCreate
 * and onActivate, engine parts before behaviours. Removal is deferred: destroy() queues a request
 * and flushDestroyed() carries it out through removeNow. The scene owns objects through objects_,
 * while parents, children and roots_ are plain pointers that must be unlinked before an object is
 * freed. Slots with a generation number let handles and queued requests notice that an object is
 * gone.
 */
#include "platform/scene/scene.h"

#include <algorithm>
#include <stdexcept>

#include "platform/assets/assets.h"
#include "platform/scene/behaviour.h"
#include "platform/render/camera.h"
#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_builder.h"

namespace eg {

Scene& Component::scene() const { return owner_->scene(); }
Game& Component::game() const { return owner_->scene().game(); }

const std::string& Template::name() const {
  static const std::string none;
  return data_ ? data_->name : none;
}

// ---------------------------------------------------------------- GameObject

namespace {
uint64_t g_serial = 0;
}

// Serials rise with each object made. Since newObject appends to objects_, that list stays sorted
// by serial, and the binary search in removeNow depends on it.
GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), serial_(++g_serial) {}
GameObject::~GameObject() = default;

Game& GameObject::game() const { return scene_->game(); }

void GameObject::setLayer(int l) {
  // Keeps the layer within the 32 bits of a LayerMask: 40 becomes 31 and -1 becomes 0.
  l = std::clamp(l, 0, 31);
  if (l == layer_) return;
  layer_ = uint8_t(l);
  if (!physicsParts_) return;
  scene_->physics().noteLayerChanged();
  scene_->physics().noteMoved(*this);   // its fixtures take the new filter at the next sync
}

// World poses are computed from the parents, so a change here moves every descendant too, and each
// one must have its stamp raised and its physics parts noted.
void GameObject::touchTransform() {
  ++transformStamp_;
  if (physicsParts_ && !physicsMoved_) scene_->physics().noteMoved(*this);
  for (auto* c : children_) c->touchTransform();
}

void GameObject::setLocalPosition(Vec3 p) { localPosition_ = p; notePoseWrite(); touchTransform(); }
void GameObject::setLocalAngle(float deg) { localAngle_ = deg; notePoseWrite(); touchTransform(); }
void GameObject::setLocalScale(Vec2 s) { localScale_ = s; notePoseWrite(); touchTransform(); }

Vec3 GameObject::position() const {
  return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void GameObject::setPosition(Vec3 p) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

// Writes x, y and the angle straight into the fields, so touchTransform does not run and the pose
// is not reported back to physics as a move. Local z is kept. A body at 100 degrees under a parent
// at 30 gets a local angle of 70.
void GameObject::setPoseFromPhysics(Vec2 p, float deg) {
  notePoseWrite();
  if (parent_) {
    Vec3 l = parent_->inverseTransformPoint(Vec3(p, 0));
    localPosition_.x = l.x;
    localPosition_.y = l.y;
    localAngle_ = deg - parent_->angle();
  } else {
    localPosition_.x = p.x;
    localPosition_.y = p.y;
    localAngle_ = deg;
  }
}

float GameObject::angle() const { return parent_ ? parent_->angle() + localAngle_ : localAngle_; }
void GameObject::setAngle(float deg) { setLocalAngle(parent_ ? deg - parent_->angle() : deg); }

// A plain product per axis up the parents; rotation between the levels is not taken into account.
Vec2 GameObject::lossyScale() const {
  if (!parent_) return localScale_;
  Vec2 ps = parent_->lossyScale();
  return {ps.x * localScale_.x, ps.y * localScale_.y};
}

Vec2 GameObject::right() const { return rotated({1, 0}, angle()); }
Vec2 GameObject::up() const { return rotated({0, 1}, angle()); }

void GameObject::translate(Vec3 d, Space space) {
  if (space == Space::Self) {
    // The offset is turned by the object's angle but not scaled, so its length stays in world
    // units.
    Vec2 w = rotated(d.xy(), angle());
    d = Vec3(w, d.z);
  }
  setPosition(position() + d);
}

// Scale first, then rotate, then add the origin; z is only shifted. With the origin at x = 10,
// scale 2 and angle 0, local x = 3 gives 16.
Vec3 GameObject::transformPoint(Vec3 local) const {
  Vec2 s = lossyScale();
  Vec2 p = rotated({local.x * s.x, local.y * s.y}, angle());
  Vec3 o = position();
  return {o.x + p.x, o.y + p.y, o.z + local.z};
}

// Undoes transformPoint in reverse order: (16 - 10) / 2 = 3. An axis with scale 0 cannot be
// inverted and yields 0 instead of a division by zero.
Vec3 GameObject::inverseTransformPoint(Vec3 world) const {
  Vec3 o = position();
  Vec2 p = rotated({world.x - o.x, world.y - o.y}, -angle());
  Vec2 s = lossyScale();
  return {s.x != 0 ? p.x / s.x : 0, s.y != 0 ? p.y / s.y : 0, world.z - o.z};
}

bool GameObject::isAncestorOf(const GameObject& o) const {
  for (auto* p = o.parent_; p; p = p->parent_)
    if (p == this) return true;
  return false;
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
  // Hanging an object under itself or a descendant would close a loop, and the recursive walks
  // over parents and children would not end.
  if (parent == parent_ || parent == this || (parent && isAncestorOf(*parent))) return;
  // World values are read before relinking, because afterwards they would be computed through the
  // new parent.
  Vec3 wp = position();
  float wa = angle();
  Vec2 ws = lossyScale();
  auto& roots = scene_->roots_;
  if (parent_) std::erase(parent_->children_, this);
  else std::erase(roots, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  else roots.push_back(this);
  if (keepWorld) {
    setPosition(wp);
    setAngle(wa);
    Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
    // Divides out the new parent's scale: world scale 2 under a parent of 4 becomes 0.5 locally.
    // For a parent scale of 0 the world value is taken as it is.
    localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y};
    notePoseWrite();
  }
  touchTransform();
  // Activation follows the new parent.
  bool should = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (created_ && should != activeInHierarchy_) {
    std::vector<GameObject*> changed;
    setActiveInHierarchy(should, changed);
    for (auto* o : changed) scene_->activationChanged(*o, should);
  } else if (!created_) {
    // Before creation only the flag is set and no callbacks run; startTree works it out again.
    activeInHierarchy_ = should;
  }
}

GameObject* GameObject::child(std::string_view name) const {
  for (auto* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

// Walks one name at a time through direct children, inactive ones included. Empty parts and "."
// stay in place, so an empty path gives this object and "a/" gives the same as "a". A missing name
// gives null.
GameObject* GameObject::findPath(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    if (head.empty() || head == ".") { /* stay */ }
    else cur = cur->child(head);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<GameObject*>(cur);
}

void GameObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  bool should = on && (!parent_ || parent_->activeInHierarchy_);
  if (!created_) { activeInHierarchy_ = should; return; }
  if (should == activeInHierarchy_) return;
  std::vector<GameObject*> changed;
  // All flags in the subtree change before the first callback, so no handler sees it half
  // switched.
  setActiveInHierarchy(should, changed);
  for (auto* o : changed) scene_->activationChanged(*o, should);
}

// Stops where nothing changes: a child that is itself switched off stays off when its parent comes
// on, and its subtree is left out of the list.
void GameObject::setActiveInHierarchy(bool on, std::vector<GameObject*>& changed) {
  bool target = on && activeSelf_;
  if (target == activeInHierarchy_) return;
  activeInHierarchy_ = target;
  changed.push_back(this);
  for (auto* c : children_) c->setActiveInHierarchy(target, changed);
}

void GameObject::removeTouchListener(Behaviour& b) {
  std::erase(touchListeners_, &b);
  ++touchEpoch_;
}

Component* GameObject::addComponent(const std::string& typeName) {
  Component& c = scene_->newComponent(*this, typeName);
  c.onCreate();
  if (auto* b = dynamic_cast<Behaviour*>(&c)) scene_->game().addBehaviour(*b);
  if (activeInHierarchy_) c.onActivate();
  return &c;
}

// ---------------------------------------------------------------- Scene

namespace {
uint64_t g_scenes = 0;
}

Scene::Scene(Game& game, std::string name) : game_(&game), name_(std::move(name)), serial_(++g_scenes) {
  physics_ = std::make_unique<PhysicsWorld>(game, *this);
}

Scene::~Scene() { destroyAll(); }

// Gives the oldest active match. An object waiting for destruction stays listed and active until
// flushDestroyed, so it can still be found; the tag searches behave the same way.
GameObject* Scene::find(std::string_view name) const {
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && o->name_ == name) return o.get();
  return nullptr;
}

GameObject* Scene::findIncludingInactive(std::string_view name) const {
  for (auto& o : objects_)
    if (o->name_ == name) return o.get();
  return nullptr;
}

GameObject* Scene::findPath(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto* r : roots_) {
    if (r->name_ != head) continue;
    if (slash == std::string_view::npos) return r;
    // Several roots may share a name, so a root without the rest of the path does not end the
    // search.
    if (auto* f = r->findPath(path.substr(slash + 1))) return f;
  }
  return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
  return out;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && o->tag_ == tag) return o.get();
  return nullptr;
}

int Scene::countWithTag(std::string_view tag) const {
  int n = 0;
  for (auto& o : objects_) n += o->activeInHierarchy_ && o->tag_ == tag;
  return n;
}

// Only builds and links the object; no callbacks run until startNewObjects. A reused slot keeps
// the generation raised by releaseSlot, so a handle holding slot 3, generation 1 does not match
// the next object there, which has generation 2.
GameObject& Scene::newObject(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *objects_.back();
  if (freeSlots_.empty()) {
    o.slot_ = static_cast<uint32_t>(slots_.size());
    slots_.push_back({&o, 1});
  } else {
    o.slot_ = freeSlots_.back();
    freeSlots_.pop_back();
    slots_[o.slot_].obj = &o;
  }
  o.generation_ = slots_[o.slot_].generation;
  o.parent_ = parent;
  if (parent) parent->children_.push_back(&o);
  else roots_.push_back(&o);
  return o;
}

Component& Scene::newComponent(GameObject& o, const std::string& typeName) {
  auto c = game_->registry().create(typeName);
  // Thrown before the object is touched, so an unknown name leaves its component list unchanged.
  if (!c) throw std::runtime_error("unknown component type \"" + typeName + "\"");
  c->owner_ = &o;
  c->typeName_ = typeName;
  o.components_.push_back(std::move(c));
  return *o.components_.back();
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
  GameObject& o = newObject(std::move(name), parent);
  startNewObjects(o);
  return o;
}

void Scene::startTree(GameObject& o, std::vector<GameObject*>& fresh) {
  if (o.created_) return;
  // Set before any callback, so a nested start skips this object. Parents come before children
  // because a child's activity is derived from its parent's.
  o.created_ = true;
  o.activeInHierarchy_ = o.activeSelf_ && (!o.parent_ || o.parent_->activeInHierarchy_);
  fresh.push_back(&o);
  for (auto* c : o.children_) startTree(*c, fresh);
}

void Scene::startNewObjects(GameObject& root) { startNewObjects(std::vector<GameObject*>{&root}); }

void Scene::startNewObjects(const std::vector<GameObject*>& roots) {
  std::vector<GameObject*> fresh;
  for (auto* r : roots) startTree(*r, fresh);
  // Engine parts first at each moment, so behaviours find their bodies and renderers ready.
  for (int pass = 0; pass < 2; ++pass)
    for (auto* o : fresh)
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (c->isBehaviour() != (pass == 1)) continue;
        c->onCreate();
        if (pass == 1) game_->addBehaviour(static_cast<Behaviour&>(*c));
      }
  for (int pass = 0; pass < 2; ++pass)
    for (auto* o : fresh) {
      // Checked again here, since an onCreate may have switched the object off or asked for its
      // destruction.
      if (!o->activeInHierarchy_ || o->destroying_) continue;
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (c->isBehaviour() == (pass == 1)) c->onActivate();
      }
    }
}

void Scene::activationChanged(GameObject& o, bool active) {
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < o.components_.size(); ++i) {
      Component* c = o.components_[i].get();
      if (c->isBehaviour() != (pass == 1)) continue;
      if (active) c->onActivate();
      else {
        // Routines end before the handler runs, so onDeactivate already finds them stopped.
        if (pass == 1) static_cast<Behaviour*>(c)->stopAll();
        c->onDeactivate();
      }
    }
}

GameObject& Scene::clone(const Template& t, Vec3 position, float angle, GameObject* parent) {
  GameObject& root = SceneBuilder::instantiate(*this, t, parent);
  if (parent) {
    // Position and angle are world values, as when a template is cloned under a parent.
    root.setPosition(position);
    root.setAngle(angle);
  } else {
    root.setLocalPosition(position);
    root.setLocalAngle(angle);
  }
  // Started only once placed, so onCreate and onActivate see the final position and angle.
  startNewObjects(root);
  return root;
}

void Scene::destroy(GameObject& o, float delaySeconds) {
  if (o.destroying_) return;
  float at = float(game_->time().time()) + std::max(0.0f, delaySeconds);
  // Without a delay the whole tree is marked at once, though it is removed only at the flush. With
  // a delay of 2 at time 10 the request falls due at 12, and until then the object is not marked
  // and can still be destroyed sooner.
  if (delaySeconds <= 0) {
    auto mark = [](auto& self, GameObject& g) -> void {
      g.destroying_ = true;
      for (auto* c : g.children_) self(self, *c);
    };
    mark(mark, o);
  }
  pendingDestroy_.push_back({&o, delaySeconds <= 0 ? -1.0f : at, o.slot_, o.generation_});
}

void Scene::flushDestroyed(float scaledTime) {
  if (pendingDestroy_.empty()) return;
  // Due requests are taken out first because removal callbacks may queue new ones, which then wait
  // for the next flush. Moving the scratch list out and back keeps its capacity.
  std::vector<PendingDestroy> due = std::move(due_);
  due.clear();
  size_t kept = 0;
  for (const PendingDestroy& p : pendingDestroy_) {
    if (p.at < 0 || p.at <= scaledTime) due.push_back(p);
    else pendingDestroy_[kept++] = p;
  }
  pendingDestroy_.resize(kept);
  for (auto& d : due) {
    // An ancestor may already have taken it.
    if (GameObject* o = resolve(d.slot, d.generation)) removeNow(*o);
  }
  due.clear();
  due_ = std::move(due);
}

// Order matters: deactivate the whole tree, call onDestroy, release the slots, unlink, then free.
// Handles into the tree therefore still resolve during the callbacks.
void Scene::removeNow(GameObject& root) {
  std::vector<GameObject*> tree = std::move(removing_);
  tree.clear();
  auto collect = [&](auto& self, GameObject& g) -> void {
    tree.push_back(&g);
    g.destroying_ = true;
    for (auto* c : g.children_) self(self, *c);
  };
  collect(collect, root);
  for (auto* g : tree) {
    if (g->activeInHierarchy_ && g->created_) {
      g->activeInHierarchy_ = false;
      activationChanged(*g, false);
    }
  }
  for (auto* g : tree) objectDestroyed(*g);
  for (auto* g : tree) releaseSlot(*g);
  if (root.parent_) std::erase(root.parent_->children_, &root);
  else std::erase(roots_, &root);
  // The objects list is in creation order, so the tree is found from its oldest object on
  // instead of by a look at every object of the scene.
  auto older = [](const GameObject* a, const GameObject* b) { return a->serial_ < b->serial_; };
  std::sort(tree.begin(), tree.end(), older);
  // Must come before the objects are freed, because the comparison reads serial_ through p.obj.
  if (!pendingDestroy_.empty())
    std::erase_if(pendingDestroy_, [&](auto& p) { return std::binary_search(tree.begin(), tree.end(), p.obj, older); });
  auto first = std::lower_bound(objects_.begin(), objects_.end(), tree.front()->serial_,
                                [](const std::unique_ptr<GameObject>& u, uint64_t s) { return u->serial_ < s; });
  size_t next = 0;   // the tree's next object in creation order
  // Works because remove_if visits the list in order. With serials 2, 4, 5, 7 and a tree of 4 and
  // 7, the scan starts at 4, drops it, keeps 5 and drops 7.
  auto gone = [&](const std::unique_ptr<GameObject>& u) {
    if (next == tree.size() || u.get() != tree[next]) return false;
    ++next;
    return true;
  };
  objects_.erase(std::remove_if(first, objects_.end(), gone), objects_.end());
  tree.clear();
  removing_ = std::move(tree);
}

void Scene::releaseSlot(GameObject& o) {
  Slot& s = slots_[o.slot_];
  if (s.obj != &o) return;
  s.obj = nullptr;
  ++s.generation;
  freeSlots_.push_back(o.slot_);
}

// Every behaviour is stopped and unregistered before the first onDestroy, and the components
// themselves still exist while each one hears it.
void Scene::objectDestroyed(GameObject& o) {
  for (auto& c : o.components_) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
      b->stopAll();
      game_->removeBehaviour(*b);
    }
  }
  for (auto& c : o.components_) c->onDestroy();
}

void Scene::destroyAll() {
  if (tearingDown_) return;
  tearingDown_ = true;
  // Marked up front, so a destroy() call from an onDestroy handler returns at once. Unlike
  // removeNow, this path sends no onDeactivate.
  for (auto& o : objects_) o->destroying_ = true;
  for (auto& o : objects_) if (o->created_) objectDestroyed(*o);
  objects_.clear();
  for (auto& slot : slots_) { slot.obj = nullptr; ++slot.generation; }
  roots_.clear();
  pendingDestroy_.clear();
  mainCamera_ = nullptr;
  // Released last, after the objects and components that may still use it.
  physics_.reset();
}

}  // namespace eg
