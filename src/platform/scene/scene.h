#pragma once
// Scene objects, their transforms and components, and the scene that owns them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"

namespace eg {

class Game;
class Scene;
class GameObject;
class Fields;
class PhysicsWorld;
class Camera;
class Behaviour;
struct TemplateData;

enum class Space { World, Self };

// Anything attached to a scene object: engine parts (sprite renderer, rigid body...) and behaviours.
class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& object() const { return *owner_; }
  Scene& scene() const;
  Game& game() const;
  const std::string& typeName() const { return typeName_; }
  virtual bool isBehaviour() const { return false; }

  // Fields set from scene data, told once per class.
  virtual void describe(Fields&) {}

  // Lifecycle, called by the scene. Engine parts run before behaviours at each moment.
  // Once, when all fields of the whole clone or scene are set: take your own parts here; the
  // cloner configures the clone right after.
  virtual void onCreate() {}
  // Each time the object becomes active in the hierarchy, or inactive; routines end on the latter.
  virtual void onActivate() {}
  virtual void onDeactivate() {}
  // Once, at the end of the frame the object is removed: drop what points at others, start nothing.
  virtual void onDestroy() {}

 private:
  friend class Scene;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  std::string typeName_;
};

template <class T>
concept ComponentType = std::is_base_of_v<Component, T>;

class alignas(64) GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Scene& scene() const { return *scene_; }
  Game& game() const;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  int layer() const { return layer_; }
  void setLayer(int l);

  // Activation through the hierarchy.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);
  // True from the moment destruction is asked until removal at the end of the frame.
  bool isDestroying() const { return destroying_; }

  // Transform. Angles are degrees about the screen normal, counter-clockwise.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  float localAngle() const { return localAngle_; }
  void setLocalAngle(float deg);
  Vec2 localScale() const { return localScale_; }
  void setLocalScale(Vec2 s);

  Vec3 position() const;           // world
  void setPosition(Vec3 p);        // world
  void setPosition(Vec2 p) { setPosition(Vec3(p, position().z)); }
  float angle() const;             // world
  void setAngle(float deg);        // world
  Vec2 lossyScale() const;         // world scale, ignoring shear
  Vec2 right() const;              // world direction of local +x
  Vec2 up() const;                 // world direction of local +y
  void translate(Vec3 d, Space space = Space::Self);
  void rotate(float deg) { setLocalAngle(localAngle_ + deg); }
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec2 transformDirection(Vec2 local) const { return rotated(local, angle()); }
  Vec2 inverseTransformDirection(Vec2 world) const { return rotated(world, -angle()); }
  // Bumped whenever this object's or an ancestor's transform is written (not by physics write-back).
  uint32_t transformStamp() const { return transformStamp_; }
  // Parts posed by animators. An animator claims each part it poses; any write of a claimed
  // part's local transform other than by its sole animator bumps the pose epoch, so an animator
  // whose unchanging poses are in place need not look at those parts while the epoch stays.
  static constexpr uint32_t kManyPosers = ~uint32_t(0);   // no animator has this id
  void claimPose(uint32_t animatorId) { poser_ = poser_ == 0 || poser_ == animatorId ? animatorId : kManyPosers; }
  static uint32_t poseEpoch() { return poseEpoch_; }
  // An animator's writes: as the setters, but without telling the others when it alone poses.
  void poseLocalPosition(Vec3 p, uint32_t animatorId) { localPosition_ = p; notePoseWrite(animatorId); touchTransform(); }
  void poseLocalAngle(float deg, uint32_t animatorId) { localAngle_ = deg; notePoseWrite(animatorId); touchTransform(); }
  void poseLocalScale(Vec2 s, uint32_t animatorId) { localScale_ = s; notePoseWrite(animatorId); touchTransform(); }
  // Physics write-back: world x, y (local z kept) and world angle, without bumping any stamp,
  // so the body is not teleported back to where it already is.
  void setPoseFromPhysics(Vec2 worldPos, float worldAngleDeg);
  // Colliders and rigidbodies on this object count themselves here; moves of such objects are
  // noted for the physics queries, which then sync only what moved.
  void notePhysicsPart(int delta) { physicsParts_ = uint16_t(physicsParts_ + delta); }
  // Behaviours that listen to going on touching list themselves here, in component order (the
  // order they are added in): touching pairs without one cost no calls after each step, and
  // those with one reach the listeners without a walk over every component.
  void addTouchListener(Behaviour& b) {
    touchListeners_.push_back(&b);
    ++touchEpoch_;
  }
  void removeTouchListener(Behaviour& b);
  bool hasTouchListeners() const { return !touchListeners_.empty(); }
  const std::vector<Behaviour*>& touchListeners() const { return touchListeners_; }
  // Changes whenever a listener comes or goes anywhere (or a collider moves to another body), so
  // a touching pair's "nobody listens" holds while this stays the same.
  static uint32_t touchEpoch() { return touchEpoch_; }
  static void touchersChanged() { ++touchEpoch_; }

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  void setParent(GameObject* parent, bool keepWorld = true);
  GameObject* child(std::string_view name) const;        // direct child by name
  GameObject* findPath(std::string_view path) const;     // "A/B/C" below this object
  bool isAncestorOf(const GameObject& o) const;

  // Components.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <ComponentType T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <ComponentType T>
  T* getComponentInChildren() const {
    if (auto* t = getComponent<T>()) return t;
    for (auto* ch : children_)
      if (auto* t = ch->getComponentInChildren<T>()) return t;
    return nullptr;
  }
  template <ComponentType T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  template <ComponentType T>
  void getComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  // Adds a component by registered type name at run time (fields keep their defaults).
  Component* addComponent(const std::string& typeName);

  uint64_t serial() const { return serial_; }  // creation order
  // Where the scene keeps this object for handles: a slot and the slot's generation.
  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }

 private:
  friend class Scene;
  friend class PhysicsWorld;
  void setActiveInHierarchy(bool on, std::vector<GameObject*>& changed);
  void touchTransform();
  void notePoseWrite(uint32_t by = 0) { if (poser_ && poser_ != by) ++poseEpoch_; }

  // What a frame reads and writes of every object (transform, activation, the children a move
  // reaches) shares one cache line: a crowd of posed parts costs a line a part.
  Vec3 localPosition_;
  float localAngle_ = 0;
  Vec2 localScale_{1, 1};
  uint32_t transformStamp_ = 0;
  uint16_t physicsParts_ = 0;
  bool physicsMoved_ = false;   // waiting in the physics world's moved list
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  bool created_ = false;
  uint8_t layer_ = 0;
  uint32_t poser_ = 0;   // the animator posing this part: none (0), one, or kManyPosers
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  static inline uint32_t touchEpoch_ = 1;
  static inline uint32_t poseEpoch_ = 1;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Behaviour*> touchListeners_;
  uint64_t serial_ = 0;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// A template: an object tree stored as data and instantiated by cloning.
