/*
 * Turns the player's size, opacity and handedness settings into a place, a scale and a touch area
 * for an on-screen button chosen by object name. applyControlLook drives the work: it asks
 * placeControl for position and scale, then writes them with the opacity and collider radius to
 * the button. Results are computed from the caller's base values, not from the button's current
 * state, so repeated calls do not compound.
 */
#include "core/control_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/player_prefs.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/render.h"
#include "platform/services/app.h"
#include "platform/services/loop.h"

namespace eg {

namespace {

constexpr float kPictureRadius = 0.8f;    // of the buttons' pictures at size 100 %, world units
constexpr float kTouchMargin = 1.15f;     // the touch area against the picture
constexpr float kGroupGap = 0.4f;         // kept between the movement and the fire groups
constexpr float kMinTouchMm = 9;          // across
constexpr float kPhoneShortSideMm = 62;   // a small phone's screen, when the platform gives no density

constexpr std::array<std::string_view, 5> kSized{"Left Button", "Right Button", "Up Button", "Fire Button", "Fire Up Button"};
constexpr std::array<std::string_view, 3> kSizedSpace{"Up Button Space", "Down Button Space", "Fire Button Space"};

}  // namespace

ControlLook ControlLook::of(Game& game) {
  return {prefNumber(game, key::ControlsScale), prefNumber(game, key::ControlsOpacity), prefOn(game, key::LeftHanded)};
}

bool isSizedControl(std::string_view name) {
  return std::find(kSized.begin(), kSized.end(), name) != kSized.end() ||
         std::find(kSizedSpace.begin(), kSizedSpace.end(), name) != kSizedSpace.end();
}

bool isPlacedControl(std::string_view name) {
  return isSizedControl(name) || name == "Circle Guide" || name == "Quit Button Round" || name == "Quit Button Round Space";
}

// The result starts as the given position, so a name that no branch matches stays where it is with
// scale 1.
ControlPlace placeControl(std::string_view name, Vec3 p, const Camera& cam, const ControlLook& look, ControlSpacing sp) {
  const Vec2 left = cam.viewportToWorld({0, 0, 0}).xy();
  const Vec2 right = cam.viewportToWorld({1, 0, 0}).xy();
  const float up = -left.y;
  // The ground's two groups must keep apart on the narrowest screens: the size gives way first.
  const float groups = (sp.border + sp.interval + kPictureRadius) + (sp.border + 2 * sp.interval + kPictureRadius);
  const bool ground = std::find(kSized.begin(), kSized.end(), name) != kSized.end();
  float s = look.scale;
  // Shrinks an enlarged ground layout to fit the width, but never below 1 on that account; a
  // smaller player setting stands. With border 1.3 and interval 2.3, groups is 4.4 + 6.7 = 11.1,
  // so a view 12 units wide caps the scale at 11.6 / 11.1, about 1.05.
  if (ground) s = std::min(s, std::max(1.0f, (right.x - left.x - kGroupGap) / groups));
  const float b = sp.border * s, i = sp.interval * s;
  const bool lh = look.leftHanded;
  // The ground's buttons grow from the bottom edge; the space ones keep their heights.
  const float groundY = left.y + (p.y - left.y) * s;
  ControlPlace out{p, isSizedControl(name) ? s : 1};
  if (name == "Left Button") out.position = {lh ? right.x - b - i : left.x + b, groundY, p.z};
  else if (name == "Right Button") out.position = {lh ? right.x - b : left.x + b + i, groundY, p.z};
  else if (name == "Up Button") out.position = {lh ? left.x + b : right.x - b - 2 * i, groundY, p.z};
  else if (name == "Fire Button") out.position = {lh ? left.x + b + i : right.x - b - i, groundY, p.z};
  else if (name == "Fire Up Button") out.position = {lh ? left.x + b + 2 * i : right.x - b, groundY, p.z};
  else if (name == "Quit Button Round") out.position.x = left.x + sp.border;
  else if (name == "Up Button Space") out.position = {lh ? right.x - b / 1.3f : left.x + b / 1.3f, up / 5, p.z};
  else if (name == "Down Button Space") out.position = {lh ? right.x - b / 1.3f : left.x + b / 1.3f, -up * 0.5f, p.z};
  else if (name == "Fire Button Space") out.position.x = lh ? left.x + b : right.x - b;
  else if (name == "Circle Guide") out.position = {lh ? left.x + b : right.x - b, p.y - 1.8f, p.z};
  else if (name == "Quit Button Round Space") out.position = {lh ? left.x + sp.border : right.x - sp.border, up * 0.5f, p.z};
  return out;
}

// Converts millimetres to world units through the camera's pixels per unit. Without a density, a
// 1080 px short side counts as 62 mm; at 108 px per unit, one unit is 6.2 mm and the radius 4.5 /
// 6.2, about 0.73.
float minimumTouchRadius(Game& game, const Camera& cam) {
  const float pxPerUnit = std::fabs(cam.worldToScreen({0, 1, 0}).y - cam.worldToScreen({0, 0, 0}).y);
  const float dpi = game.app().screenDpi();
  // At least 1, so the fallback division below cannot be by zero.
  const float shortSide = float(std::max(1, std::min(game.screenWidth(), game.screenHeight())));
  const float mmPerPx = dpi > 0 ? 25.4f / dpi : kPhoneShortSideMm / shortSide;
  // With no usable projection the minimum drops out and the picture's size alone decides.
  if (pxPerUnit <= 0) return 0;
  return kMinTouchMm / 2 / (mmPerPx * pxPerUnit);
}

void applyControlLook(Game& game, GameObject& button, const Camera& cam, const ControlLook& look, ControlSpacing sp,
                      const ControlBase& base) {
  const std::string& name = button.name();
  const ControlPlace place = placeControl(name, base.position, cam, look, sp);
  button.setPosition(place.position);
  if (!isSizedControl(name)) return;
  button.setLocalScale(base.scale * place.scale);
  if (auto* sr = button.getComponent<SpriteRenderer>()) sr->color.a = look.opacity;
  if (auto* c = button.getComponent<CircleCollider>()) {
    const float world = std::fabs(base.scale.x) * place.scale;
    if (world > 0) {
      // The collider's radius is local, so the larger world radius is divided by the scale again.
      // At scale 0.7 a 0.8 picture gives 0.8 * 0.7 * 1.15 = 0.644; a minimum of 0.73 wins and is
      // stored as about 1.04.
      c->radius = std::max(base.pictureRadius * world * kTouchMargin, minimumTouchRadius(game, cam)) / world;
      c->updateShape();
    }
  }
}

}  // namespace eg
