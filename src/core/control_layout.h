#pragma once
// Where the on-screen buttons go and how they look, from the screen's side edges and the player's
// settings: size (ControlsScale), opacity (ControlsOpacity) and the left-handed swap of the
// movement and fire sides (LeftHanded). The levels' ControlPosition and the settings page's
// preview both place their buttons with it.
#include <string_view>

#include "platform/base/math.h"

namespace eg {

class Camera;
class Game;
class GameObject;

struct ControlLook {
  float scale = 1;      // of the pictures, their spacing and their distance from the edges
  float opacity = 1;
  bool leftHanded = false;
  static ControlLook of(Game& game);
};

struct ControlSpacing {
  float border = 1.3f;     // of the outermost buttons from the side edge, world units
  float interval = 2.3f;   // between neighbours
};

// Buttons this layout places (the five of the ground, the three of space and their guide marker,
// the two pause buttons).
bool isPlacedControl(std::string_view name);
// Whether the look's size and opacity apply (not to the pause buttons and the marker).
bool isSizedControl(std::string_view name);

// The new world position of the button of that name (current: where it stands now, for the
// coordinates the layout keeps), and the size it takes.
struct ControlPlace {
  Vec3 position;
  float scale = 1;
};
ControlPlace placeControl(std::string_view name, Vec3 current, const Camera& cam, const ControlLook& look,
                          ControlSpacing spacing);

// Gives a placed button its place, its size, its opacity and a touch area a little larger than
// its picture and never smaller than about 9 mm on the screen. The base position, scale and
// picture radius are the button's own before any look (kept by the caller, so a preview can apply
// new settings again and again).
struct ControlBase {
  Vec3 position;
  Vec2 scale{1, 1};
  float pictureRadius = 0.8f;
};
void applyControlLook(Game& game, GameObject& button, const Camera& cam, const ControlLook& look,
                      ControlSpacing spacing, const ControlBase& base);

// The smallest touch radius, in world units, for about 9 mm across on this screen.
float minimumTouchRadius(Game& game, const Camera& cam);

}  // namespace eg
