#include "bosses/scenario_10.h"

#include <cmath>
#include <iterator>
#include <vector>

#include "core/level_entry.h"
#include "bosses/king_controller.h"
#include "bosses/printer.h"
#include "bosses/robot_bomber_controller.h"
#include "bosses/space_ship_back.h"
#include "bosses/ufo_alien_controller.h"
#include "city/vehicle_spawner.h"
#include "core/character.h"
#include "core/class_wide.h"
#include "core/level_win.h"
#include "core/language.h"
#include "core/names.h"
#include "core/robot_spawn.h"
#include "platform/audio/audio.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/render.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "platform/render/ui.h"

namespace eg {

namespace {
constexpr Vec3 kArrival{12, -1.68f, 0};    // on the platform, right of the screen
constexpr Vec3 kStart{5.4f, -1.68f, 0};
constexpr float kParked = 9.45f;           // the platform's place once it has come in
constexpr float kCameIn = 10;
constexpr float kNextMachine = 25;         // s: the bomber, then the flying robot
constexpr float kBomberX = 3, kAboveTop = 2;
constexpr float kRobotGround = -1.6f;
constexpr uint8_t kPaysFinal = 10;         // the level of its flying robot and bomber
constexpr int kSoldierPays = 4;            // of the final force, per printed soldier
constexpr int kMachinePays = 10;           // per flying robot or bomber
// What a death takes from the final force.
struct Payment { Foe kind; uint8_t mode; int lives; };
constexpr Payment kPayments[] = {
    {Foe::FootSoldier, Printer::kDeathMode, kSoldierPays},
    {Foe::FlyingRobot, kPaysFinal, kMachinePays},
    {Foe::RobotBomber, kPaysFinal, kMachinePays},
};
constexpr float kMovieDelay = 2;           // s after the win
constexpr float kFirstCaption = 9;         // s of scene 1
constexpr float kLastScene = 8;            // s of scene 6
constexpr int kProgress = 12;
constexpr float kWallHalf = 0.15f;         // half the walls' thickness
constexpr float kHeroHalf = ScreenBounds::kHeroHalfWidth;   // half the hero's picture
constexpr float kFollowIn = 0.5f;          // the right wall's face behind his centre while he comes in
constexpr float kShipBehind = 5;           // m left of the screen the movie's ship starts each pass
constexpr float kShipBelowTop = 2.5f;      // m
constexpr float kWindowFromEdge = 2;       // m: the caption window above the bottom, then below the top

void placeWall(GameObject* wall, float x) {
  if (!wall) return;
  wall->setPosition(Vec3(x, wall->position().y, wall->position().z));
  wall->setActive(true);
}

constexpr const char* kCaptions[] = {text::FinalCaption1, text::FinalCaption2, text::FinalCaption3,
                                     text::FinalCaption4, text::FinalCaption5, text::FinalCaption6};
}  // namespace

void Scenario_10::enemyDied(const EnemyReport& r) {
  for (const Payment& p : kPayments)
    if (p.kind == r.kind && p.mode == r.mode) lives -= p.lives;
}

// The king and the patrolling guns pay by the hit.
void Scenario_10::enemyHit(const EnemyReport& r) {
  if (r.kind == Foe::King || r.kind == Foe::PatrolGun) lives -= r.damage;
}

// As at the start: a fresh force.
void Scenario_10::enter(Game& game) {
  groundEntry(game);
  lives.reset();
  stage.reset();
}

void Scenario_10::describe(Fields& f) {
  f("horElevator", horElevator)("exclamationMark", exclamationMark)("logo", logo);
  f("flyingRobotPrefab", flyingRobotPrefab).required();
  f("bomberRobotPrefab", bomberRobotPrefab).required();
  f("leftPrinter", leftPrinter)("rightPrinter", rightPrinter)("king", king)("spaceShip", spaceShip)
   ("alienAtmosphere", alienAtmosphere)("levelStuff", levelStuff)("controlGaming", controlGaming)("UI", UI)
   ("window", window)("scene_1", scene_1)("scene_2", scene_2)("scene_3", scene_3)("scene_4", scene_4)
   ("scene_5", scene_5)("scene_6", scene_6)("healthBar", healthBar)("winText", winText)
   ("windowText", windowText)("sceneNumber", sceneNumber)("leftWall", leftWall)("rightWall", rightWall);
}

void Scenario_10::onCreate() {
  cam = scene().mainCamera();
  // Taken here because onFirstFrame already places the left wall by these edges.
  screen = ScreenBounds::of(cam);
}

void Scenario_10::onFirstFrame() {
  VehicleSpawner::stopScrolling();
  character = scene().find(obj::Player);
  if (character) arrow = character->child(obj::Arrow);
  if (character)
    if (auto* c = character->getComponent<CapsuleCollider>()) heroBody_ = 0.5f * std::fabs(c->size.x * character->lossyScale().x);
  state::MultiTouch::touch = true;
  // A wall stops his body; his picture (the gun) reaches further.
  placeWall(leftWall, screen.left + kHeroHalf - heroBody_ - kWallHalf);
  Prefs& prefs = game().prefs();
  if (prefs.getInt(key::NewSession) != 0) {
    if (character) character->setPosition(kArrival);
    state::Character::isSleep = true;
    prefs.setInt(key::NewSession, 0);
    return;
  }
  if (character) character->setPosition(kStart);
  if (horElevator) {
    Vec3 p = horElevator->position();
    horElevator->setPosition(Vec3(kParked, p.y, p.z));
  }
  show(logo, false);
  show(exclamationMark, true);
  stage = 1;
}

void Scenario_10::show(GameObject* o, bool on) {
  if (o) o->setActive(on);
}

void Scenario_10::stepOver(GameObject* step) {
  show(step, false);
  // None of its pictures is drawn again: they go now, so the movie holds one step's backdrops at
  // a time rather than each until it has stood idle for seconds.
  Renderer* r = game().renderer();
  if (!step || !r) return;
  std::vector<const Sprite*> sprites;
  auto add = [&](GameObject& o) {
    if (auto* sr = o.getComponent<SpriteRenderer>(); sr && sr->sprite) sprites.push_back(sr->sprite);
  };
  add(*step);
  for (GameObject* part : step->children()) add(*part);
  r->letGo(sprites);
}

void Scenario_10::setPrinters(bool on) {
  for (GameObject* p : {leftPrinter, rightPrinter})
    if (p)
      if (auto* printer = p->getComponent<Printer>()) printer->power = on;
}

void Scenario_10::everyFrame() {
  timer += game().time().frameTime();
  if (lives > 0) {
    fight();
    return;
  }
  if (!isSet) {
    // A last hit can take the forces below zero, so they are brought back to 0. The bar is emptied
    // here as well, because fight, which normally updates it, no longer runs.
    lives = 0;
    if (healthBar) healthBar->value = 0;
    setPrinters(false);
    isSet = true;
  }
  // Once granted, the permission stays, so Win is not asked again after the movie has destroyed
  // the hero and cleared the pointers passed here.
  if (!isPermitted) isPermitted = Win(arrow, character, 1, winText, false);
  if (isPermitted && !isWin) won();
  // won has just set the timer to 0, so the movie cannot open in the same frame; it follows about
  // 2 s later.
  if (isPermitted && !movieEnd && timer > kMovieDelay) PlayMovie();
  if (movieEnd && !isLoad) {
    isLoad = true;
    UFOAlienController::LoadLevelMap(game());
  }
}

// The platform brings the hero in from beyond the right edge: once the fight is on, the wall
// there follows him in, so he cannot walk back off the picture, and stays at the edge once he
// is wholly on it.
void Scenario_10::closeRightWall() {
  if (rightWallClosed_ || !character || !rightWall) return;
  const float heroRight = character->position().x + kHeroHalf;
  if (heroRight < screen.right) {
    placeWall(rightWall, screen.right - kHeroHalf + heroBody_ + kWallHalf);
    rightWallClosed_ = true;
    return;
  }
  if (stage == 0) return;   // still riding in
  const float behind = character->position().x + kFollowIn + kWallHalf;
  if (!rightWall->activeSelf() || behind < rightWall->position().x) placeWall(rightWall, behind);
}

void Scenario_10::fight() {
  if (healthBar) healthBar->value = float(lives.get());
  closeRightWall();
  if (stage == 0 && horElevator && horElevator->position().x < kCameIn) {
    state::Character::isSleep = false;
    show(logo, false);
    show(exclamationMark, true);
    // The arrival can take any length of time, so the 25 s to the bomber are counted from here.
    timer = 0;
    stage = 1;
  } else if (stage == 1 && timer > kNextMachine) {
    GameObject& bomber = scene().clone(bomberRobotPrefab, Vec3(kBomberX, screen.up + kAboveTop, 0));
    // Level 10 makes the bomber's Death take 10 off the forces of this level.
    if (auto* b = bomber.getComponent<RobotBomberController>()) b->level = kPaysFinal;
    flyingRobotSpawned = bomber;
    timer = 0;
    stage = 2;
  } else if (stage == 2 && timer > kNextMachine) {
    // The handle still refers to the bomber while the arguments are evaluated; only afterwards
    // does it take the flying robot.
    flyingRobotSpawned = FlyingRobotSpawn(scene(), flyingRobotPrefab, 1, 0, kRobotGround, kPaysFinal,
                                          flyingRobotSpawned.get());
    timer = 0;
    stage = 3;
  }
}

void Scenario_10::won() {
  state::Character::isSleep = true;
  Prefs& prefs = game().prefs();
  // Progress is only raised, so replaying the level cannot lower a higher value.
  if (prefs.getInt(key::Progress) < kProgress) prefs.setInt(key::Progress, kProgress);
  // The hero and his gifts go with the movie and no advertising window follows: what he
  // collected is credited now, once.
  if (character)
    if (auto* hero = character->getComponent<Character>()) {
      coinsAtWin_ = hero->count;
      prefs.setInt(key::Credits, prefs.getInt(key::Credits) + coinsAtWin_);
      // Emptied after crediting, so the same coins cannot be counted again from the hero.
      hero->count = 0;
    }
  if (king)
    if (auto* k = king->getComponent<KingController>()) k->power = false;
  isWin = true;
  timer = 0;
}

void Scenario_10::caption(int n) {
  if (!windowText || n < 1 || n > int(std::size(kCaptions))) return;
  // A language with no table leaves the caption as it was.
  if (const std::string* t = textInChosenLanguage(game(), kCaptions[n - 1])) windowText->setText(*t);
}

void Scenario_10::shipToTheLeft() {
  if (!spaceShip) return;
  Vec3 at(screen.left - kShipBehind, screen.up - kShipBelowTop, 0);
  spaceShip->setPosition(at);
}

void Scenario_10::DeleteAll(const std::vector<GameObject*>& objects) {
  for (GameObject* o : objects)
    if (o && !o->isDestroying()) scene().destroy(*o);
}

void Scenario_10::PlayMovie() {
  switch (sceneNumber) {
    case 1:
      if (character) scene().destroy(*character);
      character = nullptr;
      arrow = nullptr;
      if (winText) winText->setText("");
      show(scene_1, true);
      show(levelStuff, false);
      show(UI, false);
      show(controlGaming, false);
      for (const char* t : {tag::AspirineGift, tag::BulletsGift, tag::CoinGift, tag::RobotBomber})
        DeleteAll(scene().findAllWithTag(t));
      show(window, true);
      caption(1);
      game().audio().playCue(cue::closingMovie);   // the movie has a theme of its own
      sceneNumber = 2;
      break;
    case 2:
      if (timer <= kFirstCaption) break;
      shipToTheLeft();
      show(spaceShip, true);
      if (spaceShip)
        if (auto* ship = spaceShip->getComponent<SpaceShipBack>()) ship->isOn = true;
      if (window) window->setPosition(Vec3(0, screen.down + kWindowFromEdge, 0));
      caption(2);
      stepOver(scene_1);
      show(scene_2, true);
      sceneNumber = 3;
      break;
    case 4:
      shipToTheLeft();
      caption(3);
      stepOver(scene_2);
      show(scene_3, true);
      sceneNumber = 5;
      break;
    case 6:
      shipToTheLeft();
      if (cam)
        if (auto* traffic = cam->object().getComponent<VehicleSpawner>()) traffic->isOn = false;
      DeleteAll(scene().findAllWithTag(tag::FlyingTransport));
      stepOver(alienAtmosphere);
      caption(4);
      stepOver(scene_3);
      show(scene_4, true);
      sceneNumber = 7;
      break;
    case 8:
      shipToTheLeft();
      caption(5);
      stepOver(scene_4);
      show(scene_5, true);
      sceneNumber = 9;
      break;
    case 10:
      movieTimer += game().time().frameTime();
      if (!isArrived) {
        isArrived = true;
        if (window) window->setPosition(Vec3(0, screen.up - kWindowFromEdge, 0));
        DeleteAll(scene().findAllWithTag(tag::Car));
        if (spaceShip) scene().destroy(*spaceShip);
        spaceShip = nullptr;
        caption(6);
        stepOver(scene_5);
        show(scene_6, true);
      }
      if (movieTimer > kLastScene) {
        sceneNumber = 13;
        movieEnd = true;
      }
      break;
    default: break;   // 3, 5, 7, 9: the ship's pass moves the movie on
  }
}

}  // namespace eg
