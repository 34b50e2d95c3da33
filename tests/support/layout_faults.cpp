#include "support/layout_faults.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <utility>

#include "platform/render/camera.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "platform/store/prefs.h"
#include "platform/render/render.h"
#include "platform/scene/scene.h"
#include "platform/services/settings.h"
#include "platform/render/ui.h"

namespace eg::test {
namespace {

// Screen pixels: x and y are the corner with the smallest values, so w and h must not be negative
// for the comparisons below.
struct Box { float x, y, w, h; };

bool inside(const GameObject& o, const char* ancestor) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p->name() == ancestor) return true;
  return false;
}

// The hero, on foot or in his ship, and whatever he carries.
bool ofHero(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p->tag() == "Player") return true;
  return false;
}

bool onCanvas(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p->getComponent<Canvas>()) return true;
  return false;
}

// A tappable button: a collider on a button layer that the camera's pointer hooks reach, with a
// behaviour to answer.
bool isButton(const GameObject& o, const Camera& cam, int ui, int controls) {
  const Collider* c = o.getComponent<Collider>();
  // The layer must also be in the camera's event mask, otherwise a tap would never arrive.
  if (!c || !c->enabled || (o.layer() != ui && o.layer() != controls) || !cam.eventMask.contains(o.layer())) return false;
  for (auto& comp : o.components())
    if (comp->isBehaviour()) return true;
  return false;
}

// The collider's box on the screen (no rotation is used by buttons).
Box tapArea(const GameObject& o, const Camera& cam) {
  const Vec2 s = o.lossyScale();
  // A collider that is neither box nor circle counts as a unit square around the object.
  Vec2 half{0.5f, 0.5f}, off{};
  if (auto* b = o.getComponent<BoxCollider>()) half = {b->size.x * 0.5f, b->size.y * 0.5f}, off = b->offset;
  else if (auto* c = o.getComponent<CircleCollider>()) half = {c->radius, c->radius}, off = c->offset;
  const Vec2 p = o.position().xy() + Vec2{off.x * s.x, off.y * s.y};
  // A mirrored object has a negative scale, and abs keeps its box from turning inside out. A 2 by
  // 1 box at scale 1.5 gives halves of 1.5 and 0.75.
  half = {std::abs(half.x * s.x), std::abs(half.y * s.y)};
  Vec3 a = cam.worldToScreen(Vec3{p.x - half.x, p.y + half.y, 0});
  Vec3 b = cam.worldToScreen(Vec3{p.x + half.x, p.y - half.y, 0});
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

bool overlap(const Box& a, const Box& b) {
  // Boxes sharing up to one pixel only touch: spans 0-100 and 99-150 pass, 0-100 and 98-150
  // overlap.
  const float tol = 1;
  return a.x + tol < b.x + b.w && b.x + tol < a.x + a.w && a.y + tol < b.y + b.h && b.y + tol < a.y + a.h;
}

bool contains(const Box& outer, const Box& in) {
  const float tol = 1;
  return in.x >= outer.x - tol && in.y >= outer.y - tol && in.x + in.w <= outer.x + outer.w + tol &&
         in.y + in.h <= outer.y + outer.h + tol;
}

std::string describe(const Box& r) {
  std::ostringstream s;
  s << "[" << int(r.x) << "," << int(r.y) << " " << int(r.w) << "x" << int(r.h) << "]";
  return s.str();
}

}  // namespace

std::vector<std::string> layoutFaults(Game& game, bool heroInPlay) {
  std::vector<std::string> faults;
  const Camera& cam = *game.scene().mainCamera();
  const Rect safe = game.safeArea();
  const int ui = game.settings().layerIndex("UI"), controls = game.settings().layerIndex("Controls");
  auto out = [&](const Box& r) {
    const float tol = 1;
    return r.x < safe.x - tol || r.y < safe.y - tol || r.x + r.w > safe.x + safe.w + tol || r.y + r.h > safe.y + safe.h + tol;
  };
  // The picture the camera shows: the hero must stay wholly on it.
  const Box picture{cam.viewport.x * float(game.screenWidth()), (1 - cam.viewport.y - cam.viewport.h) * float(game.screenHeight()),
                    cam.viewport.w * float(game.screenWidth()), cam.viewport.h * float(game.screenHeight())};
  std::vector<std::pair<const GameObject*, Box>> hero;   // his parts
  std::vector<std::pair<const GameObject*, Box>> buttons, texts, images;
  for (const Renderer::Laid& l : game.renderer()->layout()) {
    const Box r{l.x, l.y, l.w, l.h};
    // The shop's strip slides under the window's edges on purpose.
    if (inside(*l.object, "Products")) continue;
    if (l.kind == Renderer::LaidKind::Sprite && ofHero(*l.object) && l.w > 0 && l.h > 0) {
      if (heroInPlay) hero.push_back({l.object, r});
      continue;
    }
    if (l.kind == Renderer::LaidKind::Image) {
      if (onCanvas(*l.object)) {   // a window's dim in the world lies under all
        if (out(r)) faults.push_back("picture \"" + l.object->name() + "\" " + describe(r) + " leaves the screen");
        images.push_back({l.object, r});
      }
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
  // A text over an icon, or half over a HUD picture (a bar, a panel's edge): a text wholly on a
  // panel is its caption.
  for (auto& [text, a] : texts)
    for (auto& [image, r] : images)
      if (overlap(a, r) && (image->name().find("Icon") != std::string::npos || !contains(r, a)))
        faults.push_back("text \"" + text->name() + "\" covers \"" + image->name() + "\"");
  for (auto& [part, r] : hero)
    if (!contains(picture, r))
      faults.push_back("the hero's \"" + part->name() + "\" " + describe(r) + " leaves the picture " + describe(picture));
  if (buttons.empty()) faults.push_back("no button was laid out");
  return faults;
}

void PrintTo(const ScreenShape& shape, std::ostream* os) { *os << shape.w << "x" << shape.h << " " << shape.name; }

std::string shapeTestName(const ::testing::TestParamInfo<ScreenShape>& info) {
  std::string n;
  // The cast matters because isalnum is undefined for negative char values. "Tab 10.5" becomes
  // "Tab_10_5"; shapes differing only in punctuation would collide.
  for (const char* c = info.param.name; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return n;
}

Game& startShaped(TestGame& t, const ScreenShape& shape, const char* language) {
  GameConfig cfg;
  cfg.width = shape.w;
  cfg.height = shape.h;
  cfg.safeArea = shape.safe;
  cfg.render = true;
  cfg.seed = 1;   // the same enemies every run
  Game& g = t.start(cfg);
  g.prefs().setString("GameLanguage", language);
  g.prefs().setInt("Progress", 11);
  return g;
}

}  // namespace eg::test
