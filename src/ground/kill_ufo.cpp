#include "ground/kill_ufo.h"

#include "ground/scenario_1.h"

namespace eg {

void KillUFO::describe(Fields& f) { f("levelNumber", levelNumber); }

void KillUFO::onOverlapBegin(GameObject& other) {
  const std::string& t = other.tag();
  if (t == "PlayerBullet") {
    if (levelNumber == 1) Scenario_1::lives -= 5;
    scene().destroy(other);
  } else if (t == "PlayerBulletRound") {
    if (levelNumber == 1) Scenario_1::lives -= 20;
    scene().destroy(other);
  } else if (t == "PlayerBulletRocket") {
    if (levelNumber == 1) Scenario_1::lives -= 50;
  }
}

}  // namespace eg
