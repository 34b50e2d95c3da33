/*
 * Moves the strip of heroes with the finger and brings it back when it lies past either end. A
 * press stores the gap between strip and finger in offset, and each drag adds it again, so the
 * strip does not jump to the finger. Drags are not clamped; everyFrame does the springing back.
 */
#include "menus/scroll_heroes.h"

#include <cmath>

#include "platform/render/camera.h"
#include "platform/input/input.h"
#include "platform/services/loop.h"

namespace eg {

void ScrollHeroes::describe(Fields& f) {
  f("products", products).required();
  f("moreLeft", moreLeft)("moreRight", moreRight);
}

// The strip at its right end shows the first hero: the others wait to the right.
void ScrollHeroes::showCues(float x) {
  // With a range of -43 to 0 and a margin of 0.5, the right cue shows above -42.5 and the left one
  // below -0.5.
  const bool right = x > kLeftmost + kCueMargin, left = x < kRightmost - kCueMargin;
  if (moreRight && moreRight->activeSelf() != right) moreRight->setActive(right);
  if (moreLeft && moreLeft->activeSelf() != left) moreLeft->setActive(left);
}

Vec3 ScrollHeroes::touchPoint(Vec2 screen) const {
  Camera* cam = scene().mainCamera();
  if (!cam) return {};
  // Only the horizontal coordinate of the finger moves the strip.
  return cam->screenToWorld(Vec3{screen.x, 0, 0});
}

void ScrollHeroes::onPress() {
  if (!products) return;
  const auto& touches = game().input().touches();
  if (touches.empty()) return;
  const Touch* t = &touches.front();
  for (auto& x : touches)
    if (x.phase == TouchPhase::Began) { t = &x; break; }
  offset = products->position() - touchPoint(t->position);
}

void ScrollHeroes::onDrag(Vec2 screen) {
  if (products) products->setPosition(touchPoint(screen) + offset);
}

void ScrollHeroes::everyFrame() {
  if (!products) return;
  Vec3 p = products->position();
  showCues(p.x);
  float target;
  if (p.x > kRightmost) target = kRightmost;
  else if (p.x < kLeftmost) target = kLeftmost;
  else return;
  const float step = kSpringSpeed * game().time().frameTime();
  const float d = target - p.x;
  // The last step lands exactly on the end instead of swinging past it: a frame time of 0.02 gives
  // a step of 0.6, so 0.4 goes straight to 0.
  p.x = std::fabs(d) <= step ? target : p.x + std::copysign(step, d);
  products->setPosition(p);
}

}  // namespace eg
