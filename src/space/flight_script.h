#pragma once
// What the two space level scripts do alike: their comets and stars, the sound switch, and the
// ending after a won flight.
#include "platform/behaviour.h"
#include "core/screen_bounds.h"

namespace eg {

class Game;

// A comet from just left of the screen at a random height, heading right at most 15 degrees off
// the horizontal; kometAngle receives its heading.
GameObject& LaunchComet(Scene& scene, const Template& kometa, const ScreenBounds& b, int& kometAngle);

// A drifting star at a point, told the screen bounds it wraps in.
GameObject& CloneStar(Scene& scene, const Template& star, Vec2 at, const ScreenBounds& b);

// The master volume from the sound switch.
void ApplySoundSwitch(Game& game);

// The end of a won flight: with 3 coins or more the advertising window (time frozen, controls
// hidden) offers to double them; with fewer the loader takes the player to the menu and the
// coins are not credited.
void EndFlight(Scene& scene, int count, const Template& adWindow, const Template& loader, GameObject* control);

}  // namespace eg
