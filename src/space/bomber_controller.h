#pragma once
#include "platform/scene/handle.h"
#include "space/star_ship.h"

namespace eg {

class Rigidbody;

// An alien bomber: it climbs or dives to the ship's height, lets its bomb go, and dodges when
// close. Its class holds the flight that all three alien ships use.
class BomberController : public StarShip {
 public:
  static constexpr Kind kKind{20, 3, 3, 0.5f};
  static constexpr float kVerticalSpeed = 5;

  // The physics move of every alien ship: at the next step, to its position plus frame time
  // times (speed x horizontalShip, 5 x verticalShip).
  static void Movement(int8_t horizontalShip, int8_t verticalShip, uint8_t speed, Rigidbody* rb);
  // Away from the ship's height when the two are closer than 4 units, else 0.
  static int8_t StarShipExit(float myPositionY, float playerPositionY, int8_t verticalShip);

  GameObject* body = nullptr;
  GameObject* wheels = nullptr;
  GameObject* engine = nullptr;
  Handle bomb;   // it may burst and go while the bomber lives
  bool isShot = false;
  int8_t x1 = 0, y2 = 0;

  BomberController() : StarShip(kKind) {}
  void describe(Fields& f) override;
  void onFirstFrame() override;

  // Lets the bomb go, when it is still there.
  void Release();

 protected:
  void scatterParts(std::vector<Scatter>& out) override;
  void fly() override;
  void explode() override;
  void switchOffWreck() override;

 private:
  GameObject* bombAtStart_ = nullptr;   // scene data; kept as a handle from the first frame
};

}  // namespace eg
