/*
 * Checks assist once, on the first frame, and hides its object if off.
 */
#include "core/assist_mark.h"

#include "core/assist.h"

namespace eg {

void AssistMark::onFirstFrame() {
  if (!assistOn(game())) object().setActive(false);
}

}  // namespace eg
