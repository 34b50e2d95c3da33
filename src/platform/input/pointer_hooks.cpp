// Press, drag, tap and release on the collider under each finger (frame step 4).
//
// A touch that begins over a collider presses its object: every enabled behaviour there gets
// onPress. While that finger moves the pressed object gets onDrag, wherever the finger is. When it
// lifts, the pressed object gets onTap if the finger is still over it, then onRelease; a cancelled
// touch releases without a tap. Hits go through the main camera: its viewport, its event mask
// and its clip range, topmost collider first. The advertising overlay takes pointers first; an
// open modal window lets through only hits on its own objects.
#include "platform/ads/ads.h"
#include "platform/render/camera.h"
#include "platform/input/input_impl.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"

namespace eg {

namespace {

enum class Hook { Press, Drag, Tap, Release };

void send(GameObject& o, Hook h, Vec2 screen) {
  forEachLiveBehaviour(o, [&](Behaviour& b) {
    switch (h) {
      case Hook::Press: b.onPress(); break;
      case Hook::Drag: b.onDrag(screen); break;
      case Hook::Tap: b.onTap(); break;
      case Hook::Release: b.onRelease(); break;
    }
  });
}

bool inside(const GameObject& o, const GameObject& window) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p == &window) return true;
  return false;
}

GameObject* objectUnder(Scene& s, Vec2 screen, const GameObject* modal) {
  Camera* cam = s.mainCamera();
  if (!cam || !cam->object().activeInHierarchy()) return nullptr;
  if (!cam->containsScreenPoint(screen)) return nullptr;
  Vec3 w = cam->screenToWorld(Vec3(screen, 0));
  Collider* c = s.physics().overlapPoint(w.xy(), cam->eventMask, cam->nearClip, cam->farClip);
  if (!c || (modal && !inside(c->object(), *modal))) return nullptr;
  return &c->object();
}

}  // namespace

void Input::dispatchPointerHooks(Scene& s) {
  Impl& m = *impl_;
  const float sw = float(game_.screenWidth()), sh = float(game_.screenHeight());
  const GameObject* modal = modalWindow();
  for (size_t i = 0; i < touches_.size(); ++i) {
    const Touch t = touches_[i];
    bool began = t.phase == TouchPhase::Began || m.states[i].beganThisFrame;
    if (began) {
      m.states[i].pressed.reset();
      // From the request of a video to its end's report, the video alone answers the pointer.
      Ads& ads = game_.ads();
      m.states[i].consumed = ads.awaitingShow();
      if (ads.isShowing()) ads.handlePointer(t.position.x / sw, t.position.y / sh);
      if (m.states[i].consumed) continue;
      if (GameObject* o = objectUnder(s, t.position, modal)) {
        m.states[i].pressed = o;
        send(*o, Hook::Press, t.position);
      }
    }
    if (m.states[i].consumed) continue;
    // A hook may destroy the pressed object, so it is read through its handle each time.
    GameObject* p = m.states[i].pressed.get();
    if (t.phase == TouchPhase::Moved && p) send(*p, Hook::Drag, t.position);
    p = m.states[i].pressed.get();
    if ((t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) && p) {
      m.states[i].pressed.reset();
      if (t.phase == TouchPhase::Ended && objectUnder(s, t.position, modal) == p) send(*p, Hook::Tap, t.position);
      send(*p, Hook::Release, t.position);
    }
  }
}

}  // namespace eg
