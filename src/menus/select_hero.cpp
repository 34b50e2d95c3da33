/*
 * Shows either a hero's select button or his buy buttons, depending on whether the prefs hold a
 * key named by his ID; the key's presence counts, not its value. For an owned hero a routine
 * compares the stored selection with ID once a second and hides the sprite while they match.
 */
#include "menus/select_hero.h"

#include "core/names.h"
#include "core/language.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "platform/render/render.h"

namespace eg {

void SelectHero::describe(Fields& f) {
  f("button", button)("buttonPressed", buttonPressed);
  f("buyButton", buyButton)("buyButtonWithAd", buyButtonWithAd)("ID", ID).required();
}

void SelectHero::onActivate() {
  sr = object().getComponent<SpriteRenderer>();
  if (game().prefs().hasKey(ID)) {
    show(button);
    if (sr) sr->visible = true;
    start("SelectionChecking", SelectionChecking());
    return;
  }
  if (buyButton) buyButton->setActive(true);
  if (buyButtonWithAd) buyButtonWithAd->setActive(true);
  if (sr) sr->visible = false;
}

void SelectHero::switchOn(GameObject* selectButton) {
  if (!selectButton) return;
  // Going off and on makes onActivate read the prefs again, so the hero's key must be stored
  // before this call.
  if (selectButton->activeSelf()) selectButton->setActive(false);
  selectButton->setActive(true);
}

void SelectHero::onDeactivate() { stop("SelectionChecking"); }

Routine SelectHero::SelectionChecking() {
  Prefs& prefs = game().prefs();
  for (;;) {
    if (sr) sr->visible = ID != prefs.getString(key::Selected);
    co_await seconds(1);
  }
}

void SelectHero::show(const Sprite* s) {
  if (sr && s) sr->sprite = inPlayersLanguage(game(), s);
}

void SelectHero::onPress() { show(buttonPressed); }

void SelectHero::onRelease() { show(button); }

void SelectHero::onTap() {
  // Hidden as it is, the button of a hero not owned must not select him.
  if (!game().prefs().hasKey(ID)) return;
  game().prefs().setString(key::Selected, ID);
  // Hidden at once instead of at the routine's next pass; the previously selected hero's button
  // returns at its own next pass.
  if (sr) sr->visible = false;
}

}  // namespace eg
