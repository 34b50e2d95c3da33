/*
 * Keeps a ring on one button and turns pad and key presses into that button's taps. Each frame
 * everyFrame decides whether the ring works at all, checks the remembered button with focusable,
 * asks best for a new one if it no longer passes, follows a direction press, and last places the
 * ring and passes on a confirm press. The button is held by a handle and looked up anew each
 * frame, since it may be hidden or destroyed in between.
 */
#include "menus/focus_ring.h"

#include <cmath>

#include "platform/ads/ads.h"
#include "platform/render/camera.h"
#include "platform/input/input.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/services/settings.h"

namespace eg {

namespace {

constexpr float kMargin = 0.25f;   // world units the ring stands out around its button

bool inside(const GameObject& o, const GameObject& window) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p == &window) return true;
  return false;
}

// The button's tap area in world units, from its collider.
Vec2 areaOf(const GameObject& o) {
  // The scale can be negative on a mirrored button, hence the absolute values; an object with
  // neither collider shape counts as one unit square.
  const Vec2 s = o.lossyScale();
  if (auto* b = o.getComponent<BoxCollider>()) return {std::abs(b->size.x * s.x), std::abs(b->size.y * s.y)};
  if (auto* c = o.getComponent<CircleCollider>()) return {std::abs(2 * c->radius * s.x), std::abs(2 * c->radius * s.y)};
  return {1, 1};
}

}  // namespace

void FocusRing::describe(Fields& f) { f("always", always); }

void FocusRing::onFirstFrame() {
  sr_ = object().getComponent<SpriteRenderer>();
  if (sr_) sr_->visible = false;
  ui_ = game().settings().layerIndex("UI");
}

bool FocusRing::focusable(const GameObject& o) const {
  if (&o == &object() || o.layer() != ui_ || !o.activeInHierarchy() || o.isDestroying()) return false;
  const Collider* c = o.getComponent<Collider>();
  const SpriteRenderer* r = o.getComponent<SpriteRenderer>();
  if (!c || !c->enabled || !r || !r->visible || r->color.a <= 0.05f) return false;
  const Camera* cam = scene().mainCamera();
  if (cam && !cam->seesDepth(o.position().z)) return false;
  if (cam) {   // on screen (the shop's strip runs past its edges)
    const Vec3 v = cam->worldToViewport(o.position());
    if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) return false;
  }
  if (const GameObject* modal = game().input().modalWindow(); modal && !inside(o, *modal)) return false;
  // A picture with a collider but no behaviour would not answer a tap, so the ring passes it over.
  bool answers = false;
  for (auto& comp : o.components()) answers = answers || comp->isBehaviour();
  return answers;
}

// Scans the scene's objects and keeps the lowest score; on a tie the first one found stays. The
// current button is skipped, so a move leads to another button or to null.
GameObject* FocusRing::best(Vec2 from, Vec2 dir) const {
  GameObject* pick = nullptr;
  float pickScore = 1e30f;
  for (auto& up : scene().objects()) {
    GameObject& o = *up;
    if (!focusable(o) || &o == focused_.get()) continue;
    const Vec2 d = o.position().xy() - from;
    float score;
    if (dir.x == 0 && dir.y == 0) {
      score = d.x * d.x + d.y * d.y;
    } else {
      const float along = d.x * dir.x + d.y * dir.y;
      // Buttons behind the current one, or less than 0.2 units ahead, are no step in this
      // direction.
      if (along < 0.2f) continue;
      const float across = std::abs(d.x * dir.y - d.y * dir.x);
      // Sideways distance costs 2.5 times as much as distance ahead: going right, a button at (3,
      // 0) scores 3 and beats one at (1, 1), which scores 3.5.
      score = along + 2.5f * across;
    }
    if (score < pickScore) {
      pickScore = score;
      pick = &o;
    }
  }
  return pick;
}

void FocusRing::place(const GameObject& o) {
  const Vec2 area = areaOf(o);
  const Vec3 p = o.position();
  object().setPosition(Vec3{p.x, p.y, 0});
  // The margin goes on both sides: a 2 by 1 area gives a scale of 2.5 by 1.5.
  object().setLocalScale(Vec2{area.x + 2 * kMargin, area.y + 2 * kMargin});
}

void FocusRing::everyFrame() {
  Input& in = game().input();
  const bool frozen = game().time().timeScale() == 0 || in.modalWindow();   // a window that holds the run
  // The keyboard takes the ring too: the movement keys (arrows by default) move it, Enter taps.
  if (in.touchCount() > 0) keys_ = false;
  for (Key k : {Key::A, Key::D, Key::W, Key::S, Key::Enter})
    if (in.keyPressed(k)) keys_ = true;
  const bool working = (in.padInUse() || keys_) && (always || frozen) && !game().ads().awaitingShow();
  if (!working) {
    // Forgetting the button makes the next use start again from the one nearest the camera's
    // centre.
    focused_.reset();
    if (sr_) sr_->visible = false;
    return;
  }
  GameObject* f = focused_.live();
  if (f && !focusable(*f)) f = nullptr;
  if (!f) {
    const Camera* cam = scene().mainCamera();
    f = best(cam ? cam->center() : Vec2{}, {0, 0});
    focused_ = f;
  }
  if (f) {
    const Vec2 at = f->position().xy();
    Vec2 dir{0, 0};
    if (in.padPressed(PadButton::Left) || in.keyPressed(Key::A)) dir = {-1, 0};
    else if (in.padPressed(PadButton::Right) || in.keyPressed(Key::D)) dir = {1, 0};
    else if (in.padPressed(PadButton::Up) || in.keyPressed(Key::W)) dir = {0, 1};
    else if (in.padPressed(PadButton::Down) || in.keyPressed(Key::S)) dir = {0, -1};
    if (dir.x != 0 || dir.y != 0)
      if (GameObject* next = best(at, dir)) focused_ = f = next;
  }
  if (sr_) sr_->visible = f != nullptr;
  if (!f) return;
  place(*f);
  // With a window open, Enter is its confirm button's (BackKey).
  if (in.padPressed(PadButton::A) || (in.keyPressed(Key::Enter) && !in.modalWindow())) {
    // The same hooks a finger gives, tap before release.
    forEachLiveBehaviour(*f, [](Behaviour& b) { b.onPress(); });
    forEachLiveBehaviour(*f, [](Behaviour& b) { b.onTap(); });
    forEachLiveBehaviour(*f, [](Behaviour& b) { b.onRelease(); });
  }
}

}  // namespace eg
