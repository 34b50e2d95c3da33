#pragma once
#include "space/star_ship.h"

namespace eg {

// An alien fighter: two blasters that turn toward the ship and fire while it is still far off; it
// dodges the ship when close. Five bolts kill it.
class FighterController : public GunShip {
 public:
  static constexpr Kind kKind{20, 3, 3, 0.3f};

  GameObject* body = nullptr;
  GameObject* wingTop = nullptr;
  GameObject* wingBottom = nullptr;
  GameObject* engines = nullptr;
  Blaster top, bottom;

  FighterController() : GunShip(kKind, 20) { guns_ = {&top, &bottom}; }
  void describe(Fields& f) override;

 protected:
  void scatterParts(std::vector<Scatter>& out) override;
  void explode() override;
  void switchOffWreck() override;
};

}  // namespace eg
