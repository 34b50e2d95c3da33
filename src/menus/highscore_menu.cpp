/*
 * Reads the stored best score each time the window is activated, so a new record shows at the next
 * opening, and fills both texts in the player's language; no stored score shows as 0.
 */
#include "menus/highscore_menu.h"

#include <string>

#include "core/language.h"
#include "core/names.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "platform/render/ui.h"

namespace eg {

void HighscoreMenu::describe(Fields& f) { f("highscoreText", highscoreText)("someText", someText); }

void HighscoreMenu::onActivate() {
  Prefs& prefs = game().prefs();
  highscore = prefs.hasKey(key::Highscore) ? prefs.getInt(key::Highscore) : 0;
  if (highscoreText) highscoreText->setText(localText(game(), text::YourHighscore, std::to_string(highscore)));
  if (someText) someText->setText(localText(game(), text::HighscoreHint));
}

}  // namespace eg
