#pragma once
// What the two space level scripts do alike: their comets and stars, the sound switch, and the
// ending after a won flight.
#include "core/screen_bounds.h"
#include "core/level_door.h"
#include "platform/scene/handle.h"

namespace eg {

class Camera;
class Game;
class Rigidbody;
class Slider;
class SpaceShipController;
class Text;

// What the two space level scripts share: their common scene data, the picture's edges and the
// ship taken on creation, and the end of a won flight — the win text once the ship is past the
// left edge, the push that carries a released ship out, and the ending.
class FlightScript : public LevelDoor {
 public:
  static constexpr float kLeftBehind = 3;   // the win text shows once the ship is this far out
  static constexpr float kPushForce = 100;

  // Scene data.
  Template loader;
  GameObject* spaceShip = nullptr;
  Template starPrefab;
  Template kometa;
  Template adWindow;
  Slider* healthBar = nullptr;
  Text* winText = nullptr;
  GameObject* control = nullptr;

  ScreenBounds screen;   // the picture's edges, taken on creation
  Camera* cam = nullptr;
  Rigidbody* shipRB = nullptr;

  // State.
  Handle star;
  int kometAngle = 0;
  int count = 0;      // coins the ship collected, taken at the ending
  bool isWin = false;
  bool isSet = false;   // the win text is up
  bool isLoad = false;  // the ending has begun

 protected:
  // The scene data above, as each script's describe() has them.
  void describeFlight(Fields& f);
  // On creation: the picture's edges and the ship; script names the script in a warning.
  void takeScreenAndShip(const char* script);
  // Every frame after the win: the win text once the ship is out, the ending after endAfter s.
  void flyOut(float winTime, float endAfter);
  // Every physics step after the win: a released ship is pushed out to the left.
  void pushOut(bool released);

  SpaceShipController* ship_ = nullptr;
};

// A comet from just left of the screen at a random height, heading right at most 15 degrees off
// the horizontal; kometAngle receives its heading.
GameObject& LaunchComet(Scene& scene, const Template& kometa, const ScreenBounds& b, int& kometAngle);

// A drifting star at a point, told the screen bounds it wraps in.
GameObject& CloneStar(Scene& scene, const Template& star, Vec2 at, const ScreenBounds& b);

// The master volume from the sound switch.
void ApplySoundSwitch(Game& game);

// The space levels' part of their entry: the level flow's, and a fresh spaceship waiting for the start.
void spaceEntry(Game& game);

// The end of a won flight: with 3 coins or more the advertising window (time frozen, controls
// hidden) offers to double them; with fewer the loader takes the player to the menu and the
// coins are not credited.
void EndFlight(Scene& scene, int count, const Template& adWindow, const Template& loader, GameObject* control);

}  // namespace eg
