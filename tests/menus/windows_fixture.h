#pragma once
// An empty headless scene on a fresh data folder, for the translators, the sound switch and
// the guide-window buttons.
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/assets.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "platform/render/render.h"
#include "platform/scene/shared_state.h"
#include "platform/render/ui.h"
#include "support/test_game.h"

namespace eg::test {

class WindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetSharedState();
    game_.start();
    game_->emptyScene("Windows");
  }
  void TearDown() override {
    game_.game.reset();
    resetSharedState();
  }
  Game& game() { return *game_; }
  Scene& scene() { return game_->scene(); }
  Prefs& prefs() { return game_->prefs(); }
  const Sprite* sprite(const char* name) { return game_->assets().sprite(name); }

  // An object with a text and one behaviour; started by the next frame.
  Text& label(const std::string& name, const std::string& behaviour, const std::string& initial = "scene text") {
    GameObject& o = scene().createObject(name);
    auto* t = static_cast<Text*>(o.addComponent("Text"));
    t->setText(initial);
    o.addComponent(behaviour);
    return *t;
  }

 private:
  TestGame game_{"windows"};
};

}  // namespace eg::test
