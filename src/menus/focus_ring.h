#pragma once
// The focus ring of pads and keys: while a pad (or the keyboard) is in use, the d-pad, the left
// stick or the movement keys move a ring between the visible buttons of the open page (only
// those of the open modal window when one is up) and A (or Enter) gives the focused button the
// same press, tap and release a finger gives. In a level it works only while time is frozen or a
// modal window is up (the pause menu and the windows); otherwise the pad plays.
#include "platform/scene/behaviour.h"
#include "platform/scene/handle.h"
#include "platform/base/math.h"

namespace eg {

class SpriteRenderer;

class FocusRing : public Behaviour {
 public:
  // The ring works whatever the time scale (the menu, which has no hero to play).
  bool always = false;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyFrame() override;

  GameObject* focused() const { return focused_.live(); }

 private:
  bool focusable(const GameObject& o) const;
  GameObject* best(Vec2 from, Vec2 direction) const;   // direction zero: the one nearest `from`
  void place(const GameObject& o);

  SpriteRenderer* sr_ = nullptr;
  Handle focused_;
  bool keys_ = false;   // the keyboard moved the ring since the last touch
  int ui_ = -1;
};

}  // namespace eg
