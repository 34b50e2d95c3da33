#pragma once
// A headless game over the real assets with a store of its own and a chosen advertising mode,
// for the shop and the rewarded videos: taps by object name, the shop opened from the menu, and
// a level-like scene that clones the advertising window the way a level's end does.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "menus/ad_buttons.h"
#include "menus/show_ad.h"
#include "menus/state/ad_buttons.h"
#include "platform/ads/ads.h"
#include "platform/render/camera.h"
#include "platform/input/input.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "platform/scene/shared_state.h"
#include "support/scene_probe.h"
#include "support/test_game.h"

namespace eg::test {

class ShopGame : public ::testing::Test {
 protected:
  // The advertising mode of the game; a fixture may change it before SetUp.
  std::string adsMode = "ok";
  // The screen's size; a fixture may change it before SetUp.
  int width = 1920, height = 1080;

  void SetUp() override {
    resetSharedState();
    GameConfig cfg;
    cfg.adsMode = adsMode;
    cfg.width = width;
    cfg.height = height;
    game_.start(cfg);
  }
  void TearDown() override { game_.game.reset(); }

  Game& game() { return *game_; }
  Prefs& prefs() { return game_->prefs(); }
  Scene& scene() { return game_->scene(); }
  Ads& ads() { return game_->ads(); }
  int credits() { return prefs().getInt("Credits"); }

  void frames(int n) { game_->frames(n); }
  // Frames for about that many seconds of run time.
  void run(double secs) { game_->frames(int(secs * 60 + 0.5)); }

  // The menu on its main page (language chosen), then the shop.
  void openMenu(const std::string& language = "English") {
    prefs().setString("GameLanguage", language);
    ASSERT_TRUE(game_->loadScene("Menu"));
    frames(2);
  }
  void openShop(const std::string& language = "English") {
    openMenu(language);
    tap("Heroes Button");
  }

  // Slides the shop's strip so that hero k's card is in the middle of the screen.
  void showCard(int k) {
    GameObject& strip = object("Products");
    Vec3 p = strip.position();
    strip.setPosition(Vec3{-8.6f * float(k - 1), p.y, p.z});
  }

  // A level's end: a scene with the template camera (and its ShowAd), the service started as
  // the menu starts it, and the advertising window cloned with time frozen, offering coins.
  void levelEnd(int coins, double secondsBeforeWindow = 1.0) {
    Scene& s = game_->emptyScene("Level Under Test");
    // The empty scene's own camera steps aside for the levels' template camera.
    if (Camera* c = s.mainCamera()) {
      s.setMainCamera(nullptr);
      s.destroy(c->object());
    }
    s.clone(templ("main_camera"), Vec3{0, 0, 0});
    s.createObject("Initialize Ads").addComponent("InitializeAds");
    frames(1);
    ASSERT_TRUE(s.mainCamera() && s.mainCamera()->object().getComponent<ShowAd>());
    run(secondsBeforeWindow);
    state::AdButtons::count = coins;
    s.clone(templ("ad_window"), Vec3{0, 0, 0});
    game_->time().setTimeScale(0);
    frames(1);
  }
  Template templ(const std::string& name) { return probe().templ(name); }
  ShowAd& showAd() {
    ShowAd* a = scene().mainCamera() ? scene().mainCamera()->object().getComponent<ShowAd>() : nullptr;
    if (!a) throw std::runtime_error("the main camera has no ShowAd");
    return *a;
  }
  // Runs frames until the camera's ShowAd has a video; false after the limit.
  bool untilLoaded(int maxFrames = 240) {
    for (int i = 0; i < maxFrames && !showAd().adLoaded; ++i) frames(1);
    return showAd().adLoaded;
  }

  SceneProbe probe() { return SceneProbe(*game_); }
  GameObject* find(const std::string& name) { return probe().find(name); }
  GameObject& object(const std::string& name) { return probe().object(name); }
  template <class T>
  T& component(const std::string& name) { return probe().component<T>(name); }
  bool active(const std::string& name) { return probe().active(name); }
  std::string spriteOf(const std::string& name) { return probe().spriteOf(name); }
  float alphaOf(const std::string& name) { return probe().alphaOf(name); }
  bool visible(const std::string& name) { return probe().visible(name); }
  std::string textOf(const std::string& name) { return probe().textOf(name); }
  // Loaders cloned into the current scene (each one is a trip to another scene).
  int loaders() {
    int n = 0;
    for (auto& o : scene().objects())
      if (o->name() == "Loader" && !o->isDestroying()) ++n;
    return n;
  }

  Vec2 screenOf(const std::string& name) { return probe().screenOf(name); }
  void tap(const std::string& name) { probe().tap(name); }
  // A finger down and up (a frame apart) at a world point, through the main camera.
  void tapAt(Vec3 world) {
    const Vec2 at = probe().screenAt(world);
    game_->input().fingerDown(0, at);
    frames(1);
    game_->input().fingerUp(0, at);
    frames(1);
  }
  void press(const std::string& name) { probe().press(name); }
  void release(const std::string& name) { probe().release(name); }
  bool runUntilScene(const std::string& name, int maxFrames = 900) { return probe().runUntilScene(name, maxFrames); }

 private:
  TestGame game_{"shop"};
};

}  // namespace eg::test
