/*
 * Sets the game's time scale back to 1 on each activation.
 */
#include "menus/start_time.h"

#include "platform/services/loop.h"

namespace eg {

void StartTime::onActivate() { game().time().setTimeScale(1); }

}  // namespace eg
