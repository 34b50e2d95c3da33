#pragma once
#include "space/star_ship.h"

namespace eg {

// An alien on a one-seat star bike with one blaster: light and quick to aim, two bolts kill it.
class StarBikeController : public GunShip {
 public:
  static constexpr Kind kKind{50, 1, 1, 0.3f};

  GameObject* body = nullptr;
  GameObject* astronaut = nullptr;
  Blaster gun;

  StarBikeController() : GunShip(kKind, 30) { guns_ = {&gun}; }
  void describe(Fields& f) override;

 protected:
  void scatterParts(std::vector<Scatter>& out) override;
  void explode() override;
  void switchOffWreck() override;
};

}  // namespace eg
