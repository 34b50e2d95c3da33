#pragma once
// A headless game over the real assets with an empty store of its own, and taps by object name.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "platform/scene/shared_state.h"
#include "support/scene_probe.h"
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
  void openFixture(const std::string& file, int frames = 2) { test::openFixture(*game_, file, frames); }

  SceneProbe probe() { return SceneProbe(*game_); }
  GameObject& object(const std::string& name) { return probe().object(name); }
  template <class T>
  T& component(const std::string& name) { return probe().component<T>(name); }
  std::string spriteOf(const std::string& name) { return probe().spriteOf(name); }
  std::string textOf(const std::string& name) { return probe().textOf(name); }
  float depth(const std::string& name) { return probe().depth(name); }
  bool shown(const std::string& name) { return probe().shown(name); }

  Vec2 screenOf(const std::string& name) { return probe().screenOf(name); }
  void tap(const std::string& name) { probe().tap(name); }
  void press(const std::string& name) { probe().press(name); }
  void release(const std::string& name) { probe().release(name); }
  void escape() {
    game_->input().setKey(Key::Escape, true);
    game_->frame();
    game_->input().setKey(Key::Escape, false);
    game_->frame();
  }
  int clicks(const std::string& source = "Click Sound") { return component<AudioSource>(source).playCount(); }
  // Runs frames until the scene of that name is in place; false after the limit.
  bool runUntilScene(const std::string& name, int maxFrames = 600) { return probe().runUntilScene(name, maxFrames); }

 private:
  TestGame game_{"menus"};
};

}  // namespace eg::test
