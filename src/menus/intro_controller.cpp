#include "menus/intro_controller.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/language.h"
#include "core/names.h"
#include "menus/page_of_menu_selection.h"
#include "menus/sound_button.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/scene/loading.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "platform/render/render.h"
#include "platform/render/ui.h"

namespace eg {

namespace {

constexpr const char* kPages[] = {text::IntroPage1, text::IntroPage2, text::IntroPage3, text::IntroPage4,
                                  text::IntroPage5};

// A scene with fewer ships gives null for the absent ones, and moveWorld ignores null.
GameObject* ship(const std::vector<GameObject*>& ufos, size_t i) { return i < ufos.size() ? ufos[i] : nullptr; }

void moveWorld(GameObject* o, float dx, float dy) {
  if (o) o->translate({dx, dy, 0}, Space::World);
}

// The UFOs of the last page: the first three come down together, the first two then climb back
// a little, and the fourth drifts in from the left; the hum fades in meanwhile.
constexpr float kDescend[] = {1, 0.5f, 0.2f};   // m/s, each of the first three
constexpr float kDescendTo = -2;                // m: the first one's lowest point
constexpr float kClimb[] = {0.5f, 0.25f};       // m/s, the first two
constexpr float kClimbTo = 0.9f;                // m: the second one's height when they stop
constexpr float kDriftX = 0.5f, kDriftY = -0.1f;   // m/s, the fourth
constexpr float kHumFadeIn = 0.3f;              // volume per second
}  // namespace

void IntroController::describe(Fields& f) {
  f("UFOs", UFOs)("smallWindow", smallWindow)("characterStay", characterStay)
   ("characterWithWeapon", characterWithWeapon)("characterLie", characterLie)("kalash", kalash)
   ("windowText", windowText)("page", page);
}

void IntroController::onFirstFrame() {
  game().time().setTimeScale(1);
  game().audio().setMasterVolume(state::SoundButton::soundOn != 0 ? 0.0f : 1.0f);
  if (GameObject* lead = ship(UFOs, 0)) hum_ = lead->getComponent<AudioSource>();
  // The language cannot change during the intro; a language with no table leaves the scene's text.
  for (size_t i = 0; i < std::size(kPages); ++i) pages_[i] = textInChosenLanguage(game(), kPages[i]);
}

void IntroController::showPage(int n) {
  if (!windowText || n < 1 || n > int(std::size(pages_))) return;
  if (const std::string* t = pages_[size_t(n - 1)]) windowText->setText(*t);
}

void IntroController::HideWindow() {
  if (smallWindow) smallWindow->setActive(false);
  if (windowText) windowText->setText("");
}

void IntroController::everyFrame() {
  timer += game().time().frameTime();
  // The back key skips the rest of the story, as if the last page were passed.
  if (page >= 1 && page <= 5 && game().input().keyPressed(Key::Escape)) page = 6;
  bool ending = false;
  switch (page) {
    case 1: showPage(1); break;
    case 2:
      // Steps are only raised. After going back from page 4 to page 2 animSteps stays 2, so the
      // hero does not lie down again.
      if (animSteps == 0) animSteps = 1;
      showPage(2);
      break;
    case 3: showPage(3); break;
    case 4:
      if (animSteps < 2) animSteps = 2;
      showPage(4);
      break;
    case 5:
      if (animSteps < 3) animSteps = 3;
      showPage(5);
      break;
    default:
      if (page >= 6 && page <= 14) {
        HideWindow();
        Prefs& prefs = game().prefs();
        // Watching the intro again must not lower the progress of a player who is already past 2.
        if (prefs.getInt(key::Progress) <= 1) prefs.setInt(key::Progress, 2);
        // Starting from 0.5 leaves about half a second before the load, however long the story was
        // read.
        timer = 0.5f;
        done = true;
        // 25 lies outside 6 to 14, so the ending does not run again on the next frame.
        page = 25;
        ending = true;
      }
      break;
  }
  if (!ending && timer > 1 && done && !isLoad) {
    // PageOfMenuSelection reads this on its first frame, so it has to be false before the menu
    // loads for the level map to open.
    state::PageOfMenuSelection::isNewSession = false;
    menuLoad_ = game().loading().loadAsync("Menu");
    // Without this flag a new load would start on every frame until the scene changes.
    isLoad = true;
  }
  if (animSteps >= 1) FlyUFO();
  // The renderer's visible flag doubles as the mark that this swap is still to be done, so it
  // happens once.
  if (animSteps >= 2 && characterLie && characterLie->object().activeInHierarchy() && characterLie->visible) {
    characterLie->visible = false;
    if (characterStay) characterStay->setActive(true);
  }
  // The order of these two steps matters: this one takes over from the standing figure that the
  // step above switches on.
  if (animSteps >= 3 && characterStay && characterStay->activeInHierarchy()) {
    characterStay->setActive(false);
    if (kalash) kalash->visible = false;
    if (characterWithWeapon) characterWithWeapon->setActive(true);
  }
}

void IntroController::FlyUFO() {
  const float dt = game().time().frameTime();
  GameObject* s0 = ship(UFOs, 0);
  GameObject* s1 = ship(UFOs, 1);
  GameObject* s2 = ship(UFOs, 2);
  GameObject* s3 = ship(UFOs, 3);
  if (s0 && s0->position().y > kDescendTo) {
    moveWorld(s0, 0, -kDescend[0] * dt);
    moveWorld(s1, 0, -kDescend[1] * dt);
    moveWorld(s2, 0, -kDescend[2] * dt);
  } else if (s1 && s1->position().y <= kClimbTo) {
    moveWorld(s0, 0, kClimb[0] * dt);
    moveWorld(s1, 0, kClimb[1] * dt);
  }
  if (s3 && s3->position().x < 0) moveWorld(s3, kDriftX * dt, kDriftY * dt);
  SoundIncrease(s0, 1);
}

void IntroController::SoundIncrease(GameObject* lead, float maxVolume) {
  (void)lead;  // the hum source is taken once on the first frame
  if (hum_) hum_->volume = lerp(0.0f, maxVolume, std::clamp(temp, 0.0f, 1.0f));
  temp += kHumFadeIn * game().time().frameTime();
}

}  // namespace eg
