#include "menus/selected_hero_mark.h"

#include "core/names.h"
#include "menus/text_language.h"
#include "platform/loop.h"
#include "platform/prefs.h"
#include "platform/render.h"

namespace eg {

void SelectedHeroMark::describe(Fields& f) { f("ID", ID).required(); f("english", english)("russian", russian); }

void SelectedHeroMark::onActivate() {
  sr_ = object().getComponent<SpriteRenderer>();
  if (!sr_) return;
  if (const Sprite* s = isRussian(game()) ? russian : english) sr_->sprite = s;
  start("Checking", Checking());
}

void SelectedHeroMark::onDeactivate() { stop("Checking"); }

// Checked more often than the select buttons, so a tap on one is answered at once.
Routine SelectedHeroMark::Checking() {
  Prefs& prefs = game().prefs();
  for (;;) {
    sr_->visible = prefs.getString(key::Selected) == ID;
    co_await seconds(0.2);
  }
}

}  // namespace eg
