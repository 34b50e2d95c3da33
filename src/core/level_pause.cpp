/*
 * Polls the shared flags escape, gameOver and winLoading once a frame and clears each as it is
 * handled, so one request acts once. Other code asks for a pause or an ending by setting a flag.
 */
#include "core/level_pause.h"

#include <algorithm>

#include "core/class_wide.h"
#include "core/menu_door.h"
#include "core/scene_loader.h"
#include "platform/audio/audio.h"
#include "platform/services/loop.h"

namespace eg {

void LevelPause::describe(Fields& f) {
  f("adWindow", adWindow).required();
  f("loader", loader).required();
  f("levelMenu", levelMenu).required();
  f("windowDelay", windowDelay);
}

void LevelPause::everyFrame() {
  // A game over outranks the pause key, and both outrank a pending win load, which then waits for
  // a later frame.
  if (escape && !gameOver) {
    if (isPlaying) {
      if (levelMenu) levelMenu->setActive(true);
      else noMenu_("LevelPause: no levelMenu to show");
      isPlaying = false;
      game().time().setTimeScale(0);
    } else {
      isPlaying = true;
      game().time().setTimeScale(1);
    }
    escape = false;
  } else if (gameOver) {
    gameOver = false;
    isPlaying = false;
    escape = false;
    openMenuOnLevelMap();
    // Without coins there is nothing to offer, so the menu follows after a wait: 1 s for
    // windowDelay 0, 3 s for 3.
    if (count == 0) {
      start("Delay", Delay());
    } else if (windowDelay > 0) {
      offerCoins(count.get());
      start("OfferCoins", OfferCoins());
    } else {
      offerCoins(count.get());
      if (adWindow) scene().clone(adWindow, Vec3{0, 0, 0}, 0);
      else noAdWindow_("LevelPause: no adWindow template");
      game().time().setTimeScale(0);
    }
  } else if (winLoading) {
    winLoading = false;
    LoadMenu();
  }
  // Paused with the level menu up: the music waits too (across a loader it plays on).
  if (!isPlaying && levelMenu && levelMenu->activeInHierarchy() && game().time().timeScale() == 0)
    game().audio().pauseMusicThisFrame();
}

Routine LevelPause::Delay() {
  co_await seconds(std::max(1.0f, windowDelay));   // the game-over text stays up
  LoadMenu();
}

Routine LevelPause::OfferCoins() {
  co_await seconds(windowDelay);
  if (adWindow) scene().clone(adWindow, Vec3{0, 0, 0}, 0);
  else noAdWindow_("LevelPause: no adWindow template");
  game().time().setTimeScale(0);
}

void LevelPause::LoadMenu() {
  // Time stays stopped through the load; levelFlowEntry sets it back to 1 for the next level.
  game().time().setTimeScale(0);
  if (!loader) {
    noLoader_("LevelPause: no loader template; cannot return to the menu");
    return;
  }
  GameObject& clone = scene().clone(loader, Vec3{0, 0, 0}, 0);
  // The name is set on the clone, so the template stays as it was.
  if (auto* l = clone.getComponent<SceneLoader>()) l->sceneName = "Menu";
  else noLoader_("LevelPause: the loader template has no SceneLoader");
}

}  // namespace eg
