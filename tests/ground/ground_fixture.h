#pragma once
// A headless game on a fresh data folder, with an empty scene or a real level, for the tests of
// the foot soldier, the street traffic and level 1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/assets.h"
#include "platform/loop.h"
#include "platform/scene.h"
#include "platform/shared_state.h"

namespace eg::test {

class GroundTest : public ::testing::Test {
 protected:
  void SetUp() override { resetSharedState(); }
  void TearDown() override {
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    resetSharedState();
  }

  Game& start(uint64_t seed = 1) {
    static std::atomic<int> n{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("eg_ground_" + std::to_string(getpid()) + "_" + std::to_string(n++));
    std::filesystem::create_directories(dir_);
    GameConfig cfg;
    cfg.dataDir = dir_;
    cfg.seed = seed;
    game_ = std::make_unique<Game>(cfg);
    return *game_;
  }
  Game& game() { return *game_; }
  Scene& scene() { return game_->scene(); }

  Template templ(const std::string& name) {
    const TemplateData* t = game_->assets().templ(name);
    EXPECT_NE(t, nullptr) << name;
    return Template(t);
  }
  GameObject& clone(const std::string& name, Vec3 at) { return scene().clone(templ(name), at); }

  // Runs frames until the scaled clock passes t (or a frame limit).
  void runUntil(double t, int limit = 100000) {
    for (int i = 0; i < limit && game_->time().time() < t; ++i) game_->frame();
  }
  void runFor(double seconds) { runUntil(game_->time().time() + seconds); }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<Game> game_;
};

}  // namespace eg::test
