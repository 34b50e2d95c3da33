// Every screen of the menu and of Level 1 at the phone and tablet shapes, with and without a
// notch: each visible button and text lies inside the safe area, and no two buttons (nor two
// texts) overlap.
#include <gtest/gtest.h>

#include <cmath>
#include <array>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "platform/shared_state.h"
#include "support/scene_probe.h"
#include "support/test_game.h"

namespace eg::test {
namespace {

struct Box { float x, y, w, h; };

struct Shape {
  const char* name;
  int w, h;
  std::optional<std::array<int, 4>> safe;
};
const Shape kShapes[] = {
    {"4:3", 1440, 1080, {}},
    {"16:10", 1920, 1200, {}},
    {"16:9", 1920, 1080, {}},
    {"19.5:9", 2340, 1080, {}},
    {"20:9 notched", 2400, 1080, std::array<int, 4>{120, 0, 2160, 1080}},
    {"21:9", 2520, 1080, {}},
    {"4:3 notched", 1440, 1080, std::array<int, 4>{0, 60, 1440, 1020}},
};

struct Screen {
  const char* name;
  const char* scene;
  std::function<void(SceneProbe&, Game&)> open;   // from the scene's first frames
};

bool inside(const GameObject& o, const char* ancestor) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p->name() == ancestor) return true;
  return false;
}

// A tappable button: a collider on a button layer that the camera's pointer hooks reach, with a
// behaviour to answer.
bool isButton(const GameObject& o, const Camera& cam, int ui, int controls) {
  const Collider* c = o.getComponent<Collider>();
  if (!c || !c->enabled || (o.layer() != ui && o.layer() != controls) || !cam.eventMask.contains(o.layer())) return false;
  for (auto& comp : o.components())
    if (comp->isBehaviour()) return true;
  return false;
}

