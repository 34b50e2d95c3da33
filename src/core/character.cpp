#include "core/character.h"

#include <algorithm>
#include <cmath>

#include "core/assist.h"
#include "core/class_wide.h"
#include "core/fire_timer.h"
#include "core/ground_probe.h"
#include "core/language.h"
#include "core/level_door.h"
#include "core/level_pause.h"
#include "core/menu_door.h"
#include "core/names.h"
#include "core/reduce_flashing.h"
#include "core/screen_shake.h"
#include "platform/render/anim.h"
#include "platform/services/app.h"
#include "platform/audio/audio.h"
#include "platform/render/camera.h"
#include "platform/input/input.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "platform/store/prefs.h"
#include "platform/render/render.h"
#include "platform/services/settings.h"
#include "platform/render/ui.h"

namespace eg {

namespace {
constexpr GroundProbe kGround{0.65f};   // m
constexpr float kRunSpeed = 3;
constexpr float kJumpDelay = 0.5f;
constexpr float kExitX = -8.5f;
constexpr float kFallY = -8;
constexpr float kTintTime = 0.18f;          // s the hero shows red after a hit
constexpr float kTintDepth = 0.6f;          // how much green and blue the tint takes at first
constexpr int kLowBullets = 10;             // at and below this the count warns
constexpr double kBlinkHalf = 0.25;         // s on, s off of the blinking count
constexpr Color kLowBulletsColor{1, 0.25f, 0.2f, 1};
constexpr float kMuzzleUpY = 0.9f;        // m above the hero's origin: the raised gun's mouth
constexpr float kTwinUpSpacing = 0.15f;   // m between the two barrels of an upward twin shot
// m to the side of the hero's origin the raised gun points from: standing, running left, right
constexpr float kMuzzleUpStill = 0.05f, kMuzzleUpRunLeft = 0.16f, kMuzzleUpRunRight = -0.04f;
// m below the origin the forward gun fires from: one barrel, or the twin barrels' two heights
constexpr float kMuzzleDrop = 0.05f, kTwinDropHigh = 0.02f, kTwinDropLow = 0.18f;
constexpr int kAspirinLives = 20;
constexpr int kBulletsGiftRounds = 50;
constexpr int kDeveloperCredits = 500;    // the O key's grant in developer mode
// Facing right; facing left mirrors them.
constexpr float kShotUpRight = 85, kShotUpLeft = 95;   // degrees: the raised gun leans forward
constexpr float kMuzzleAhead = 0.7f;      // m in front of the hero's origin
constexpr float kMuzzleUpBack = 0.06f;    // m behind it, the raised gun's mouth
}  // namespace

void Character::describe(Fields& f) {
  f("shotSound", shotSound)("hitSound", hitSound)("pickupSound", pickupSound)("coinSound", coinSound)
   ("jumpSound", jumpSound)("gameOverSound", gameOverSound)("lowBulletsSound", lowBulletsSound)
   ("controller_2", controller_2)("controller_3", controller_3)("controller_4", controller_4)
   ("controller_5", controller_5)("controller_6", controller_6)
   ("hero_2", hero_2)("hero_3", hero_3)("hero_4", hero_4)("hero_5", hero_5)("hero_6", hero_6)
   ("partPaths", partPaths)
   ("parts_2", parts_2)("parts_3", parts_3)("parts_4", parts_4)("parts_5", parts_5)("parts_6", parts_6)
   ("bulletSimplePrefab", bulletSimplePrefab).required();
  f("bulletRoundPrefab", bulletRoundPrefab).required();
  f("bulletRocketPrefab", bulletRocketPrefab).required();
  f("cupIcon", cupIcon)("scoresText", scoresText)
   ("velocityShift", velocityShift)
   ("livesText", livesText)("bulletsText", bulletsText)("goText", goText)("damageImage", damageImage)
   ("adWindow", adWindow).required();
  f("isChallenge", isChallenge)("groundLayer", groundLayer).required();
  f("isWin", isWin)("livesMax", livesMax)("jumpForce", jumpForce)("shootingRate", shootingRate)
   ("shotAngle", shotAngle)("shotUpAngle", shotUpAngle)("offset", offset)("offsetUp", offsetUp);
}

// ------------------------------------------------------------------ creation and set-up

void Character::onCreate() {
  ID = game().prefs().getString(key::Selected);
  sr_ = object().getComponent<SpriteRenderer>();
  rb_ = object().getComponent<Rigidbody>();
  capsule_ = object().getComponent<Collider>();
  animator_ = object().getComponent<Animator>();
  // Has to go in before the parts: applyParts skips one entry exactly when sr_ is set.
  if (sr_) partRenderers_.push_back(sr_);
  for (auto& path : partPaths) {
    GameObject* part = object().findPath(path);
    SpriteRenderer* r = part ? part->getComponent<SpriteRenderer>() : nullptr;
    if (!r) logWarning("Character on \"" + object().name() + "\": part \"" + path + "\" has no SpriteRenderer");
    partRenderers_.push_back(r);   // kept in step with partPaths; null entries are skipped
  }
  // Runs last because it writes through the renderers and the animator gathered above.
  applyVariant();
}

void Character::applyVariant() {
  struct Variant {
    const char* id;
    const Sprite* sprite;
    const AnimSet* anim;
    const std::vector<const Sprite*>* parts;
    int lives;          // 0: keep the level entry's value
    int livesMax;
    float shootingRate;
    const Template* bullet;
    bool doubleBullet;
  };
  // The null entries of the first row leave the template's own sprite, animation and parts in
  // place. For the others, Character_3 for example starts with 120 lives, capped at 120, and fires
  // round bullets.
  const Variant variants[] = {
      {"Character_1", nullptr, nullptr, nullptr, 0, 100, 0.2f, &bulletSimplePrefab, false},
      {"Character_2", hero_2, controller_2, &parts_2, 80, 80, 0.16f, &bulletSimplePrefab, false},
      {"Character_3", hero_3, controller_3, &parts_3, 120, 120, 0.66f, &bulletRoundPrefab, false},
      {"Character_4", hero_4, controller_4, &parts_4, 100, 100, 1.0f, &bulletRocketPrefab, false},
      {"Character_5", hero_5, controller_5, &parts_5, 150, 150, 0.11f, &bulletSimplePrefab, false},
      {"Character_6", hero_6, controller_6, &parts_6, 200, 200, 0.11f, &bulletSimplePrefab, true},
  };
  const Variant* v = nullptr;
  for (auto& c : variants)
    if (ID == c.id) v = &c;
  if (!v) {
    // The menu always stores one of the six; anything else plays as the first hero. A missing
    // key is only a level entered straight from the command line.
    if (!ID.empty()) logWarning("Character: unknown \"Selected\" value \"" + ID + "\", playing as Character_1");
    v = &variants[0];
  }
  if (v->sprite && sr_) sr_->sprite = v->sprite;
  if (v->anim && animator_) animator_->setAnimSet(v->anim);
  if (v->parts) applyParts(*v->parts);
  if (v->lives > 0) lives = v->lives;
  livesMax = v->livesMax;
  shootingRate = v->shootingRate;
  bulletPrefab = *v->bullet;
  doubleBullet = v->doubleBullet;
}

void Character::applyParts(const std::vector<const Sprite*>& sprites) {
  if (sprites.empty()) return;
  if (sprites.size() != partPaths.size()) {
    logWarning("Character on \"" + object().name() + "\": " + std::to_string(sprites.size()) +
               " part sprites for " + std::to_string(partPaths.size()) + " parts");
  }
  // With a renderer on the hero itself, sprite 0 goes to entry 1. The loop ends with the shorter
  // list, so parts without a sprite keep the one they had.
  for (size_t i = 0; i < sprites.size() && i < partPaths.size(); ++i)
    if (SpriteRenderer* r = partRenderers_[i + (sr_ ? 1 : 0)]) r->sprite = sprites[i];
}

void Character::onFirstFrame() {
  // Ground colliders neither receive nor block the camera's press and release hooks.
  if (Camera* cam = scene().mainCamera()) cam->eventMask.bits &= ~groundLayer.bits;
  control = scene().find(obj::Control);
  flash_ = damageFlash(game());
  shake_ = !reduceFlashing(game());
  assist_ = assistOn(game());
  game().audio().setMasterVolume(soundMuted() ? 0.0f : 1.0f);
  if (bulletsText) bulletsColor_ = bulletsText->color;
  lowWarned_ = bullets <= kLowBullets;   // a level entered low says so by blinking alone
  showLives();
  showBullets();
}

// ------------------------------------------------------------------ every step and frame

void Character::everyPhysicsStep() { CheckGround(); }

void Character::CheckGround() {
  // Frames drawn between two physics steps share this one result.
  onGround = kGround.touches(object(), groundLayer);
}

void Character::everyFrame() {
  const float dt = game().time().frameTime();
  readKeyboard();
  if (winExit()) return;

  if (isSleep) {
    // Driven by a level script: drift along the own right direction and nothing else.
    if (rb_) rb_->setVelocity(object().right() * velocityShift);
    return;
  }

  vignette_.fade(damageImage, dt, game().time().unscaledTime());
  showHit(dt);
  warnLowBullets();

  if (lives < 1) {
    setState(kDead);
    if (!isGameOver) {
      lives = 0;
      showLives();
      GameOver();
    }
    return;
  }
  showLives();

  if (onGround) {
    Move();
    jumpTimer += dt;
    if (jumpPlayer && jumpTimer > kJumpDelay) {
      if (rb_) Jump(*rb_, jumpForce);
      play(jumpSound);
      jumpTimer = 0;
    }
  } else {
    setState(kAir);
    up = false;
  }

  chooseAnimation();
  fireControls();

  if (!game().input().anyKey() && onGround) {
    setState(kIdle);
    up = false;
  }

  if (object().position().y < kFallY) {
    lives = 0;
    showLives();
    vignette_.hit(damageImage, game().time().unscaledTime(), flash_);
  }
}

void Character::readKeyboard() {
  Input& in = game().input();
  if (in.key(Key::A)) horizontalPlayer = -1;
  else if (in.key(Key::D)) horizontalPlayer = 1;
  if (in.key(Key::Space)) jumpPlayer = true;
  if (in.key(Key::Keypad0)) firePlayer = true;
  if (in.key(Key::Keypad1)) fireUpPlayer = true;
  if (in.keyPressed(Key::O)) {
    // A developer's key: the capture always, the coin grant only in developer mode, so that a
    // player's saved balance is never overwritten.
    game().app().captureScreen("Screenshot_1.png");
    if (game().settings().developerMode) game().prefs().setInt(key::Credits, kDeveloperCredits);
  }
}

// Returns true when the frame's work ends here (nothing does so far; the walk out goes on).
bool Character::winExit() {
  if (!(lives >= 1 && isWin && object().position().x < kExitX)) return false;
  if (count >= 3) {
    if (control) control->setActive(false);
    else noControl_("Character: no \"Control\" object to hide at the exit");
    offerCoins(count);
    if (adWindow) scene().clone(adWindow, Vec3{0, 0, 0}, 0);
    else noAdWindow_("Character: no adWindow template");
    if (rb_) rb_->setSimulated(false);
    if (capsule_) capsule_->setEnabled(false);
    game().time().setTimeScale(0);
  } else {
    Prefs& p = game().prefs();
    p.setInt(key::Credits, p.getInt(key::Credits) + count);
    state::LevelPause::winLoading = true;
  }
  isWin = false;
  return false;
}

void Character::Move() {
  tempVector = Vec3(object().right() * float(horizontalPlayer.get()), 0);
  if (rb_) {
    // Works in the hero's own axes so that only the speed along its right is replaced and the
    // speed of a jump or fall is kept. For an upright hero with velocityShift 1, running left
    // gives 1 - 3 = -2.
    Vec2 local = object().inverseTransformDirection(rb_->velocity());
    local.x = velocityShift + kRunSpeed * tempVector.x;
    rb_->setVelocity(object().transformDirection(local));
  } else {
    noRigidbody_("Character on \"" + object().name() + "\" has no Rigidbody");
  }
  // Without sideways input neither branch runs, so the hero keeps facing the way it last ran.
  if (tempVector.x < 0) face(false);
  else if (tempVector.x > 0) face(true);
}

void Character::face(bool right) {
  for (auto* r : partRenderers_)
    if (r) r->flipX = right;
  shotAngle = right ? 0.0f : 180.0f;
  shotUpAngle = right ? kShotUpRight : kShotUpLeft;
  offset = right ? kMuzzleAhead : -kMuzzleAhead;
  offsetUp = right ? -kMuzzleUpBack : kMuzzleUpBack;
}

void Character::Jump(Rigidbody& body, float force) { body.addImpulse(Vec2{0, 1} * force); }

void Character::chooseAnimation() {
  const int h = horizontalPlayer;
  const bool f = firePlayer, u = fireUpPlayer;
  if (onGround && h != 0 && !f && !u) {
    setState(kRun);
    up = false;
  } else if (h == 0 && f && !u) {
    setState(kFire);
    up = false;
  } else if (onGround && h != 0 && f && !u) {
    setState(kRunFire);
    up = false;
  } else if (h == 0 && u && !f) {
    offsetUp = kMuzzleUpStill;
    setState(up ? kFireUpAfterRun : kFireUp);
  } else if (h != 0 && u && !f) {
    setState(kRunFireUp);
    up = true;
    offsetUp = h == -1 ? kMuzzleUpRunLeft : kMuzzleUpRunRight;
  }
}

void Character::fireControls() {
  const float dt = game().time().frameTime();
  if (firePlayer && bullets >= 1 && !fireUpPlayer) {
    if (fireRateElapsed(myTime, dt, shootingRate)) Shot();
  } else {
    // Letting go, running out of bullets or also raising the other fire flag starts the wait for
    // the next shot afresh.
    myTime = 0;
  }
  if (fireUpPlayer && bullets >= 1 && !firePlayer) {
    if (fireRateElapsed(upTime, dt, shootingRate)) ShotUp();
  } else {
    upTime = 0;
  }
}

// ------------------------------------------------------------------ shots

void Character::fire(float angle, Vec3 first, Vec3 second) {
  if (!bulletPrefab) {
    noBullet_("Character: no bullet template for \"" + ID + "\"; it cannot fire");
    return;
  }
  scene().clone(bulletPrefab, first, angle);
  if (doubleBullet) scene().clone(bulletPrefab, second, angle);
  if (!assist_) bullets -= doubleBullet ? 2 : 1;   // assist: they never run out
  play(shotSound);
  showBullets();
}

void Character::Shot() {
  Vec3 p = object().position();
  if (doubleBullet) fire(shotAngle, {p.x + offset, p.y - kTwinDropHigh, p.z}, {p.x + offset, p.y - kTwinDropLow, p.z});
  else fire(shotAngle, {p.x + offset, p.y - kMuzzleDrop, p.z}, {});
}

void Character::ShotUp() {
  Vec3 p = object().position();
  fire(shotUpAngle, {p.x + offsetUp, p.y + kMuzzleUpY, p.z}, {p.x + offsetUp - kTwinUpSpacing, p.y + kMuzzleUpY, p.z});
}

// ------------------------------------------------------------------ damage and gifts

void Character::flash() {
  vignette_.hit(damageImage, game().time().unscaledTime(), flash_);
  if (shake_) ScreenShake::kick(scene());
  tint_ = kTintTime;
  game().input().rumble(0.45f, 120);   // a short shake where the pad has a motor
}

void Character::showHit(float dt) {
  if (tint_ <= 0) return;
  tint_ = std::max(0.0f, tint_ - dt);
  const float k = 1 - kTintDepth * (tint_ / kTintTime);
  for (SpriteRenderer* r : partRenderers_)
    if (r) r->color = Color{1, k, k, r->color.a};
}

void Character::warnLowBullets() {
  if (!bulletsText) return;
  const bool low = bullets <= kLowBullets;
  if (low && !lowWarned_) play(lowBulletsSound);
  lowWarned_ = low;
  const bool lit = !low || std::fmod(game().time().unscaledTime(), 2 * kBlinkHalf) < kBlinkHalf;
  const Color c = lit ? bulletsColor_ : kLowBulletsColor;
  if (!(bulletsText->color == c)) bulletsText->color = c;
}

// Once the level is won nothing hurts the hero: a loss then would raise no game over and the exit
// needs lives, so the level could never end.
int Character::damage(int amount) { return assist_ ? assistedDamage(game(), amount, damageCarry_) : amount; }

void Character::hurt(int amount) {
  if (lives > 0 && !isWin) {
    lives -= damage(amount);
    showLives();
  }
  flash();
  play(hitSound, false);   // contact damage comes every step; let the sound finish
}

void Character::onOverlapBegin(GameObject& other) {
  if (other.isDestroying()) return;   // already taken by someone else this step
  const std::string& tag = other.tag();
  if (tag == tag::AlienBullet) {
    if (lives > 0 && !isWin) {
      lives -= damage(1);
      showLives();
    }
    flash();
    play(hitSound);
    scene().destroy(other);
  } else if (tag == tag::AspirineGift) {
    lives = std::min(lives + kAspirinLives, livesMax);
    showLives();
    play(pickupSound);
    scene().destroy(other);
  } else if (tag == tag::BulletsGift) {
    bullets += kBulletsGiftRounds;
    showBullets();
    play(pickupSound);
    scene().destroy(other);
  } else if (tag == tag::CoinGift) {
    ++count;
    play(coinSound);
    scene().destroy(other);
  }
}

void Character::onContactContinue(GameObject& other) {
  // Two lives go with every step of contact, so 100 lives last 50 steps.
  if (other.tag() == tag::Enemy) hurt(2);
}

void Character::onOverlapContinue(GameObject& other) {
  const std::string& tag = other.tag();
  if (tag == tag::Enemy) {
    hurt(2);
  } else if (tag == tag::lightUFO && lives > 0 && !isWin && other.activeInHierarchy()) {
    // The overlap repeats every step, but the flag admits one running routine at a time, even
    // under several lights.
    if (!substractingInLight) start("SubstractLives", SubstractLives());
    flash();
  }
}

Routine Character::SubstractLives() {
  substractingInLight = true;
  lives -= damage(1);
  showLives();
  co_await seconds(0.1);
  substractingInLight = false;
}

// ------------------------------------------------------------------ the end

void Character::GameOver() {
  if (!isWin && goText) goText->object().setActive(true);
  if (isChallenge) {
    if (scoresText) scoresText->object().setActive(false);
    if (cupIcon) cupIcon->object().setActive(false);
    const LevelDoor* door = levelDoor(scene());
    const int points = door ? door->points() : 0;
    if (goText) goText->setText(localText(game(), text::YouScored, std::to_string(points)));
    Prefs& p = game().prefs();
    // An assisted run keeps a best of its own; "Highscore" stays the unassisted one.
    const char* best = assist_ ? key::AssistHighscore : key::Highscore;
    if (!p.hasKey(best) || p.getInt(best) < points) p.setInt(best, points);
  }
  state::LevelPause::count = count >= 3 ? count : 0;
  if (!isWin) state::LevelPause::gameOver = true;
  if (control) control->setActive(false);
  else noControl_("Character: no \"Control\" object to hide at game over");
  if (!isWin) play(gameOverSound);
  isGameOver = true;
}

// ------------------------------------------------------------------ display

void Character::setState(int s) {
  if (animator_) animator_->setInteger("State", s);
}

// The State values start at 0, so -1 can only mean that there is no animator.
int Character::state() const { return animator_ ? animator_->getInteger("State") : -1; }

void Character::showLives() {
  // Rebuilds the text only on a change, so it can be called every frame. The shown value starts at
  // INT32_MIN, which makes the first call write it.
  if (!livesText || shownLives_ == lives) return;
  shownLives_ = lives;
  livesText->setText(std::to_string(shownLives_));
}

void Character::play(AudioSource* sound, bool restart) {
  // With restart false, a sound that is still playing is left to finish.
  if (sound && (restart || !sound->isPlaying())) sound->play();
}

void Character::showBullets() {
  if (!bulletsText || shownBullets_ == bullets) return;
  shownBullets_ = bullets;
  bulletsText->setText(std::to_string(shownBullets_));
}

}  // namespace eg
