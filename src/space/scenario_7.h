#pragma once
#include <cstdint>

#include "core/state/scenario_7.h"
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "core/screen_bounds.h"

namespace eg {

class Camera;
class Rigidbody;
class Slider;
class SpaceShipController;
class Text;

// The script of level 7, the space battle: every 3 seconds it rolls for a group of alien ships
// from the left and every 6 seconds a comet crosses. Once the count is beaten a giant comes
// through from the right, the ship is released at 18 s and the level ends at 23 s.
class Scenario_7 : public Behaviour, public state::Scenario_7 {
 public:
  static constexpr int kStars = 37;
  static constexpr float kCometEvery = 6;
  static constexpr float kGiantFrom = 35;
  static constexpr float kReleaseAfter = 18;
  static constexpr float kEndAfter = 23;

  // Scene data.
  Template loader;
  GameObject* spaceShip = nullptr;
  Template starPrefab;
  Template kometa;
  Template throughTime;
  Template bikerPrefab;
  Template fighterPrefab;
  Template bomberPrefab;
  Template adWindow;
  Slider* healthBar = nullptr;
  Text* winText = nullptr;
  GameObject* control = nullptr;
  float delay = 3;

  ScreenBounds screen;   // the picture's edges, taken on creation; right is also class-wide
  Camera* cam = nullptr;
  Rigidbody* shipRB = nullptr;

  // State.
  float winTimer = 0;
  float scenarioTimer = 0;
  Handle star;
  int kometAngle = 0;
  bool isSet = false;
  bool isWin = false;
  bool isLoad = false;
  bool isGiantStart = false;
  bool isConstraintsSet = false;
  uint8_t rand = 0;
  int count = 0;

  void describe(Fields& f) override;
  void onCreate() override;
  void onFirstFrame() override;
  void everyFrame() override;
  void everyPhysicsStep() override;

  Routine KometsSpawn();
  void GenerateKomets();
  void ShipsSpawn(const Template& ship, uint8_t pattern);


 private:
  void win(float dt);
  bool shipLost() const;
  SpaceShipController* ship_ = nullptr;
};

}  // namespace eg
