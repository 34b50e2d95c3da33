#pragma once
// The base of the game's behaviours, the field description used by scene data, and the registry.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene.h"

namespace eg {

class Sprite;
class AnimSet;
class SoundClip;
class Game;

// Bits of layers; scene data writes a list of layer names or a number.
struct LayerMask {
  uint32_t bits = 0xFFFFFFFFu;
  bool contains(int layer) const { return (bits >> layer) & 1u; }
  constexpr bool operator==(const LayerMask&) const = default;
};

// Visits the fields a component exposes to scene data. One describe() serves loading, checking
// and inspection, so each field is named exactly once.
class Fields {
 public:
  virtual ~Fields() = default;
  virtual void field(const char* name, bool& v) = 0;
  virtual void field(const char* name, int& v) = 0;
  virtual void field(const char* name, int8_t& v) = 0;
  virtual void field(const char* name, uint8_t& v) = 0;
  virtual void field(const char* name, float& v) = 0;
  virtual void field(const char* name, std::string& v) = 0;
  virtual void field(const char* name, Vec2& v) = 0;
  virtual void field(const char* name, Vec3& v) = 0;
  virtual void field(const char* name, Color& v) = 0;
  virtual void field(const char* name, LayerMask& v) = 0;
  virtual void field(const char* name, GameObject*& v) = 0;
  virtual void field(const char* name, Template& v) = 0;
  virtual void field(const char* name, const Sprite*& v) = 0;
  virtual void field(const char* name, const AnimSet*& v) = 0;
  virtual void field(const char* name, const SoundClip*& v) = 0;
  virtual void field(const char* name, std::vector<float>& v) = 0;
  virtual void field(const char* name, std::vector<std::string>& v) = 0;
  virtual void field(const char* name, std::vector<GameObject*>& v) = 0;
  virtual void field(const char* name, std::vector<Template>& v) = 0;
  virtual void field(const char* name, std::vector<const Sprite*>& v) = 0;
  // A component on an object given by path; finder picks the component of the wanted type.
  virtual void componentField(const char* name, Component*& v, Component* (*finder)(GameObject&),
                              const char* wantedType) = 0;
  // Marks the field just visited as one the behaviour cannot work without.
  virtual void required() = 0;
  // Every number of the next field visited must lie in [lo, hi]: data outside is an error and
  // the field keeps its value. For numbers that reach Box2D or the camera, where a wild one
  // trips an assertion or stalls a frame. Written before the field: f.within(0, 10)("size", size).
  Fields& within(double lo, double hi) {
    limits_ = {lo, hi, true};
    return *this;
  }

 protected:
  struct Limits {
    double lo = 0, hi = 0;
    bool set = false;
  };
  // The limits for the field being visited; cleared by the visit.
  Limits takeLimits() {
    Limits l = limits_;
    limits_ = {};
    return l;
  }

 private:
  Limits limits_;

 public:

  template <class T>
  Fields& operator()(const char* name, T& v) { field(name, v); return *this; }
  template <ComponentType T>
  Fields& operator()(const char* name, T*& v) {
    Component* c = v;
    componentField(name, c, [](GameObject& o) -> Component* { return o.getComponent<T>(); },
                   typeid(T).name());
    v = static_cast<T*>(c);
    return *this;
  }
  // Enumerations stored as their integer values.
  template <class E> requires std::is_enum_v<E>
  Fields& operator()(const char* name, E& v) {
    int i = static_cast<int>(v); field(name, i); v = static_cast<E>(i); return *this;
  }
};

enum Moment : uint8_t {
  kEveryFrame = 1, kEveryPhysicsStep = 2, kFirstFrame = 4,
  // Told apart because every touching pair hears them after every step.
  kContactContinue = 8, kOverlapContinue = 16,
};

class Behaviour : public Component {
 public:
  bool isBehaviour() const override { return true; }

  // The moments, in frame order (Component adds onCreate, onActivate, onDeactivate, onDestroy).
  // Anything may be cloned, moved or destroyed (removal waits for the end of the frame) in any of
  // them; Box2D bodies and colliders are never made or unmade by hand inside the physics moments.

