#pragma once
#include "space/state/space_ship_controller.h"
#include "platform/scene/behaviour.h"

namespace eg {

class AudioSource;
class Image;
class Rigidbody;
class Text;

// The spaceship of the space levels: pushed up and down by its controls, it fires pairs of bolts
// to the left, picks up coins, takes damage and hands its own loss to the level flow.
class SpaceShipController : public Behaviour, public state::SpaceShipController {
 public:
  static constexpr float kPush = 150;          // force per unit of verticalShip
  static constexpr Color kFlash{1, 0, 0, 0.3f};

  // Scene data.
  AudioSource* shotSound = nullptr;
  Text* livesText = nullptr;
  Text* bulletsText = nullptr;
  Text* goText = nullptr;
  Image* damageImage = nullptr;
  Template bulletPrefab;
  GameObject* control = nullptr;
  float speed = 100;
  float shootingRate = 0.15f;

  // State.
  bool isWin = false;   // the level is won: a later loss raises no game over
  int count = 0;        // coins collected in this level
  float myTime = 0;
  Rigidbody* shipRB = nullptr;
  bool isGameOver = false;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyFrame() override;
  void everyPhysicsStep() override;
  void onOverlapBegin(GameObject& other) override;
  void onContactBegin(GameObject& other) override;
  void onContactContinue(GameObject& other) override;

  void Move();
  void Shot();
  void GameOver();
  // The red flash of a hit; it fades by itself.
  void Flash();
  // What a comet or a ramming ship takes off the ship's lives.
  static void hurt(int damage);

 private:
  // The player's settings, read once: the vignette's strength and assist's halves.
  Color flash_ = kFlash;
  bool assist_ = false;
  float damageCarry_ = 0;
  int damage(int amount);
  void readKeyboard();
  void showLives();
  void showBullets();
};

}  // namespace eg
