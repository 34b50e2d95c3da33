// Behaviours of this folder, by the names scene data uses.
#include "platform/scene/behaviour.h"
#include "scenery/blink.h"
#include "scenery/breath.h"
#include "scenery/flashing_light.h"
#include "scenery/pupils.h"
#include "scenery/signal_flickering.h"
#include "scenery/smoke.h"
#include "scenery/smoke_emitter.h"

namespace eg {

void registerSceneryBehaviours(Registry& r) {
  r.add<Blink>("Blink");
  r.add<Breath>("Breath");
  r.add<Pupils>("Pupils");
  r.add<FlashingLight>("FlashingLight");
  r.add<SignalFlickering>("SignalFlickering");
  r.add<Smoke>("Smoke");
  r.add<SmokeEmitter>("SmokeEmitter");
}

}  // namespace eg
