/*
 * Flies a comet along its own heading until it touches the player, then takes lives from the ship
 * once and leaves an explosion in its place. The contact handler sets isCollision. The next
 * everyFrame sees that flag, ends the flight and asks for an earlier removal.
 */
#include "space/kometa_controller.h"

#include "core/assist.h"
#include "core/names.h"
#include "platform/audio/audio.h"
#include "platform/services/loop.h"
#include "platform/render/render.h"
#include "space/space_ship_controller.h"

namespace eg {

void KometaController::describe(Fields& f) { f("explosionSprite", explosionSprite)("explosion", explosion); }

void KometaController::onFirstFrame() {
  player = scene().find(obj::SpaceShip);
  scene().destroy(object(), kLifetime);
}

void KometaController::everyFrame() {
  if (isCollision) {
    // Asked once: the earliest request decides, so asking again every frame changes nothing.
    if (!removalAsked_) scene().destroy(object(), kAfterStrike);
    removalAsked_ = true;
    return;
  }
  object().translate(Vec3(kSpeed * game().time().frameTime(), 0, 0), Space::Self);
}

void KometaController::onContactContinue(GameObject& other) {
  if (isSubstracted || other.tag() != tag::Player) return;
  SpaceShipController::hurt(assistedDamage(game(), kDamage));
  // The hit is judged by tag, the flash by the ship found on the first frame; without that ship
  // the lives still go.
  if (player)
    if (auto* ship = player->getComponent<SpaceShipController>()) ship->Flash();
  isCollision = true;
  if (explosionSprite) explosionSprite->setActive(true);
  if (explosion) explosion->play();
  if (auto* sr = object().getComponent<SpriteRenderer>()) sr->visible = false;
  isSubstracted = true;
}

}  // namespace eg
