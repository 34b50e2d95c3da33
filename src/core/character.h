#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/state/character.h"
#include "core/log_once.h"
#include "core/damage_vignette.h"
#include "platform/scene/behaviour.h"
#include "platform/base/math.h"

namespace eg {

class Animator;
class AudioSource;
class Collider;
class Image;
class Rigidbody;
class SpriteRenderer;
class Text;

// The hero on foot: runs, jumps and shoots on the control flags, takes damage, picks up gifts,
// and ends the level by game over or by walking out on the left after the win.
class Character : public Behaviour, public state::Character {
 public:
  // Animation "State" values.
  enum State : int {
    kIdle = 0, kRun = 1, kAir = 2, kFire = 3, kDead = 4, kRunFire = 5, kFireUp = 6,
    kRunFireUp = 7, kFireUpAfterRun = 8,
  };

  // Designer-set.
  AudioSource* shotSound = nullptr;
  // Optional feedback sounds: a hit taken, aspirin or bullets picked up, a coin, a jump, game over.
  AudioSource* hitSound = nullptr;
  AudioSource* pickupSound = nullptr;
  AudioSource* coinSound = nullptr;
  AudioSource* jumpSound = nullptr;
  AudioSource* gameOverSound = nullptr;
  AudioSource* lowBulletsSound = nullptr;   // once as the bullets fall to the warning count
  const AnimSet* controller_2 = nullptr;
  const AnimSet* controller_3 = nullptr;
  const AnimSet* controller_4 = nullptr;
  const AnimSet* controller_5 = nullptr;
  const AnimSet* controller_6 = nullptr;
  const Sprite* hero_2 = nullptr;
  const Sprite* hero_3 = nullptr;
  const Sprite* hero_4 = nullptr;
  const Sprite* hero_5 = nullptr;
  const Sprite* hero_6 = nullptr;
  // The hero is drawn from parts: the paths of the part objects, and per hero 2..6 the sprites
  // that replace theirs, in the same order (hero 1 keeps the ones placed in the template).
  std::vector<std::string> partPaths;
  std::vector<const Sprite*> parts_2, parts_3, parts_4, parts_5, parts_6;
  Template bulletSimplePrefab, bulletRoundPrefab, bulletRocketPrefab;
  Image* cupIcon = nullptr;
  Text* scoresText = nullptr;
  float velocityShift = 0;
  Text* livesText = nullptr;
  Text* bulletsText = nullptr;
  Text* goText = nullptr;
  Image* damageImage = nullptr;
  Template adWindow;
  bool isChallenge = false;
  LayerMask groundLayer{0};

  // Construction defaults.
  bool isWin = false;
  int livesMax = 100;
  float jumpForce = 6.5f;
  float shootingRate = 0.2f;
  float shotAngle = 180;
  float shotUpAngle = 95;
  float offset = -0.7f;
  float offsetUp = 0.05f;
  GameObject* control = nullptr;
  Template bulletPrefab;
  int count = 0;
  Vec3 tempVector;
  bool onGround = false;
  float myTime = 0, upTime = 0, jumpTimer = 0;
  bool isGameOver = false;
  bool up = false;
  bool doubleBullet = false;
  std::string ID;
  bool substractingInLight = false;

  void describe(Fields& f) override;
  void onCreate() override;
  void onFirstFrame() override;
  void everyPhysicsStep() override;
  void everyFrame() override;
  void onOverlapBegin(GameObject& other) override;
  void onOverlapContinue(GameObject& other) override;
  void onContactContinue(GameObject& other) override;

  // Adds an upward impulse of magnitude force to body; uses nothing of the hero.
  void Jump(Rigidbody& body, float force);
  void Move();
  void Shot();
  void ShotUp();
  void GameOver();
  Routine SubstractLives();
  void CheckGround();

  Animator* animator() const { return animator_; }
  int state() const;

 private:
  void applyVariant();
  void applyParts(const std::vector<const Sprite*>& sprites);
  void readKeyboard();
  bool winExit();
  void chooseAnimation();
  void fireControls();
  void setState(int s);
  void face(bool right);
  void flash();
  void showHit(float dt);        // the hero's red tint fading
  void warnLowBullets();         // the count blinks at and below the warning level
  void hurt(int amount);
  void showLives();
  void showBullets();
  static void play(AudioSource* sound, bool restart = true);
  void fire(float angle, Vec3 first, Vec3 second);

  SpriteRenderer* sr_ = nullptr;
  Rigidbody* rb_ = nullptr;
  Collider* capsule_ = nullptr;
  Animator* animator_ = nullptr;
  std::vector<SpriteRenderer*> partRenderers_;   // flipped with the hero
  int shownLives_ = INT32_MIN, shownBullets_ = INT32_MIN;
  // The player's settings, read once: the vignette's strength, the shake and assist's halves.
  Color flash_{1, 0, 0, 0.3f};
  bool shake_ = true;
  bool assist_ = false;
  float damageCarry_ = 0;
  int damage(int amount);
  DamageVignette vignette_;
  float tint_ = 0;                 // seconds of the hit tint to go
  Color bulletsColor_{1, 1, 1, 1}; // the count's own colour
  bool lowWarned_ = false;         // the warning sounded for this fall
  LogOnce noBullet_, noRigidbody_, noControl_, noAdWindow_;
};

}  // namespace eg
