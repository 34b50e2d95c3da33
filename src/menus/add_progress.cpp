/*
 * A tap overwrites the stored progress with 11, whatever it was, so a higher value would go down.
 */
#include "menus/add_progress.h"

#include "core/names.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "platform/services/settings.h"

namespace eg {

void AddProgress::onCreate() {
  if (!game().settings().developerMode) object().setActive(false);
}

void AddProgress::onTap() { game().prefs().setInt(key::Progress, 11); }

}  // namespace eg
