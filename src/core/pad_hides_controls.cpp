/*
 * Gathers every sprite renderer under its object once, on the first frame, then switches their
 * visibility whenever gamepad use starts or stops.
 */
#include "core/pad_hides_controls.h"

#include "platform/input/input.h"
#include "platform/services/loop.h"
#include "platform/render/render.h"

namespace eg {

namespace {
void collect(GameObject& o, std::vector<SpriteRenderer*>& out) {
  if (auto* r = o.getComponent<SpriteRenderer>()) out.push_back(r);
  for (GameObject* c : o.children()) collect(*c, out);
}
}  // namespace

void PadHidesControls::onFirstFrame() {
  sprites_.clear();
  collect(object(), sprites_);
}

void PadHidesControls::everyFrame() {
  const bool hide = game().input().padInUse();
  // Writes only on a change, so other code may alter visibility in between.
  if (hide == hidden_) return;
  hidden_ = hide;
  for (SpriteRenderer* r : sprites_) r->visible = !hide;
}

}  // namespace eg