// The collider's box on the screen (no rotation is used by buttons).
Box tapArea(const GameObject& o, const Camera& cam) {
  const Vec2 s = o.lossyScale();
  Vec2 half{0.5f, 0.5f}, off{};
  if (auto* b = o.getComponent<BoxCollider>()) half = {b->size.x * 0.5f, b->size.y * 0.5f}, off = b->offset;
  else if (auto* c = o.getComponent<CircleCollider>()) half = {c->radius, c->radius}, off = c->offset;
  const Vec2 p = o.position().xy() + Vec2{off.x * s.x, off.y * s.y};
  half = {std::abs(half.x * s.x), std::abs(half.y * s.y)};
  Vec3 a = cam.worldToScreen(Vec3{p.x - half.x, p.y + half.y, 0});
  Vec3 b = cam.worldToScreen(Vec3{p.x + half.x, p.y - half.y, 0});
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

bool overlap(const Box& a, const Box& b) {
  const float tol = 1;
  return a.x + tol < b.x + b.w && b.x + tol < a.x + a.w && a.y + tol < b.y + b.h && b.y + tol < a.y + a.h;
}

std::string describe(const Box& r) {
  std::ostringstream s;
  s << "[" << int(r.x) << "," << int(r.y) << " " << int(r.w) << "x" << int(r.h) << "]";
  return s.str();
}

// What lies outside the safe area or overlaps, one line each; a screen without a button or a
// text is a fault too (nothing was laid out).
std::vector<std::string> layoutFaults(Game& game) {
  std::vector<std::string> faults;
  const Camera& cam = *game.scene().mainCamera();
  const Rect safe = game.safeArea();
  const int ui = game.settings().layerIndex("UI"), controls = game.settings().layerIndex("Controls");
  auto out = [&](const Box& r) {
    const float tol = 1;
    return r.x < safe.x - tol || r.y < safe.y - tol || r.x + r.w > safe.x + safe.w + tol || r.y + r.h > safe.y + safe.h + tol;
  };
  std::vector<std::pair<const GameObject*, Box>> buttons, texts, images;
  for (const Renderer::Laid& l : game.renderer()->layout()) {
    const Box r{l.x, l.y, l.w, l.h};
    // The shop's strip slides under the window's edges on purpose.
    if (inside(*l.object, "Products")) continue;
    if (l.kind == Renderer::LaidKind::Image) {
      images.push_back({l.object, r});
      continue;
    }
    if (l.kind == Renderer::LaidKind::Text) {
      if (out(r)) faults.push_back("text \"" + l.object->name() + "\" " + describe(r) + " leaves the screen");
      for (auto& [other, area] : texts)
        if (overlap(r, area)) faults.push_back("texts \"" + other->name() + "\" and \"" + l.object->name() + "\" overlap");
      texts.push_back({l.object, r});
      continue;
    }
    if (!isButton(*l.object, cam, ui, controls)) continue;
    Box tap = tapArea(*l.object, cam);
    if (out(r)) faults.push_back("button \"" + l.object->name() + "\" " + describe(r) + " leaves the screen");
    for (auto& [other, area] : buttons)
      if (other != l.object && overlap(tap, area))
        faults.push_back("buttons \"" + other->name() + "\" and \"" + l.object->name() + "\" overlap");
    buttons.push_back({l.object, tap});
  }
  // A canvas picture (a HUD icon, a bar) under a button would take its taps' looks.
  for (auto& [button, area] : buttons)
    for (auto& [image, r] : images)
      if (overlap(area, r)) faults.push_back("button \"" + button->name() + "\" covers \"" + image->name() + "\"");
  for (auto& [text, a] : texts)
    for (auto& [image, r] : images)
      if (image->name().find("Icon") != std::string::npos && overlap(a, r))
        faults.push_back("text \"" + text->name() + "\" covers \"" + image->name() + "\"");
  if (buttons.empty()) faults.push_back("no button was laid out");
  return faults;
}

void tapNamed(SceneProbe& p, const char* name) { p.tap(name); }

const Screen kScreens[] = {
    {"main page", "Menu", [](SceneProbe&, Game&) {}},
    {"level map", "Menu", [](SceneProbe& p, Game&) { tapNamed(p, "Play Button"); }},
    {"shop", "Menu", [](SceneProbe& p, Game&) { tapNamed(p, "Heroes Button"); }},
    {"settings", "Menu", [](SceneProbe& p, Game&) { tapNamed(p, "Settings Button"); }},
    {"reset question", "Menu", [](SceneProbe& p, Game&) { tapNamed(p, "Settings Button"); tapNamed(p, "Reset Button"); }},
    {"highscores", "Menu", [](SceneProbe& p, Game&) { tapNamed(p, "Highscores Button"); }},
    {"guide", "Menu", [](SceneProbe& p, Game&) { tapNamed(p, "Guide Button"); }},
    {"intro", "Intro", [](SceneProbe&, Game&) {}},
    {"level 1 start window", "Level_1", [](SceneProbe&, Game&) {}},
    {"level 1 playing", "Level_1", [](SceneProbe& p, Game&) { tapNamed(p, "Start Window/Ok Button"); }},
    {"level 1 paused", "Level_1", [](SceneProbe& p, Game&) { tapNamed(p, "Start Window/Ok Button"); tapNamed(p, "Quit Button Round"); }},
    {"level 1 exit question", "Level_1", [](SceneProbe& p, Game&) {
       tapNamed(p, "Start Window/Ok Button"); tapNamed(p, "Quit Button Round"); tapNamed(p, "Exit Button"); }},
    {"level 1 advertising window", "Level_1", [](SceneProbe& p, Game& g) {
       tapNamed(p, "Start Window/Ok Button");
       g.scene().clone(p.templ("ad_window"), Vec3{0, 0, 0}, 0);
       g.frames(2); }},
};

class ScreenShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(ScreenShapes, EveryButtonAndTextFitsAndNoButtonsOverlap) {
  const Shape& shape = GetParam();
  for (const char* language : {"English", "Russian"}) {
    {
      for (const Screen& screen : kScreens) {
        resetSharedState();
        TestGame t("shapes");
        GameConfig cfg;
        cfg.width = shape.w;
        cfg.height = shape.h;
        cfg.safeArea = shape.safe;
        cfg.render = true;
        Game& g = t.start(cfg);
        g.prefs().setString("GameLanguage", language);
        g.prefs().setInt("Progress", 11);
        ASSERT_TRUE(g.loadScene(screen.scene));
        g.frames(2);
        SceneProbe probe(g);
        screen.open(probe, g);
        g.frames(2);
        for (const std::string& f : layoutFaults(g))
          ADD_FAILURE() << screen.name << " at " << shape.name << " in " << language << ": " << f;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(PhonesAndTablets, ScreenShapes, ::testing::ValuesIn(kShapes),
                         [](const auto& info) {
                           std::string n;
                           for (const char* c = info.param.name; *c; ++c) n += std::isalnum(*c) ? *c : '_';
                           return n;
                         });

}  // namespace
}  // namespace eg::test
