#include "challenges/scenario_11.h"

#include <string>

#include "platform/ui.h"

namespace eg {

void Scenario_11::describe(Fields& f) {
  f("flyingScoresPrefab", flyingScoresPrefab).required();
  f("scores", scores);
}

void Scenario_11::SpawnScores(Vec3 position, int number) {
  GameObject& popup = scene().clone(flyingScoresPrefab, position);
  if (auto* t = popup.getComponentInChildren<Text>()) t->setText("+" + std::to_string(number));
  currentScores += number;
  if (scores) scores->setText(std::to_string(currentScores.get()));
}

}  // namespace eg
