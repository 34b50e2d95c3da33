#pragma once
// A headless game for the physics, input and camera tests: one physics step per frame, a fresh
// data folder, and behaviours that write down what reaches them.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "platform/services/settings.h"
#include "support/test_game.h"

namespace eg::test {

// Every physics event, as "begin:Other", "continue:Other", "end:Other" (overlaps and contacts
// kept apart), and optional reactions for tests that act inside a callback.
class EventRecorder : public Behaviour {
 public:
  std::vector<std::string> overlaps, contacts;
  std::vector<std::string>* mirror = nullptr;   // outlives the object
  std::function<void(EventRecorder&, GameObject&)> onBegin;
  void onOverlapBegin(GameObject& o) override { note(overlaps, "begin:", o); if (onBegin) onBegin(*this, o); }
  void onOverlapContinue(GameObject& o) override { note(overlaps, "continue:", o); }
  void onOverlapEnd(GameObject& o) override { note(overlaps, "end:", o); }
  void onContactBegin(GameObject& o) override { note(contacts, "begin:", o); if (onBegin) onBegin(*this, o); }
  void onContactContinue(GameObject& o) override { note(contacts, "continue:", o); }
  void onContactEnd(GameObject& o) override { note(contacts, "end:", o); }
  void note(std::vector<std::string>& v, const char* what, GameObject& o) {
    v.push_back(what + o.name());
    if (mirror) mirror->push_back(v.back());
  }
  int count(const std::vector<std::string>& v, const std::string& what) const {
    int n = 0;
    for (auto& s : v) n += s == what;
    return n;
  }
};

// Pointer hooks in the order they arrive, shared by all recorders of a test.
class HookRecorder : public Behaviour {
 public:
  static inline std::vector<std::string>* sink = nullptr;
  void onPress() override { note("press"); }
  void onRelease() override { note("release"); }
  void onTap() override { note("tap"); }
  void onDrag(Vec2) override { note("drag"); }

 private:
  void note(const char* what) { if (sink) sink->push_back(object().name() + ":" + what); }
};

inline std::filesystem::path fixture(const std::string& name) { return std::filesystem::path(EG_TEST_FIXTURES) / name; }

struct PhysicsGame : TestGame {
  Scene* scene = nullptr;

  PhysicsGame() : TestGame("physics") {
    GameConfig cfg;
    cfg.assetsDir = fixture("physics_assets");
    cfg.fixedFrameTime = 0.02f;   // one physics step per frame
    start(cfg);
    game->registry().add<EventRecorder>("EventRecorder");
    game->registry().add<HookRecorder>("HookRecorder");
    scene = &game->emptyScene();
  }

  int layer(const char* name) const { return game->settings().layerIndex(name); }

  GameObject& object(const std::string& name, Vec2 pos, GameObject* parent = nullptr) {
    GameObject& o = scene->createObject(name, parent);
    o.setPosition(Vec3(pos, 0));
    return o;
  }
  template <class T>
  T& add(GameObject& o, const char* type) { return *static_cast<T*>(o.addComponent(type)); }
  BoxCollider& box(GameObject& o, Vec2 size, bool trigger = false) {
    auto& c = add<BoxCollider>(o, "BoxCollider");
    c.size = size;
    c.setTrigger(trigger);
    c.updateShape();
    return c;
  }
  Rigidbody& body(GameObject& o, BodyType type = BodyType::Dynamic, float gravityScale = 1) {
    auto& rb = add<Rigidbody>(o, "Rigidbody");
    rb.setType(type);
    rb.setGravityScale(gravityScale);
    return rb;
  }
  EventRecorder& recorder(GameObject& o) { return add<EventRecorder>(o, "EventRecorder"); }
  void frames(int n) { game->frames(n); }
};

}  // namespace eg::test
