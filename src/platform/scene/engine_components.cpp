// The engine's own component types, by the names scene data uses.
#include "platform/audio/audio.h"
#include "platform/scene/behaviour.h"
#include "platform/render/camera.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/render/ui.h"

namespace eg {

// Scene data must spell these keys exactly. Adding a name a second time replaces the earlier
// factory, because add() assigns into the map.
void registerEngineComponents(Registry& r) {
  r.add<Camera>("Camera");
  r.add<Rigidbody>("Rigidbody");
  r.add<BoxCollider>("BoxCollider");
  r.add<CircleCollider>("CircleCollider");
  r.add<CapsuleCollider>("CapsuleCollider");
  r.add<PolygonCollider>("PolygonCollider");
  r.add<SpriteRenderer>("SpriteRenderer");
  r.add<LineRenderer>("LineRenderer");
  r.add<Animator>("Animator");
  r.add<Canvas>("Canvas");
  r.add<Text>("Text");
  r.add<Image>("Image");
  r.add<Slider>("Slider");
  r.add<AudioSource>("AudioSource");
}

}  // namespace eg

namespace eg {

namespace {
// Null until setBehaviourRegistration is called, so a caller of behaviourRegistration must be
// ready for null.
BehaviourRegistration gRegistration = nullptr;
}

// Only one function is held: a second call replaces the first.
void setBehaviourRegistration(BehaviourRegistration registration) { gRegistration = registration; }
BehaviourRegistration behaviourRegistration() { return gRegistration; }

}  // namespace eg
