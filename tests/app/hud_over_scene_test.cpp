// The HUD and the pause button are drawn over everything a level shows: once the HUD or the pause
// button is drawn, the only world pictures that may follow are the controls and the window over
// the HUD, inside that window's panel. Pictures that stay put (the Level 7 planet) leave the HUD,
// the pause button and the controls clear at every screen shape, and the Level 3 mothership only
// passes through the HUD on its way in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/autopilot/autopilot.h"
#include "menus/state/page_of_menu_selection.h"
#include "platform/render/render.h"
#include "platform/render/ui.h"
#include "platform/scene/shared_state.h"
#include "platform/services/loop.h"
#include "platform/services/settings.h"
#include "platform/store/prefs.h"
#include "support/layout_faults.h"
#include "support/scene_probe.h"
#include "support/test_game.h"

namespace eg::test {
namespace {

const char* const kLevels[] = {"Level_1", "Level_2", "Level_3", "Level_4", "Level_5", "Level_6",
                               "Level_7", "Level_8", "Level_9", "Final", "Challenges"};
const ScreenShape k16by9{"16:9", 1920, 1080, {}};
const ScreenShape kShapes[] = {{"4:3", 1440, 1080, {}}, k16by9, {"21:9", 2560, 1080, {}}};

struct Box { float x, y, w, h; };
bool overlap(const Box& a, const Box& b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }
bool contains(const Box& outer, const Box& inner) {
  const float tol = 2;
  return inner.x >= outer.x - tol && inner.y >= outer.y - tol && inner.x + inner.w <= outer.x + outer.w + tol &&
         inner.y + inner.h <= outer.y + outer.h + tol;
}

const GameObject* rootOf(const GameObject* o) {
  while (o->parent()) o = o->parent();
  return o;
}
bool under(const GameObject* o, const char* name) {
  for (; o; o = o->parent())
    if (o->name() == name) return true;
  return false;
}
bool isPause(const GameObject* o) { return o->name() == "Quit Button Round" || o->name() == "Quit Button Round Space"; }

void seeAllGuides(bool seen) {
  using M = state::PageOfMenuSelection;
  for (auto* flag : {&M::isNewSession_2, &M::isNewSession_3, &M::isNewSession_4, &M::isNewSession_6,
                     &M::isNewSession_7, &M::isNewSession_8})
    *flag = !seen;
}

bool onCanvas(const GameObject* o) {
  for (; o; o = o->parent())
    if (o->getComponent<Canvas>()) return true;
  return false;
}

// A world picture's drawing order; the renderer draws by it, every canvas between the world below
// the modal band and the modal band.
int orderOf(const Renderer::Laid& l) {
  if (l.kind == Renderer::LaidKind::Sprite) return l.object->getComponent<SpriteRenderer>()->order;
  if (const auto* t = l.object->getComponent<Text>()) return t->order;
  if (const auto* im = l.object->getComponent<Image>()) return im->order;
  return 0;
}

// What of the frame's world pictures is drawn over the HUD or the pause button and should not be.
std::vector<std::string> drawnOverTheHud(Game& g) {
  constexpr int kOverHud = 5000;
  std::vector<std::string> faults;
  const int controls = g.settings().layerIndex("Controls");
  const auto& laid = g.renderer()->layout();
  int pauseOrder = kOverHud;
  for (const Renderer::Laid& l : laid)
    if (isPause(l.object) && l.kind == Renderer::LaidKind::Sprite) pauseOrder = orderOf(l);
  // What the HUD shows: its canvases' pictures and texts, and the pause button.
  std::vector<std::pair<std::string, Box>> hud;
  for (const Renderer::Laid& l : laid)
    if ((onCanvas(l.object) && (under(l.object, "Level Canvas") || under(l.object, "Scenario Canvas"))) || isPause(l.object))
      hud.push_back({l.object->name(), {l.x, l.y, l.w, l.h}});
  // A window's panel: the widest picture drawn of its root object over the HUD. A window that
  // dims the whole screen is modal and may draw anywhere.
  auto panelOf = [&](const GameObject* root) {
    Box best{0, 0, 0, 0};
    for (const Renderer::Laid& l : laid)
      if (rootOf(l.object) == root && orderOf(l) >= kOverHud && l.w * l.h > best.w * best.h)
        best = {l.x, l.y, l.w, l.h};
    return best;
  };
  const Box screen{0, 0, float(g.screenWidth()), float(g.screenHeight())};
  for (const Renderer::Laid& l : laid) {
    if (onCanvas(l.object) || isPause(l.object) || l.object->layer() == controls) continue;
    const int order = orderOf(l);
    const Box r{l.x, l.y, l.w, l.h};
    auto fault = [&](const std::string& over) {
      faults.push_back("\"" + l.object->name() + "\" (order " + std::to_string(order) + ", of \"" +
                       rootOf(l.object)->name() + "\") is drawn over " + over);
    };
    if (order < kOverHud) {
      if (order >= pauseOrder) fault("the pause button");
      continue;
    }
    const Box panel = panelOf(rootOf(l.object));
    if (contains(panel, r) || contains(panel, screen)) continue;
    for (auto& [name, h] : hud)
      if (overlap(r, h)) fault("\"" + name + "\", outside its window's panel");
  }
  return faults;
}

TEST(HudOverScene, NoScenePictureIsDrawnOverTheHudOrThePauseButton) {
  for (const char* level : kLevels) {
    for (bool guidesSeen : {false, true}) {
      resetSharedState();
      seeAllGuides(guidesSeen);
      TestGame t("hud-over-scene");
      Game& g = startShaped(t, k16by9, "English");
      g.prefs().setInt("NewChallenge", guidesSeen ? 0 : 1);   // Challenges: its start window first
      ASSERT_TRUE(g.loadScene(level)) << level;
      if (guidesSeen) installAutopilot(g);
      // The first visit at its guide or opening; the played run sampled every two seconds.
      const int samples = guidesSeen ? 20 : 3;
      for (int s = 0; s < samples; ++s) {
        g.frames(guidesSeen ? 120 : 30);
        if (g.scene().name() != level) break;
        for (const std::string& f : drawnOverTheHud(g))
          ADD_FAILURE() << level << (guidesSeen ? " playing" : " first visit") << " at " << g.time().time() << " s: " << f;
      }
    }
  }
}

// The mothership comes in from above the HUD, so it passes through it; its first cruise, along the
// top middle under the bullet count and the forces bar, runs below them.
TEST(HudOverScene, TheLevel3MothershipOnlyPassesThroughTheHudOnItsWayIn) {
  resetSharedState();
  seeAllGuides(true);
  TestGame t("hud-over-scene");
  Game& g = startShaped(t, k16by9, "English");
  ASSERT_TRUE(g.loadScene("Level_3"));
  constexpr int kStep = 6;   // frames between samples
  int covered = 0;
  std::string what;
  // From the entry to the first dive, which starts about 3.3 s in.
  for (int s = 0; s < 33 * 60 / kStep / 10; ++s) {
    g.frames(kStep);
    std::vector<Box> ship, hud;
    for (const Renderer::Laid& l : g.renderer()->layout()) {
      const Box r{l.x, l.y, l.w, l.h};
      if (under(l.object, "UFO Alien") && l.object->name() != "UFOLight") ship.push_back(r);
      else if (under(l.object, "Level Canvas") || under(l.object, "Scenario Canvas") || isPause(l.object)) hud.push_back(r);
    }
    ASSERT_FALSE(ship.empty());
    ASSERT_GE(hud.size(), 4u);
    const bool hit = std::any_of(ship.begin(), ship.end(), [&](const Box& a) {
      return std::any_of(hud.begin(), hud.end(), [&](const Box& b) { return overlap(a, b); });
    });
    if (hit) {
      ++covered;
      what = "last at " + std::to_string(g.time().time()) + " s";
    }
  }
  EXPECT_LE(covered * kStep, 90) << "the mothership sat under the HUD for " << covered * kStep / 60.0 << " s, " << what;
}

class StillPicturesShapes : public ::testing::TestWithParam<ScreenShape> {};

TEST_P(StillPicturesShapes, TheLevel7PlanetLeavesTheHudAndTheControlsClear) {
  const ScreenShape& shape = GetParam();
  resetSharedState();
  seeAllGuides(true);
  TestGame t("still-pictures");
  Game& g = startShaped(t, shape, "Russian");
  ASSERT_TRUE(g.loadScene("Level_7"));
  g.frames(30);
  const int controls = g.settings().layerIndex("Controls");
  std::vector<Box> planet;
  std::vector<std::pair<std::string, Box>> kept;
  for (const Renderer::Laid& l : g.renderer()->layout()) {
    const Box r{l.x, l.y, l.w, l.h};
    if (l.object->name() == "Planet") planet.push_back(r);
    else if (under(l.object, "Level Canvas") || under(l.object, "Scenario Canvas") || l.object->layer() == controls)
      kept.push_back({l.object->name(), r});
  }
  ASSERT_FALSE(planet.empty());
  EXPECT_GE(kept.size(), 8u);
  for (const Box& p : planet)   // the picture, and its dimmed copies beside a narrower picture
    for (auto& [name, r] : kept)
      EXPECT_FALSE(overlap(p, r)) << "at " << shape.name << " the planet sits under \"" << name << "\"";
}

TEST_P(StillPicturesShapes, TheLevel5LandingRingLeavesTheTouchButtonsClear) {
  const ScreenShape& shape = GetParam();
  resetSharedState();
  TestGame t("still-pictures");
  Game& g = startShaped(t, shape, "English");
  ASSERT_TRUE(g.loadScene("Level_5"));
  g.frames(30);
  const int controls = g.settings().layerIndex("Controls");
  std::vector<Box> ring;
  std::vector<std::pair<std::string, Box>> buttons;
  for (const Renderer::Laid& l : g.renderer()->layout()) {
    const Box r{l.x, l.y, l.w, l.h};
    if (l.object->name() == "Landing Ring") ring.push_back(r);
    else if (l.object->layer() == controls && l.kind == Renderer::LaidKind::Sprite) buttons.push_back({l.object->name(), r});
  }
  ASSERT_FALSE(ring.empty());
  EXPECT_GE(buttons.size(), 5u);
  for (const Box& p : ring)
    for (auto& [name, r] : buttons)
      EXPECT_FALSE(overlap(p, r)) << "at " << shape.name << " the landing ring shows through \"" << name << "\"";
}

INSTANTIATE_TEST_SUITE_P(Shapes, StillPicturesShapes, ::testing::ValuesIn(kShapes), shapeTestName);

}  // namespace
}  // namespace eg::test
