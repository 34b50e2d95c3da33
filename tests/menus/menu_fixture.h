#pragma once
// A headless game over the real assets with an empty store of its own, and taps by object name.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/loop.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/scene_builder.h"
#include "platform/assets.h"
#include "platform/shared_state.h"
#include "platform/ui.h"
#include "support/test_game.h"

namespace eg::test {

class MenuGame : public ::testing::Test {
 protected:
  void SetUp() override {
    resetSharedState();
    game_.start();
  }
  void TearDown() override { game_.game.reset(); }

  Game& game() { return *game_; }
  Prefs& prefs() { return game_->prefs(); }
  Scene& scene() { return game_->scene(); }

  // Loads a scene of the assets and runs its first frames.
  void open(const std::string& name, int frames = 2) {
    ASSERT_TRUE(game_->loadScene(name)) << name;
    game_->frames(frames);
  }
  // Builds a fixture scene from tests/fixtures (it may place the real templates).
  void openFixture(const std::string& file, int frames = 2) {
    std::string error;
    SceneData data;
    data.name = file;
    data.file = "fixtures/" + file;
    nlohmann::json doc = Assets::readJson(std::filesystem::path(EG_TEST_FIXTURES) / file, error);
    ASSERT_TRUE(doc.is_object()) << error;
    data.objects = doc["objects"];
    auto s = std::make_unique<Scene>(*game_, file);
    std::vector<std::string> errors;
    SceneBuilder::buildScene(*s, data, errors);
    for (auto& e : errors) ADD_FAILURE() << e;
    game_->replaceScene(std::move(s));
    game_->frames(frames);
  }

  GameObject& object(const std::string& name) {
    GameObject* o = scene().findIncludingInactive(name);
    if (!o) throw std::runtime_error("no object \"" + name + "\" in scene " + scene().name());
    return *o;
  }
  template <class T>
  T& component(const std::string& name) {
    T* c = object(name).getComponent<T>();
    if (!c) throw std::runtime_error("object \"" + name + "\" lacks the component");
    return *c;
  }
  std::string spriteOf(const std::string& name) {
    auto& r = component<SpriteRenderer>(name);
    return r.sprite ? r.sprite->name : "";
  }
  std::string textOf(const std::string& name) { return component<Text>(name).text; }
  float depth(const std::string& name) { return object(name).position().z; }
  // Shown: active and at a depth the camera sees.
  bool shown(const std::string& name) {
    GameObject& o = object(name);
    return o.activeInHierarchy() && scene().mainCamera()->seesDepth(o.position().z);
  }

  Vec2 screenOf(const std::string& name) {
    Vec3 s = scene().mainCamera()->worldToScreen(object(name).position());
    return {s.x, s.y};
  }
  // A finger goes down over the object in one frame and lifts in the next.
  void tap(const std::string& name) {
    Vec2 at = screenOf(name);
    game_->input().fingerDown(0, at);
    game_->frame();
    game_->input().fingerUp(0, at);
    game_->frame();
  }
  void press(const std::string& name) {
    game_->input().fingerDown(0, screenOf(name));
    game_->frame();
  }
  void release(const std::string& name) {
    game_->input().fingerUp(0, screenOf(name));
    game_->frame();
  }
  void escape() {
    game_->input().setKey(Key::Escape, true);
    game_->frame();
    game_->input().setKey(Key::Escape, false);
    game_->frame();
  }
  int clicks(const std::string& source = "Click Sound") { return component<AudioSource>(source).playCount(); }
  // Runs frames until the scene of that name is in place; false after the limit.
  bool runUntilScene(const std::string& name, int maxFrames = 600) {
    for (int i = 0; i < maxFrames && game_->scene().name() != name; ++i) game_->frame();
    return game_->scene().name() == name;
  }

 private:
  TestGame game_{"menus"};
};

}  // namespace eg::test