class Template {
 public:
  Template() = default;
  explicit Template(const TemplateData* d) : data_(d) {}
  explicit operator bool() const { return data_ != nullptr; }
  const TemplateData* data() const { return data_; }
  const std::string& name() const;
  bool operator==(const Template&) const = default;

 private:
  const TemplateData* data_ = nullptr;
};

class Scene {
 public:
  Scene(Game& game, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Game& game() const { return *game_; }
  const std::string& name() const { return name_; }
  // Which scene this is: a new scene may take a gone one's address, never its serial.
  uint64_t serial() const { return serial_; }

  // Lookups. Name and tag searches are linear: do them on creation or first frame, keep the result.
  // An object whose destruction was asked is still found until its removal at the end of the frame.
  GameObject* find(std::string_view name) const;              // active objects only, first in creation order
  GameObject* findIncludingInactive(std::string_view name) const;
  GameObject* findPath(std::string_view path) const;          // "Root/Child/Grandchild", active or not
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;  // active only
  GameObject* findWithTag(std::string_view tag) const;
  int countWithTag(std::string_view tag) const;               // active only
  const std::vector<GameObject*>& roots() const { return roots_; }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // Clones a template; the clone gets onCreate and onActivate at once and its first frame
  // before its first everyFrame, so the caller can configure it now.
  GameObject& clone(const Template& t, Vec3 position, float angle = 0, GameObject* parent = nullptr);
  GameObject& clone(const Template& t, Vec2 position, float angle = 0, GameObject* parent = nullptr) {
    return clone(t, Vec3(position, 0), angle, parent);
  }
  // An empty object created from code.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);

  // Removal always happens at the end of the frame; a delay counts scaled time.
  void destroy(GameObject& o, float delaySeconds = 0);

  // The object in a handle's slot if it is still the same object, else null. O(1).
  GameObject* resolve(uint32_t slot, uint32_t generation) const {
    return slot < slots_.size() && slots_[slot].generation == generation ? slots_[slot].obj : nullptr;
  }

  PhysicsWorld& physics() { return *physics_; }
  Camera* mainCamera() const { return mainCamera_; }
  void setMainCamera(Camera* c) { mainCamera_ = c; }

  // --- used by the engine ---
  GameObject& newObject(std::string name, GameObject* parent);   // no moments yet
  Component& newComponent(GameObject& o, const std::string& typeName);  // throws on unknown type
  // Runs onCreate / onActivate for objects built since the last call, in creation order.
  void startNewObjects(GameObject& root);
  void startNewObjects(const std::vector<GameObject*>& roots);
  void flushDestroyed(float scaledTime);  // frame step 7
  void destroyAll();
  void activationChanged(GameObject& o, bool active);
  void objectDestroyed(GameObject& o);

 private:
  friend class GameObject;
  void startTree(GameObject& o, std::vector<GameObject*>& fresh);
  void removeNow(GameObject& o);

  Game* game_;
  std::string name_;
  uint64_t serial_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  struct Slot { GameObject* obj; uint32_t generation; };
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  void releaseSlot(GameObject& o);
  struct PendingDestroy { GameObject* obj; float at; uint32_t slot; uint32_t generation; };
  std::vector<PendingDestroy> pendingDestroy_;
  std::vector<PendingDestroy> due_;       // scratch for flushDestroyed
  std::vector<GameObject*> removing_;     // scratch for removeNow
  std::unique_ptr<PhysicsWorld> physics_;
  Camera* mainCamera_ = nullptr;
  bool tearingDown_ = false;
};

}  // namespace eg
