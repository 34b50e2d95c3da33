#include "bosses/scenario_9.h"

#include "city/vehicle_spawner.h"
#include "core/level_entry.h"
#include "core/character.h"
#include "core/class_wide.h"
#include "core/item_movement.h"
#include "core/names.h"
#include "menus/page_of_menu_selection.h"
#include "platform/render/camera.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "platform/render/ui.h"

namespace eg {

namespace {
constexpr float kExit = -10;          // m: left of this the level is won
constexpr float kBomberDue = 20;      // timer value, 2 s after the gun falls
constexpr float kBomberX = 3;         // m
constexpr float kAboveTop = 2;        // m above the top edge
constexpr int kProgress = 11;         // unlocks the final level
}  // namespace

// The gun's fall opens the way on.
void Scenario_9::enemyDied(const EnemyReport& r) {
  if (r.kind == Foe::SecurityGun) stage = 1;
}

// As at the start: a fresh force.
void Scenario_9::enter(Game& game) {
  groundEntry(game);
  stage.reset();
}

void Scenario_9::describe(Fields& f) {
  f("bomberRobotPrefab", bomberRobotPrefab).required();
  f("winText", winText).required();
  f("guide", guide);
}

void Scenario_9::onCreate() {
  cam = scene().mainCamera();
  screen = ScreenBounds::of(cam);
}

void Scenario_9::onFirstFrame() {
  VehicleSpawner::stopScrolling();
  character = scene().find(obj::Player);
  if (GameObject* car = scene().find("Police Car"))
    if (auto* m = car->getComponent<ItemMovement>()) m->right = screen.right;
  if (PageOfMenuSelection::firstVisit(PageOfMenuSelection::Guide::Level9) && guide) {
    guide->setActive(true);
    game().time().setTimeScale(0);
    PageOfMenuSelection::guideShown(PageOfMenuSelection::Guide::Level9);
  }
}

void Scenario_9::everyFrame() {
  // A dead hero carried out to the left is no win: the game over flag is only briefly set.
  if (character && character->position().x < kExit && !state::LevelPause::gameOver &&
      state::Character::lives > 0) {
    if (winText) winText->object().setActive(true);
    state::LevelPause::isPlaying = false;
    if (!isWin) {
      if (auto* hero = character->getComponent<Character>()) hero->isWin = true;
      Prefs& prefs = game().prefs();
      if (prefs.getInt(key::Progress) < kProgress) prefs.setInt(key::Progress, kProgress);
      state::Character::isSleep = true;
      isWin = true;
    }
    return;
  }
  if (stage == 1) {
    timer += game().time().frameTime();
    if (timer > kBomberDue) {
      scene().clone(bomberRobotPrefab, Vec3(kBomberX, screen.up + kAboveTop, 0));
      stage = 2;
    }
  }
}

}  // namespace eg
