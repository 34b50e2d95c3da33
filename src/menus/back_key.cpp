/*
 * Turns a key press into a tap on one button. Names are looked up once, on the first frame, and
 * kept in targets_ in the listed order; a press then picks one object and calls onTap() on its
 * live behaviours.
 */
#include "menus/back_key.h"

#include "platform/ads/ads.h"
#include "platform/render/camera.h"
#include "platform/scene/loading.h"
#include "platform/input/input.h"
#include "platform/services/loop.h"

namespace eg {

void BackKey::describe(Fields& f) {
  f("buttons", buttons);
  f.required();
}

void BackKey::onFirstFrame() {
  targets_.clear();
  for (const auto& name : buttons)
    if (GameObject* o = scene().findIncludingInactive(name)) targets_.push_back(o);
}

GameObject* BackKey::visibleButton() const {
  const Camera* cam = scene().mainCamera();
  for (GameObject* o : targets_) {
    if (!o->activeInHierarchy() || o->isDestroying()) continue;
    // Menu groups may be hidden by depth while still active, so the active test alone would pick
    // unseen buttons.
    if (cam && !cam->seesDepth(o->position().z)) continue;
    return o;
  }
  return nullptr;
}

GameObject* BackKey::target() const {
  if (game().ads().awaitingShow() || game().loading().busy()) return nullptr;
  Input& in = game().input();
  if (in.modalWindow()) return in.modalBackButton();
  return visibleButton();
}

void BackKey::everyFrame() {
  Input& in = game().input();
  GameObject* t = nullptr;
  if (in.keyPressed(Key::Escape)) t = target();
  else if (in.keyPressed(Key::Enter) && !game().ads().awaitingShow()) t = in.modalConfirmButton();
  else return;
  // The window's buttons come from the input unchecked, so they are tested here.
  if (!t || !t->activeInHierarchy() || t->isDestroying()) return;
  // Only the tap: the key has no press look.
  forEachLiveBehaviour(*t, [](Behaviour& b) { b.onTap(); });
}

}  // namespace eg
