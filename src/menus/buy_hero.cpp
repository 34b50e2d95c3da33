/*
 * Sells one hero, taking the presence of its ID key in the prefs as proof of purchase. On
 * activation a bought hero's button switches itself off; otherwise a routine compares the coins
 * with the price until deactivation. A tap either completes the coin purchase here or passes its
 * details to ShowAd and starts the video.
 */
#include "menus/buy_hero.h"

#include <string>

#include "core/names.h"
#include "menus/select_hero.h"
#include "menus/show_ad.h"
#include "core/language.h"
#include "platform/render/camera.h"
#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "platform/render/render.h"
#include "platform/render/ui.h"

namespace eg {

namespace {
constexpr Color kAffordable{1, 1, 1, 1};
constexpr Color kFaded{1, 1, 1, 0.3f};
}  // namespace

void BuyHero::describe(Fields& f) {
  f("button", button)("buttonPressed", buttonPressed);
  f("price", price)("ID", ID).required();
  f("selectButton", selectButton).required();
  f("lockSign", lockSign)("otherButton", otherButton)("priceText", priceText)("countLabel", countLabel)("withAd", withAd);
}

void BuyHero::findAdScript() {
  cam = scene().mainCamera();
  adScript = cam ? cam->object().getComponent<ShowAd>() : nullptr;
  if (!adScript) logWarning("BuyHero \"" + object().name() + "\": the main camera has no ShowAd; video purchases do nothing");
}

void BuyHero::onFirstFrame() {
  if (withAd) findAdScript();
}

void BuyHero::onActivate() {
  Prefs& prefs = game().prefs();
  if (prefs.hasKey(ID)) {
    // The video button also restores the select button and removes the lock sign before it goes.
    if (withAd) {
      if (selectButton) selectButton->setActive(true);
      if (lockSign) lockSign->setActive(false);
    }
    object().setActive(false);
    return;
  }
  if (priceText) priceText->setText(std::to_string(price));
  sr = object().getComponent<SpriteRenderer>();
  show(button);
  start("AvailableChecking", AvailableChecking());
}

void BuyHero::onDeactivate() { stop("AvailableChecking"); }

Routine BuyHero::AvailableChecking() {
  Prefs& prefs = game().prefs();
  for (;;) {
    // Read again every 2 seconds, so the picture and count can lag behind the store; onTap()
    // checks for that.
    count = prefs.hasKey(key::Credits) ? prefs.getInt(key::Credits) : 0;
    const bool affordable = count >= price;
    if (withAd && lockSign) lockSign->setActive(!affordable);
    if (sr) sr->color = affordable ? kAffordable : kFaded;
    co_await seconds(2);
  }
}

void BuyHero::show(const Sprite* s) {
  if (sr && s) sr->sprite = inPlayersLanguage(game(), s);
}

void BuyHero::onPress() {
  if (count >= price) show(buttonPressed);
}

void BuyHero::onRelease() { show(button); }

void BuyHero::onTap() {
  Prefs& prefs = game().prefs();
  // A stale count (coins changed since the last check) must not overwrite the store.
  if (count < price || count != prefs.getInt(key::Credits)) return;
  if (!withAd) {
    // The value 0 carries no meaning here; onActivate() asks only whether the key exists.
    prefs.setInt(ID, 0);
    SelectHero::switchOn(selectButton);
    count -= price;
    if (countLabel) countLabel->setText(std::to_string(count));
    prefs.setInt(key::Credits, count);
    if (otherButton) otherButton->setActive(false);
    object().setActive(false);
    return;
  }
  // Tries again in case the first frame found no camera or script.
  if (!adScript) findAdScript();
  if (!adScript || !adScript->adLoaded) return;   // the video is not ready yet
  // The price goes over as a negative amount: 50 becomes -50. No coins are taken in this branch.
  adScript->addCoinsAmount = -price;
  adScript->heroID = ID;
  adScript->selectButton = selectButton;
  adScript->buyButton = &object();
  adScript->otherButton = otherButton;
  adScript->ShowLoadedAd();
  // Makes further taps return at the test above until adLoaded is set again.
  adScript->adLoaded = false;
}

}  // namespace eg
