#pragma once
// An empty headless scene on a fresh data folder, for the translators, the sound switch and
// the guide-window buttons.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/assets.h"
#include "platform/loop.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/shared_state.h"
#include "platform/ui.h"

namespace eg::test {

class WindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetSharedState();
    static std::atomic<int> n{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("eg_windows_" + std::to_string(getpid()) + "_" + std::to_string(n++));
    GameConfig cfg;
    cfg.dataDir = dir_;
    game_ = std::make_unique<Game>(cfg);
    game_->emptyScene("Windows");
  }
  void TearDown() override {
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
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
  std::filesystem::path dir_;
  std::unique_ptr<Game> game_;
};

}  // namespace eg::test