  // Once, before the first everyFrame, in creation order: find objects by name or tag here.
  virtual void onFirstFrame() {}
  // Every frame while active and enabled, after physics and the pointer hooks, in creation order.
  virtual void everyFrame() {}
  // Every fixed physics step (none at time scale 0), just before Box2D steps: forces and
  // move-to-position targets go here.
  virtual void everyPhysicsStep() {}
  // After a physics step, for triggers: the other object began, goes on or stopped overlapping.
  virtual void onOverlapBegin(GameObject& other) {}
  virtual void onOverlapContinue(GameObject& other) {}
  virtual void onOverlapEnd(GameObject& other) {}
  // After a physics step, for solid colliders: the same for touching.
  virtual void onContactBegin(GameObject& other) {}
  virtual void onContactContinue(GameObject& other) {}
  virtual void onContactEnd(GameObject& other) {}
  // Pointer hooks on this object's collider, before everyFrame: a finger came down on it, lifted
  // (after onTap when it lifted over it), lifted over it, moved while down.
  virtual void onPress() {}
  virtual void onRelease() {}
  virtual void onTap() {}
  virtual void onDrag(Vec2 screen) {}

  // Timed routines, by name. Starting runs the routine at once up to its first wait.
  void start(const std::string& name, Routine r);
  void stop(const std::string& name);
  void stopAll();
  bool isRunning(const std::string& name) const;

  // A disabled behaviour gets no per-frame moments.
  bool enabled = true;

  uint8_t moments() const { return moments_; }
  bool started() const { return started_; }

 private:
  friend class Game;
  friend class Registry;
  uint8_t moments_ = 0;
  bool started_ = false;
};

// Calls f on each enabled behaviour of an object, in component order, and stops as soon as a call
// switches the object off or asks for its destruction: from then on it hears nothing more.
template <class F>
void forEachLiveBehaviour(GameObject& o, F&& f) {
  auto& comps = o.components();
  for (size_t i = 0; i < comps.size(); ++i) {
    if (!o.activeInHierarchy() || o.isDestroying()) return;
    Component* c = comps[i].get();
    if (!c->isBehaviour()) continue;
    auto* b = static_cast<Behaviour*>(c);
    if (b->enabled) f(*b);
  }
}

// Type name -> factory. Detects at compile time which per-frame moments a behaviour overrides,
// so a behaviour that overrides none costs nothing per frame.
class Registry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  template <class T>
  void add(const std::string& name) {
    uint8_t m = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
      if (!std::is_same_v<decltype(&T::everyFrame), void (Behaviour::*)()>) m |= kEveryFrame;
      if (!std::is_same_v<decltype(&T::everyPhysicsStep), void (Behaviour::*)()>) m |= kEveryPhysicsStep;
      if (!std::is_same_v<decltype(&T::onFirstFrame), void (Behaviour::*)()>) m |= kFirstFrame;
      using Touch = void (Behaviour::*)(GameObject&);
      if (!std::is_same_v<decltype(&T::onContactContinue), Touch>) m |= kContactContinue;
      if (!std::is_same_v<decltype(&T::onOverlapContinue), Touch>) m |= kOverlapContinue;
    }
    entries_[name] = Entry{[] { return std::unique_ptr<Component>(new T()); }, m};
  }
  bool has(const std::string& name) const { return entries_.count(name) != 0; }
  std::unique_ptr<Component> create(const std::string& name) const;
  std::vector<std::string> names() const;

  // Run whenever a scene is put in place: where the game hands its player's settings (bindings,
  // vibration) to the engine's services, so every scene starts with the stored ones.
  using SceneStart = void (*)(Game&);
  void addSceneStart(SceneStart f) { sceneStarts_.push_back(f); }
  const std::vector<SceneStart>& sceneStarts() const { return sceneStarts_; }

 private:
  std::vector<SceneStart> sceneStarts_;
  struct Entry { Factory make; uint8_t moments; };
  std::map<std::string, Entry> entries_;
};

// Engine parts are registered by the platform. The engine does not know the game: the app hands
// it the game's registration once, before the first Game is made, and every Game then runs it.
void registerEngineComponents(Registry& r);
using BehaviourRegistration = void (*)(Registry&);
void setBehaviourRegistration(BehaviourRegistration registration);
BehaviourRegistration behaviourRegistration();

}  // namespace eg
