#pragma once
// Looks into a game's current scene by object name and taps its objects with a finger, for the
// fixtures that drive real scenes. Missing objects and components throw, naming what was asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/assets/assets.h"
#include "platform/render/camera.h"
#include "platform/input/input.h"
#include "platform/services/loop.h"
#include "platform/render/render.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_builder.h"
#include "platform/render/ui.h"

namespace eg::test {

// Always the game's scene of the moment, so a probe stays valid across scene changes.
class SceneProbe {
 public:
  explicit SceneProbe(Game& game) : game_(game) {}

  Scene& scene() const { return game_.scene(); }

  // A name, or "Name/Child/..." below the first object of that name; inactive objects count.
  GameObject* find(const std::string& name) const {
    size_t slash = name.find('/');
    GameObject* o = scene().findIncludingInactive(name.substr(0, slash));
    if (!o || slash == std::string::npos) return o;
    return o->findPath(name.substr(slash + 1));
  }
  GameObject& object(const std::string& name) const {
    GameObject* o = find(name);
    if (!o) throw std::runtime_error("no object \"" + name + "\" in scene " + scene().name());
    return *o;
  }
  template <class T>
  T& component(const std::string& name) const {
    T* c = object(name).getComponent<T>();
    if (!c) throw std::runtime_error("object \"" + name + "\" lacks the component");
    return *c;
  }
  Template templ(const std::string& name) const {
    const TemplateData* t = game_.assets().templ(name);
    if (!t) throw std::runtime_error("no template " + name);
    return Template(t);
  }

  std::string spriteOf(const std::string& name) const {
    auto& r = component<SpriteRenderer>(name);
    return r.sprite ? r.sprite->name : "";
  }
  float alphaOf(const std::string& name) const { return component<SpriteRenderer>(name).color.a; }
  std::string textOf(const std::string& name) const { return component<Text>(name).text; }
  float depth(const std::string& name) const { return object(name).position().z; }
  bool active(const std::string& name) const { return object(name).activeInHierarchy(); }
  // Active with its sprite switched on.
  bool visible(const std::string& name) const {
    return active(name) && component<SpriteRenderer>(name).visible;
  }
  // Active and at a depth the camera sees.
  bool shown(const std::string& name) const {
    GameObject& o = object(name);
    return o.activeInHierarchy() && scene().mainCamera()->seesDepth(o.position().z);
  }

  // Screen pixel of a world point, or of an object, through the main camera.
  Vec2 screenAt(Vec3 world) const {
    Vec3 s = scene().mainCamera()->worldToScreen(world);
    return {s.x, s.y};
  }
  Vec2 screenOf(const std::string& name) const { return screenAt(object(name).position()); }

  // A finger goes down over the object in one frame and lifts in the next.
  void tap(const std::string& name) const {
    Vec2 at = screenOf(name);
    game_.input().fingerDown(0, at);
    game_.frame();
    game_.input().fingerUp(0, at);
    game_.frame();
  }
  // The two halves of a tap, for holding a finger on an object across frames.
  void press(const std::string& name) const {
    game_.input().fingerDown(0, screenOf(name));
    game_.frame();
  }
  void release(const std::string& name) const {
    game_.input().fingerUp(0, screenOf(name));
    game_.frame();
  }

  // Runs frames until the scene of that name is in place; false after the limit.
  bool runUntilScene(const std::string& name, int maxFrames) const {
    for (int i = 0; i < maxFrames && scene().name() != name; ++i) game_.frame();
    return scene().name() == name;
  }

 private:
  Game& game_;
};

// Builds a scene file of the test fixtures (it may place the real templates), installs it and
// runs its first frames; every problem in the file fails the test.
inline void openFixture(Game& game, const std::string& file, int frames = 2) {
  std::string error;
  SceneData data;
  data.name = file;
  data.file = "fixtures/" + file;
  nlohmann::json doc = Assets::readJson(std::filesystem::path(EG_TEST_FIXTURES) / file, error);
  ASSERT_TRUE(doc.is_object()) << error;
  data.objects = doc["objects"];
  auto s = std::make_unique<Scene>(game, file);
  std::vector<std::string> errors;
  SceneBuilder::buildScene(*s, data, errors);
  for (auto& e : errors) ADD_FAILURE() << e;
  game.replaceScene(std::move(s));
  game.frames(frames);
}

}  // namespace eg::test
