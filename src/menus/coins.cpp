/*
 * Seeds the prefs with a first hero and a zero coin count when they hold none, and copies the
 * stored count into the label.
 */
#include "menus/coins.h"

#include <string>

#include "core/names.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "platform/render/ui.h"

namespace eg {

void Coins::describe(Fields& f) { f("countLabel", countLabel)("refreshOnActivate", refreshOnActivate); }

void Coins::onCreate() {
  Prefs& prefs = game().prefs();
  // The hero's own key marks a store already seeded, so a later choice of another hero is not
  // overwritten here.
  if (!prefs.hasKey(value::Character_1)) {
    prefs.setInt(value::Character_1, 0);
    prefs.setString(key::Selected, value::Character_1);
  }
}

void Coins::onFirstFrame() {
  Prefs& prefs = game().prefs();
  if (prefs.hasKey(key::Credits)) {
    SetLabel();
    return;
  }
  prefs.setInt(key::Credits, 0);
  count = 0;
  if (countLabel) countLabel->setText("0");
}

void Coins::onActivate() {
  if (refreshOnActivate) SetLabel();
}

void Coins::SetLabel() {
  count = game().prefs().getInt(key::Credits);
  if (countLabel) countLabel->setText(std::to_string(count));
}

}  // namespace eg
