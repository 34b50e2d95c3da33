/*
 * Scales the turn by frame time, so its speed ignores frame rate.
 */
#include "core/gift_light_rotation.h"

#include "platform/services/loop.h"

namespace eg {

void GiftLightRotation::everyFrame() { object().rotate(kDegreesPerSecond * game().time().frameTime()); }

}  // namespace eg
