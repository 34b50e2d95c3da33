/*
 * Deactivates its own object at creation unless developer mode is set; a tap overwrites the stored
 * progress with 11.
 */
#include "menus/add_progress.h"

#include "core/names.h"
#include "platform/loop.h"
#include "platform/prefs.h"
#include "platform/settings.h"

namespace eg {

void AddProgress::onCreate() {
  if (!game().settings().developerMode) object().setActive(false);
}

void AddProgress::onTap() { game().prefs().setInt(key::Progress, 11); }

}  // namespace eg
