/*
 * Works out in onCreate() which kind of button the object is, then onTap() finds that kind in a
 * table and runs its handler. The handlers open and close windows in two separate ways, by
 * switching objects on or off and by moving groups in depth, and a group has to be brought back in
 * the way it was hidden. Progress, language and scores live in the prefs; CheckProgress() derives
 * the lock from them, and a locked button ignores taps. Changes of scene go through LoadScene().
 */
#include "menus/buttons.h"

#include <array>
#include <string_view>

#include "core/class_wide.h"
#include "core/ground_controls_reset.h"
#include "core/language.h"
#include "core/level_door.h"
#include "core/level_pause.h"
#include "core/names.h"
#include "core/scene_loader.h"
#include "menus/level_map.h"
#include "menus/page_of_menu_selection.h"
#include "platform/services/app.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "platform/render/render.h"
#include "platform/services/settings.h"
#include "platform/render/ui.h"

namespace eg {

namespace {

struct NamedKind {
  std::string_view name;
  Buttons::Kind kind;
};

// Several names may share a kind, as the two pause buttons do. A name missing here leaves the kind
// at Other, unless onCreate() finds a map entry or a language for it.
constexpr std::array kKinds{
    NamedKind{"Play Button", Buttons::Kind::Play},
    NamedKind{"Back Button", Buttons::Kind::Back},
    NamedKind{"Heroes Button", Buttons::Kind::Heroes},
    NamedKind{"X", Buttons::Kind::CloseShop},
    NamedKind{"Highscores Button", Buttons::Kind::Highscores},
    NamedKind{"Exit From Highscores", Buttons::Kind::ExitFromHighscores},
    NamedKind{"Guide Button", Buttons::Kind::Guide},
    NamedKind{"Exit From Guide", Buttons::Kind::ExitFromGuide},
    NamedKind{"Settings Button", Buttons::Kind::Settings},
    NamedKind{"Exit From Settings", Buttons::Kind::ExitFromSettings},
    NamedKind{"Russian Flag", Buttons::Kind::LanguageFlag},
    NamedKind{"English Flag", Buttons::Kind::LanguageFlag},
    NamedKind{"Reset Button", Buttons::Kind::Reset},
    NamedKind{"Yes Reset Button", Buttons::Kind::YesReset},
    NamedKind{"No Reset Button", Buttons::Kind::NoReset},
    NamedKind{"Share Button", Buttons::Kind::Share},
    NamedKind{"Quit Button", Buttons::Kind::Quit},
    NamedKind{"Quit Button Round", Buttons::Kind::Pause},
    NamedKind{"Quit Button Round Space", Buttons::Kind::Pause},
    NamedKind{"Resume Button", Buttons::Kind::Resume},
    NamedKind{"Back To Menu Button", Buttons::Kind::BackToMenu},
    NamedKind{"Exit Button", Buttons::Kind::Exit},
    NamedKind{"Yes Button", Buttons::Kind::YesExit},
    NamedKind{"No Button", Buttons::Kind::NoExit},
    NamedKind{"More Settings Button", Buttons::Kind::MoreSettings},
    NamedKind{"Exit From Options", Buttons::Kind::ExitFromOptions},
    NamedKind{"Keys Button", Buttons::Kind::KeysPage},
    NamedKind{"Exit From Keys", Buttons::Kind::ExitFromKeys},
};

// Control buttons and flags keep their own pictures when pressed.
constexpr std::array<std::string_view, 7> kOwnSprites{
    "Left Button", "Right Button", "Up Button", "Fire Button", "Fire Up Button", "Russian Flag", "English Flag"};

// Groups whose buttons click when pressed.
constexpr std::array<std::string_view, 5> kClickingGroups{"Buttons", "Buttons_2", "Flags", "Reset", "Shop BG"};

template <class List>
bool listed(const List& list, std::string_view name) {
  for (auto n : list)
    if (n == name) return true;
  return false;
}


// These helpers accept null because a scene wires a button only with the objects it needs; a
// handler can then list its steps without testing each field.
void setActive(GameObject* o, bool on) {
  if (o) o->setActive(on);
}
void setText(Text* t, const std::string& s) {
  if (t) t->setText(s);
}
// A UI text is switched on and off with its object.
void enable(Text* t, bool on) {
  if (t) t->object().setActive(on);
}

}  // namespace


// The lock can also be given as scene data, which matters for buttons that CheckProgress() passes
// over: they keep the value set here.
void Buttons::describe(Fields& f) {
  f("loaderPrefab", loaderPrefab)("button", button)("buttonPressed", buttonPressed)
   ("tap", tap)
   ("mainMenuCanvas", mainMenuCanvas)("levelMapCanvas", levelMapCanvas)("shopCanvas", shopCanvas)
   ("credits", credits)("mainMenuButtons", mainMenuButtons)("levelMapButtons", levelMapButtons)
   ("buttonsPanel", buttonsPanel)("lockedButton", lockedButton)("lockedButtonPressed", lockedButtonPressed)
   ("exitMenu", exitMenu)("levelMenu", levelMenu)("control", control)("guideWindow", guideWindow)
   ("highscoreWindow", highscoreWindow)("guideText", guideText)("selectLanguageMessage", selectLanguageMessage)
   ("areYouSure", areYouSure)("flags", flags)("finalButton", finalButton)("challengesButton", challengesButton)
   ("resetButton", resetButton)("resetMenu", resetMenu)("locked", locked)("optionsWindow", optionsWindow)
   ("keysWindow", keysWindow)("language", language);
}

// Later steps win: the name table first, then a map entry, then a language. An object with a
// language set is therefore a flag whatever its name says.
void Buttons::onCreate() {
  sr_ = object().getComponent<SpriteRenderer>();
  const std::string& name = object().name();
  for (const auto& k : kKinds)
    if (k.name == name) kind_ = k.kind;
  if ((entry_ = findMapEntry(name))) kind_ = Kind::MapEntry;
  // A flag chooses the language it names; the design's two flags need not say it.
  if (language.empty() && name == "Russian Flag") language = value::Russian;
  if (language.empty() && name == "English Flag") language = value::English;
  if (!language.empty()) kind_ = Kind::LanguageFlag;
  // This has to follow the language step, since a flag beyond the two named ones is known only by
  // its kind.
  keepsOwnSprites_ = listed(kOwnSprites, name) || kind_ == Kind::LanguageFlag;
  // Only the direct parent's name counts; a button nested one level deeper in a clicking group
  // stays silent on press.
  clicksOnPress_ = object().parent() && listed(kClickingGroups, object().parent()->name());
}

void Buttons::onFirstFrame() {
  // The settings button also does the menu's start work, so the other menu buttons need not repeat
  // it.
  if (kind_ == Kind::Settings) {
    CheckLanguage();
    FinalButtonChecking();
    setText(guideText, "");
    Prefs& prefs = game().prefs();
    // Only missing flags are filled in here; tapPlay() sets both to 1 in any case.
    if (!prefs.hasKey(key::NewSession)) prefs.setInt(key::NewSession, 1);
    if (!prefs.hasKey(key::NewChallenge)) prefs.setInt(key::NewChallenge, 1);
  } else if (kind_ == Kind::Pause) {
    CheckLanguage();
  }
  // The in-level buttons come from templates of their own; the level menu and the touch
  // controls are found by their names when a scene does not wire them.
  if (kind_ == Kind::Pause && !levelMenu) levelMenu = scene().findIncludingInactive("Level Menu");
  if ((kind_ == Kind::Pause || kind_ == Kind::Resume || kind_ == Kind::BackToMenu || kind_ == Kind::Exit ||
       kind_ == Kind::NoExit) && !control)
    control = scene().findIncludingInactive(obj::Control);
  // The lock check comes last so that the first-frame order of the buttons does not matter. If the
  // settings button ran earlier, the final button takes its locked look here; if it runs later,
  // FinalButtonChecking() puts that look back.
  CheckProgress();
}

void Buttons::show(const Sprite* s) {
  // A look the scene did not give leaves the picture as it is rather than blank; a captioned one
  // speaks the player's language.
  if (sr_ && s) sr_->sprite = inPlayersLanguage(game(), s);
}

void Buttons::playTap() {
  if (tap) tap->play();
}

// Only the local z changes, to 0 here and to 10 in HideObject(), so x and y survive any number of
// calls. The object's active state is not touched: a group that was switched off stays unseen
// until setActive() is called too.
void Buttons::ShowObject(GameObject* o) {
  if (!o) return;
  Vec3 p = o->localPosition();
  o->setLocalPosition({p.x, p.y, 0});
}

// The group stays active, so its behaviours go on running and BackKey has to test depth to pass
// over its buttons.
void Buttons::HideObject(GameObject* o) {
  if (!o) return;
  Vec3 p = o->localPosition();
  o->setLocalPosition({p.x, p.y, 10});
}

// The clone only carries the scene's name; the SceneLoader on it does the change. Without a
// template the error is logged and the current scene stays.
void Buttons::LoadScene(const std::string& sceneName) {
  if (!loaderPrefab) {
    logError("Buttons on \"" + object().name() + "\": no loaderPrefab to load \"" + sceneName + "\"");
    return;
  }
  GameObject& loader = scene().clone(loaderPrefab, Vec3{0, 0, 0});
  if (auto* l = loader.getComponent<SceneLoader>()) l->sceneName = sceneName;
  else logError("Buttons on \"" + object().name() + "\": the loader template has no SceneLoader");
}

// Applies to objects with the number tag and to the final button, known by its name. The first
// check stores 0 as the progress, so later reads find a value.
void Buttons::CheckProgress() {
  if (object().tag() != tag::NumberButton && object().name() != obj::FinalButton) return;
  Prefs& prefs = game().prefs();
  if (!prefs.hasKey(key::Progress)) prefs.setInt(key::Progress, 0);
  progress = prefs.getInt(key::Progress);
  // A negative threshold marks an entry that progress does not lock; its locked flag and picture
  // are left alone.
  if (!entry_ || entry_->threshold < 0) return;
  // The threshold itself is enough to open: with a threshold of 3, progress 2 is locked and 3 is
  // open.
  locked = progress < entry_->threshold;
  show(locked ? lockedButton : button);
}

// Needed after CheckLanguage(), which gives tagged buttons their normal picture without looking at
// the lock.
void Buttons::FinalButtonChecking() {
  for (GameObject* o : {finalButton, challengesButton}) {
    if (!o) continue;
    if (auto* b = o->getComponent<Buttons>(); b && b->locked) b->show(b->lockedButton);
  }
}

void Buttons::CheckLanguage() {
  Prefs& prefs = game().prefs();
  // A missing language key means a first start. The settings page is then opened for the player,
  // with the main buttons switched off until a flag or the exit button switches them on again.
  if (!prefs.hasKey(key::GameLanguage)) {
    prefs.setString(key::GameLanguage, firstStartLanguage(game()));
    setActive(mainMenuButtons, false);
    ShowObject(resetButton);
    enable(selectLanguageMessage, true);
    setActive(flags, true);
    // The key was stored above, so this second call skips the first-start branch and goes straight
    // to the pictures; it cannot recurse further.
    CheckLanguage();
    // Redraws this button itself, which the tag search misses if it does not carry the tag.
    show(button);
    return;
  }
  for (GameObject* o : scene().findAllWithTag(tag::ButtonWithText))
    if (auto* b = o->getComponent<Buttons>()) b->show(b->button);
}

// A locked button still shows a pressed picture but makes no click.
void Buttons::onPress() {
  if (!keepsOwnSprites_) show(locked ? lockedButtonPressed : buttonPressed);
  if (!locked && clicksOnPress_) playTap();
}

void Buttons::onRelease() {
  if (!keepsOwnSprites_) show(locked ? lockedButton : button);
}

// The reset and exit menus share this text, so it is written when either opens and blanked by
// their yes and no buttons.
void Buttons::setQuestion() {
  setText(areYouSure, localText(game(), text::AreYouSure));
}

// This only moves the main buttons back in depth. Callers switch the group on first, because the
// first start may have switched it off.
void Buttons::closeSettings() {
  enable(selectLanguageMessage, false);
  ShowObject(mainMenuButtons);
  HideObject(resetButton);
  setActive(flags, false);
}

void Buttons::chooseLanguage(const std::string& chosen) {
  setActive(mainMenuButtons, true);
  // The choice is stored before CheckLanguage(), which would otherwise take a missing key for a
  // first start.
  game().prefs().setString(key::GameLanguage, chosen);
  CheckLanguage();
  // Must follow CheckLanguage(), or a locked final button would keep its open picture.
  FinalButtonChecking();
  closeSettings();
}

void Buttons::resetSavedProgress() {
  Prefs& prefs = game().prefs();
  if (prefs.hasKey(key::Progress)) {
    // Zero is stored before the buttons are checked, as each reads the progress from the prefs
    // again.
    prefs.setInt(key::Progress, 0);
    progress = 0;
    for (GameObject* o : scene().findAllWithTag(tag::NumberButton))
      if (auto* b = o->getComponent<Buttons>()) b->CheckProgress();
    // The final button is checked on its own because it is recognised by name and may lack the
    // number tag.
    if (finalButton)
      if (auto* b = finalButton->getComponent<Buttons>()) b->CheckProgress();
  }
  if (prefs.hasKey(key::Highscore)) prefs.deleteKey(key::Highscore);
  if (prefs.hasKey(key::AssistHighscore)) prefs.deleteKey(key::AssistHighscore);
  // Ten score slots, 0 to 9. A date goes together with its score, so a slot without a score is
  // skipped whole.
  for (int n = 0; n <= 9; ++n) {
    std::string scores = key::Scores_ + std::to_string(n);
    if (prefs.hasKey(scores)) {
      prefs.deleteKey(scores);
      prefs.deleteKey(key::Date_ + std::to_string(n));
    }
  }
  // The selection returns to the first hero, since the purchases of heroes 2 to 6 are removed
  // below.
  prefs.setString(key::Selected, value::Character_1);
  if (prefs.hasKey(key::Credits)) {
    prefs.setInt(key::Credits, 0);
    setText(credits, "0");
  }
  for (int n = 2; n <= 6; ++n) {
    std::string hero = key::Character_ + std::to_string(n);
    // The key is deleted, not zeroed: the shop takes its mere presence as a purchase and itself
    // stores 0 there.
    if (prefs.hasKey(hero)) prefs.deleteKey(hero);
  }
  PageOfMenuSelection::resetSessionFlags();
}

// The entry is not null here: onCreate() gives the map kind only when one was found.
void Buttons::enterLevel() {
  entry_->enter(game());
  if (!game().assets().sceneExists(entry_->scene)) {
    // Not built yet: say so and keep the map usable.
    logError("Buttons on \"" + object().name() + "\": scene \"" + entry_->scene + "\" does not exist");
    return;
  }
  HideObject(levelMapButtons);
  LoadScene(entry_->scene);
}

// Raises the escape flag and leaves the time scale alone, while tapResume() sets the scale to 1
// itself.
void Buttons::pause() {
  ShowObject(levelMenu);
  setActive(control, false);
  state::LevelPause::escape = true;
}

void Buttons::tapPlay() {
  game().prefs().setInt(key::NewSession, 1);
  game().prefs().setInt(key::NewChallenge, 1);
  // The canvases are switched and the button groups moved in depth; tapBack() undoes both, so a
  // change to one needs the same change in the other.
  setActive(levelMapCanvas, true);
  setActive(mainMenuCanvas, false);
  HideObject(mainMenuButtons);
  ShowObject(levelMapButtons);
}

void Buttons::tapBack() {
  setActive(mainMenuCanvas, true);
  setActive(levelMapCanvas, false);
  HideObject(levelMapButtons);
  ShowObject(mainMenuButtons);
}

void Buttons::tapHeroes() {
  HideObject(mainMenuButtons);
  enable(credits, false);
  setActive(shopCanvas, true);
}

void Buttons::tapCloseShop() {
  setActive(shopCanvas, false);
  enable(credits, true);
  ShowObject(mainMenuButtons);
}

void Buttons::tapHighscores() {
  HideObject(buttonsPanel);
  enable(credits, false);
  setActive(highscoreWindow, true);
}

void Buttons::tapExitFromHighscores() {
  ShowObject(buttonsPanel);
  enable(credits, true);
  setActive(highscoreWindow, false);
  // The click is played on the tap here, whether or not the button's group clicks on press.
  playTap();
}

void Buttons::tapGuide() {
  HideObject(buttonsPanel);
  enable(credits, false);
  setActive(guideWindow, true);
  setText(guideText, localText(game(), text::Guide));
}

void Buttons::tapExitFromGuide() {
  ShowObject(buttonsPanel);
  enable(credits, true);
  setActive(guideWindow, false);
  setText(guideText, "");
  playTap();
}

// Also used by tapExitFromOptions() to bring the first settings page back.
void Buttons::tapSettings() {
  HideObject(mainMenuButtons);
  ShowObject(resetButton);
  enable(selectLanguageMessage, true);
  setActive(flags, true);
}

void Buttons::tapExitFromSettings() {
  // On a first start the group is still switched off, and closeSettings() would only move it.
  // Leaving this way keeps the language stored at the start.
  setActive(mainMenuButtons, true);
  closeSettings();
}

void Buttons::tapLanguageFlag() {
  chooseLanguage(language);
}

// Clears the settings page but leaves the main buttons hidden in depth; both answers lead to the
// main menu, not back to the settings.
void Buttons::tapReset() {
  enable(selectLanguageMessage, false);
  setActive(flags, false);
  HideObject(resetButton);
  ShowObject(resetMenu);
  setQuestion();
}

void Buttons::tapYesReset() {
  // The reset can be reached on a first start, while the main buttons are switched off, so moving
  // them alone would not show them.
  setActive(mainMenuButtons, true);
  resetSavedProgress();
  ShowObject(mainMenuButtons);
  HideObject(resetMenu);
  setText(areYouSure, "");
}

void Buttons::tapNoReset() {
  setActive(mainMenuButtons, true);
  ShowObject(mainMenuButtons);
  HideObject(resetMenu);
  setText(areYouSure, "");
}

void Buttons::tapShare() {
  game().app().openUrl(game().settings().storePageUrl);
  playTap();
}

void Buttons::tapQuit() {
  game().app().quit();
}

void Buttons::tapResume() {
  HideObject(levelMenu);
  setActive(control, true);
  state::LevelPause::isPlaying = true;
  game().time().setTimeScale(1);
}

void Buttons::tapBackToMenu() {
  setActive(control, true);
  state::LevelPause::isPlaying = true;
  // The level is told while its scene is still the current one, before the loader is cloned. A
  // scene without a level door skips this step.
  if (LevelDoor* level = levelDoor(scene())) level->leftForMenu();
  PageOfMenuSelection::openOnLevelMap();
  restoreGroundControls();
  HideObject(levelMenu);
  LoadScene("Menu");
}

void Buttons::tapExit() {
  setActive(control, false);
  ShowObject(exitMenu);
  HideObject(levelMenu);
  setQuestion();
}

void Buttons::tapYesExit() {
  HideObject(exitMenu);
  setText(areYouSure, "");
  game().app().quit();
}

// Answering no returns to the level menu and not to play, so the touch controls stay off until
// tapResume().
void Buttons::tapNoExit() {
  ShowObject(levelMenu);
  HideObject(exitMenu);
  setActive(control, false);
  setText(areYouSure, "");
}

// The settings' further pages: the first page steps aside for them and comes back after.
void Buttons::tapMoreSettings() {
  // The main buttons need no step here, as tapSettings() has already hidden them.
  enable(selectLanguageMessage, false);
  HideObject(resetButton);
  setActive(flags, false);
  enable(credits, false);
  setActive(optionsWindow, true);
}

void Buttons::tapExitFromOptions() {
  setActive(optionsWindow, false);
  // Restores the credits that tapMoreSettings() switched off; tapSettings() does not touch them.
  enable(credits, true);
  tapSettings();
}

void Buttons::tapKeysPage() {
  setActive(optionsWindow, false);
  setActive(keysWindow, true);
}

void Buttons::tapExitFromKeys() {
  setActive(keysWindow, false);
  setActive(optionsWindow, true);
}

// What a tap does, by the button's kind.
struct Buttons::TapAction {
  Kind kind;
  void (Buttons::*act)();
};

// Each kind except Other has one row, so a tap on an unrecognised button does nothing. A new kind
// needs a row here as well as a way to be chosen in onCreate().
const Buttons::TapAction Buttons::kTapActions[] = {
    {Kind::Play, &Buttons::tapPlay},
    {Kind::Back, &Buttons::tapBack},
    {Kind::Heroes, &Buttons::tapHeroes},
    {Kind::CloseShop, &Buttons::tapCloseShop},
    {Kind::Highscores, &Buttons::tapHighscores},
    {Kind::ExitFromHighscores, &Buttons::tapExitFromHighscores},
    {Kind::Guide, &Buttons::tapGuide},
    {Kind::ExitFromGuide, &Buttons::tapExitFromGuide},
    {Kind::Settings, &Buttons::tapSettings},
    {Kind::ExitFromSettings, &Buttons::tapExitFromSettings},
    {Kind::LanguageFlag, &Buttons::tapLanguageFlag},
    {Kind::Reset, &Buttons::tapReset},
    {Kind::YesReset, &Buttons::tapYesReset},
    {Kind::NoReset, &Buttons::tapNoReset},
    {Kind::Share, &Buttons::tapShare},
    {Kind::Quit, &Buttons::tapQuit},
    {Kind::MapEntry, &Buttons::enterLevel},
    {Kind::Pause, &Buttons::pause},
    {Kind::Resume, &Buttons::tapResume},
    {Kind::BackToMenu, &Buttons::tapBackToMenu},
    {Kind::Exit, &Buttons::tapExit},
    {Kind::YesExit, &Buttons::tapYesExit},
    {Kind::NoExit, &Buttons::tapNoExit},
    {Kind::MoreSettings, &Buttons::tapMoreSettings},
    {Kind::ExitFromOptions, &Buttons::tapExitFromOptions},
    {Kind::KeysPage, &Buttons::tapKeysPage},
    {Kind::ExitFromKeys, &Buttons::tapExitFromKeys},
};

void Buttons::onTap() {
  // Locked map buttons stop here, so enterLevel() needs no lock test of its own.
  if (locked) return;
  for (const TapAction& t : kTapActions)
    if (t.kind == kind_) return (this->*t.act)();
}

}  // namespace eg
