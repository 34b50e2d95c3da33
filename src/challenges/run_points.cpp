/*
 * Fills the coin window's text once, on its first frame, from the run's shared points and the
 * stored highscore.
 */
#include "challenges/run_points.h"

#include <string>

#include "challenges/scenario_11.h"
#include "core/language.h"
#include "core/names.h"
#include "platform/render/ui.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"

namespace eg {

void RunPoints::describe(Fields& f) { f("pointsText", pointsText).required(); }

void RunPoints::onFirstFrame() {
  GameObject* s = scene().find(obj::Scenario);
  Text* text = pointsText;
  // The scenario object must also carry a Scenario_11; failing that, this whole object is switched
  // off, not just its text.
  if (!s || !s->getComponent<Scenario_11>() || !text) {
    object().setActive(false);
    return;
  }
  const std::string points = std::to_string(state::Scenario_11::currentScores.get());
  const std::string best = std::to_string(game().prefs().getInt(key::Highscore));
  text->setText(localText(game(), text::YouScored, points) + "  ·  " + localText(game(), text::RunHighscore, best));
}

}  // namespace eg
