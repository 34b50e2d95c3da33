/*
 * Sets the time scale back to 1 on activation, ending a pause.
 */
#include "menus/start_time.h"

#include "platform/loop.h"

namespace eg {

void StartTime::onActivate() { game().time().setTimeScale(1); }

}  // namespace eg
