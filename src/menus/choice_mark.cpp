#include "menus/choice_mark.h"

#include "core/names.h"
#include "core/language.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "platform/render/render.h"

namespace eg {

void ChoiceMark::describe(Fields& f) {
  f("key", key)("value", value).required();
  f("sprite", sprite);
}

void ChoiceMark::onActivate() {
  sr_ = object().getComponent<SpriteRenderer>();
  if (!sr_) return;
  if (sprite) sr_->sprite = inPlayersLanguage(game(), sprite);
  sr_->visible = game().prefs().getString(key) == value;
  start("Checking", Checking());
}

void ChoiceMark::onDeactivate() { stop("Checking"); }

// Checked more often than the shop's select buttons, so a tap on one is answered at once.
Routine ChoiceMark::Checking() {
  Prefs& prefs = game().prefs();
  for (;;) {
    sr_->visible = prefs.getString(key) == value;
    co_await seconds(0.2);
  }
}

}  // namespace eg
