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
  bool russian = isRussian(game());
  std::string best = std::to_string(highscore);
  if (highscoreText)
    highscoreText->setText(russian ? "Твой рекорд\n" + best + " очков" : "Your highscore\n" + best + " points");
  if (someText)
    someText->setText(russian ? "Набирай очки и побей свой рекорд в режиме Испытания"
                              : "Collect points and beat your record in Challenges mode");
}

}  // namespace eg
