#include "space/simple_button_in_space.h"

#include "core/player_prefs.h"
#include "platform/base/log.h"
#include "platform/render/render.h"

namespace eg {

// Taken on creation rather than first frame: the touch controls may call in the same frame the
// button appears.
void SimpleButtonInSpace::onCreate() {
  if (GameObject* bg = object().child("Background")) sr = bg->getComponentInChildren<SpriteRenderer>();
  opacity = prefNumber(game(), key::ControlsOpacity);
  if (!sr) logWarning("SimpleButtonInSpace on \"" + object().name() + "\": no \"Background\" with a sprite");
}

void SimpleButtonInSpace::ChangeAlpha(float alpha) {
  if (sr) sr->color = Color{1, 1, 1, alpha * opacity};
}

float SimpleButtonInSpace::alpha() const { return sr ? sr->color.a : 0; }

}  // namespace eg
