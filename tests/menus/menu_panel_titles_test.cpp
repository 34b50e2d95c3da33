// The guide and highscore windows name themselves in their panel's header strip, in the player's
// language, instead of leaving the strip empty.
#include "shop_fixture.h"

#include "core/language.h"
#include "menus/simple_translator.h"
#include "platform/render/render.h"
#include "platform/render/ui.h"

namespace eg::test {
namespace {

struct PanelTitle { const char* button; const char* panel; const char* title; const char* key; };
const PanelTitle kPanels[] = {
    {"Guide Button", "Guide Window/Guide Panel", "Guide Window/Guide Title", "caption.menu_guide"},
    {"Highscores Button", "Highscore Window/Highscore Panel", "Highscore Window/Highscore Title", "caption.menu_highscores"},
};

using MenuPanels = ShopGame;

TEST_F(MenuPanels, TheGuideAndHighscoreWindowsNameThemselvesInTheirHeaderStrip) {
  for (const char* language : {"English", "Russian"}) {
    for (const PanelTitle& p : kPanels) {
      openMenu(language);
      tap(p.button);
      frames(2);
      ASSERT_TRUE(active(p.title)) << p.title;
      EXPECT_EQ(component<SimpleTranslator>(p.title).key, p.key);
      EXPECT_EQ(textOf(p.title), localText(game(), p.key)) << p.title << " in " << language;
      // In the strip along the panel's top edge: under the edge, above every other text.
      const auto& panel = component<SpriteRenderer>(p.panel);
      const float top = object(p.panel).position().y + panel.sprite->size.y * (1 - panel.sprite->pivot.y);
      const float y = object(p.title).position().y;
      EXPECT_GT(top - y, 0.2f) << p.title;
      EXPECT_LT(top - y, 0.8f) << p.title;
      for (const GameObject* c : object(p.title).parent()->children()) {
        if (c == &object(p.title) || !c->getComponent<Text>()) continue;
        EXPECT_LT(c->position().y, y) << c->name();
      }
    }
  }
}

}  // namespace
}  // namespace eg::test
