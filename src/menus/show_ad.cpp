#include "menus/show_ad.h"

#include "core/names.h"
#include "core/scene_loader.h"
#include "menus/select_hero.h"
#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "platform/render/ui.h"

namespace eg {

void ShowAd::describe(Fields& f) {
  f("adId", adId)("isLevel", isLevel)("loader", loader).required();
  f("countLabel", countLabel)("errorMessage", errorMessage)("retryDelay", retryDelay);
}

void ShowAd::onFirstFrame() { start("LoadWithDelay", LoadWithDelay()); }

void ShowAd::onDestroy() { game().ads().forget(dynamic_cast<const void*>(this)); }

Routine ShowAd::LoadWithDelay() {
  co_await seconds(0.5);
  LoadAd();
}

Routine ShowAd::RetryLoad() {
  // Unscaled: the advertising window freezes game time, and must still get its video.
  co_await realSeconds(retryDelay);
  LoadAd();
}

void ShowAd::LoadAd() {
  logInfo("Loading Ad: " + adId);
  game().ads().load(adId, this);
}

void ShowAd::ShowLoadedAd() { game().ads().show(adId, this); }

void ShowAd::LoadMenu() {
  game().time().setTimeScale(1);
  if (returning_) return;
  if (!loader) {
    logWarning("ShowAd on \"" + object().name() + "\": no loader template; cannot return to the menu");
    return;
  }
  returning_ = true;
  GameObject& clone = scene().clone(loader, Vec3{0, 0, 0}, 0);
  if (auto* l = clone.getComponent<SceneLoader>()) l->sceneName = "Menu";
  else logWarning("ShowAd: the loader template has no SceneLoader");
}

void ShowAd::showError(bool on) {
  if (errorMessage) errorMessage->setActive(on);
}

void ShowAd::onAdLoaded(const std::string& adUnitId) {
  logInfo("Ad Loaded: " + adUnitId);
  if (adUnitId == adId) adLoaded = true;
}

void ShowAd::onAdFailedToLoad(const std::string& adUnitId, AdsLoadError error, const std::string& message) {
  logInfo("Error loading Ad Unit " + adId + ": " + toString(error) + " - " + message);
  (void)adUnitId;
  if (isLevel) {
    // No network must not end a level: the window's other ways out still work, and a video
    // may come once the connection is back.
    adLoaded = false;
    if (!isRunning("RetryLoad")) start("RetryLoad", RetryLoad());
    return;
  }
  showError(true);
  LoadAd();
}

void ShowAd::onShowFailure(const std::string& adUnitId, AdsShowError error, const std::string& message) {
  logInfo("Error showing Ad Unit " + adId + ": " + toString(error) + " - " + message);
  (void)adUnitId;
  showError(true);
  if (isLevel) LoadMenu();
  else LoadAd();
}

void ShowAd::onShowComplete(const std::string& adUnitId, AdsCompletion state) {
  if (adUnitId != adId) return;
  if (state != AdsCompletion::Completed) {
    // The coins were credited once at the tap; a level paused with its window gone has no
    // other way out, so it goes back to the menu as after a failed show.
    if (isLevel && heroID.empty()) LoadMenu();
    return;
  }
  logInfo("Rewarded video completed: " + adId);
  showError(false);
  Prefs& prefs = game().prefs();
  currentCredits = prefs.getInt(key::Credits);
  prefs.setInt(key::Credits, currentCredits + addCoinsAmount);
  if (!heroID.empty()) {
    prefs.setInt(heroID, 0);
    SelectHero::switchOn(selectButton);
    if (countLabel) countLabel->setText(std::to_string(addCoinsAmount + currentCredits));
    if (otherButton) otherButton->setActive(false);
    if (buyButton) buyButton->setActive(false);
  } else {
    LoadMenu();
  }
  if (!isLevel) LoadAd();
}

}  // namespace eg
