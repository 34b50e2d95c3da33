/*
 * Drives every element of the coin window with one class: the object's name gives a role through
 * kRoles, and the role decides which text or sprite it shows and what a tap does. Ways out pay the
 * shared count into the stored credits first, then either start the video or load the menu, and
 * last destroy the window. Texts do nothing when tapped.
 */
#include "menus/ad_buttons.h"

#include <string>
#include <string_view>

#include "core/names.h"
#include "core/scene_loader.h"
#include "menus/modal_window.h"
#include "menus/show_ad.h"
#include "core/language.h"
#include "platform/audio/audio.h"
#include "platform/render/camera.h"
#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "platform/render/render.h"
#include "platform/render/ui.h"

namespace eg {

namespace {
struct Role { std::string_view name; uint8_t mode; const char* key; };
// A null key means that no translated text is set; the Count Text element gets its number in
// onFirstFrame instead.
constexpr Role kRoles[] = {
    {"X", AdButtons::Close, nullptr},
    {"Play Ad Button", AdButtons::PlayAd, nullptr},
    {"No Ad Button", AdButtons::NoAd, nullptr},
    {"Stable Text", AdButtons::StableText, text::AdCollected},
    {"Count Text", AdButtons::CountText, nullptr},
    {"Changable Text", AdButtons::ChangableText, text::AdDouble},
    {"Recomendation", AdButtons::Recomendation, text::AdRecommendation},
};
}  // namespace

uint8_t AdButtons::modeOf(const std::string& name) {
  for (auto& r : kRoles)
    if (r.name == name) return r.mode;
  // An unknown name falls back to Close, so a tap on such an element pays the coins and leaves for
  // the menu.
  return Close;
}

const char* AdButtons::keyFor(const std::string& name) {
  for (auto& r : kRoles)
    if (r.name == name) return r.key;
  return nullptr;
}

void AdButtons::describe(Fields& f) {
  f("button", button)("buttonPressed", buttonPressed);
  f("adWindow", adWindow)("loader", loader);
}

// The window is the only thing the player can use until it leaves; the back key declines.
// The music waits while the window is up.
void AdButtons::everyFrame() { game().audio().pauseMusicThisFrame(); }

// The role is worked out from the name here because mode is not set until onFirstFrame. Only the
// decline button hands itself over, as the target for the back key.
void AdButtons::onActivate() { openModalWindow(*this, adWindow, modeOf(object().name()) == NoAd ? &object() : nullptr); }
void AdButtons::onDeactivate() { closeModalWindow(*this, adWindow); }
void AdButtons::onDestroy() { closeModalWindow(*this, adWindow); }

void AdButtons::onFirstFrame() {
  cam = scene().mainCamera();
  // Without a main camera or its ShowAd, adScript stays null and the video button does nothing.
  adScript = cam ? cam->object().getComponent<ShowAd>() : nullptr;
  mode = modeOf(object().name());
  for (auto& r : kRoles) {
    if (r.mode != mode) continue;
    if (r.key)
      if (auto* t = object().getComponent<Text>()) t->setText(localText(game(), r.key));
  }
  if (mode == CountText)
    if (auto* t = object().getComponent<Text>()) t->setText(std::to_string(count.get()));
  if (mode == PlayAd || mode == NoAd) {
    sr = object().getComponent<SpriteRenderer>();
    show(button);
  }
}

void AdButtons::show(const Sprite* s) {
  // A missing sprite leaves the current picture in place.
  if (sr && s) sr->sprite = inPlayersLanguage(game(), s);
}

void AdButtons::onPress() {
  if (mode == PlayAd || mode == NoAd) show(buttonPressed);
}

void AdButtons::onRelease() {
  if (mode == PlayAd || mode == NoAd) show(button);
}

bool AdButtons::windowGone() const { return adWindow && adWindow->isDestroying(); }

void AdButtons::onTap() {
  // tapped stops a second tap on this element, and windowGone stops one on another element; either
  // would pay the coins again.
  if (tapped) return;
  tapped = true;
  // Two fingers on two ways out in one frame: only the first one counts.
  if (windowGone()) return;
  switch (mode) {
    case PlayAd:
      if (!adScript || !adScript->adLoaded) return;   // no video yet: this button stays inert
      // The level's own coins are paid before the video starts, and the same count is handed to
      // ShowAd separately.
      AddCoins();
      adScript->addCoinsAmount = count;
      adScript->ShowLoadedAd();
      // Marks the video as used, so it has to be loaded again before another tap can show one.
      adScript->adLoaded = false;
      if (adWindow) scene().destroy(*adWindow);
      return;
    case Close:
    case NoAd:
      AddCoins();
      LoadMenu();
      game().time().setTimeScale(1);
      if (adWindow) scene().destroy(*adWindow);
      return;
    default:
      return;
  }
}

void AdButtons::AddCoins() {
  Prefs& prefs = game().prefs();
  // With 120 credits stored and a count of 30, this writes 150.
  prefs.setInt(key::Credits, prefs.getInt(key::Credits) + count);
}

void AdButtons::LoadMenu() {
  if (!loader) {
    logWarning("AdButtons on \"" + object().name() + "\": no loader template; cannot return to the menu");
    return;
  }
  GameObject& clone = scene().clone(loader, Vec3{0, 0, 0}, 0);
  // The clone gets its target scene here, right after it is made; without a loader template the
  // method only logs, and the caller still closes the window.
  if (auto* l = clone.getComponent<SceneLoader>()) l->sceneName = "Menu";
  else logWarning("AdButtons: the loader template has no SceneLoader");
}

}  // namespace eg
