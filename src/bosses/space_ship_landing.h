#pragma once
#include <cstdint>

#include "core/landing_gear.h"
#include "platform/scene/behaviour.h"

namespace eg {

class AudioSource;
class Rigidbody;

// The alien ship of level 5: it flies in from the right and lands with its gear out, lowers its
// crew and lets its shooter walk out, opens its door, and once the hero has boarded closes it
// and takes off with him in the cockpit.
class SpaceShipLanding : public Behaviour {
 public:
  // Scene data.
  GameObject* alienDriver = nullptr;
  GameObject* alienCrowd = nullptr;
  GameObject* shooter = nullptr;
  GameObject* characterDriver = nullptr;
  GameObject* bottomEngine = nullptr;
  GameObject* backEngine = nullptr;
  LandingGear gear;   // its gondola, support and door
  AudioSource* engine = nullptr;
  uint8_t stage = 1;   // 1 approach, 2 unloading, 3 door opening, 4 take-off

  // State.
  Rigidbody* rb = nullptr;
  float timer = 0;
  float takeOffTimer = 0;
  bool isSideSet = false;
  bool isCharacterSit = false;
  bool isEngineStart = false;
  bool isEngineBackStart = false;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyFrame() override;
  void everyPhysicsStep() override;

  void Flying(float dt);
  void LandingGears(float dt);

 private:
  void unload(float dt);
  void openDoor(float dt);
  void takeOffParts(float dt);
  void takeOffFlight(float dt);
  void moveBy(Vec2 d);
};

}  // namespace eg
