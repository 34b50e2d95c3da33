#pragma once
// One kind of level's player for the autopilot. The driver has already released every key,
// so a pilot holds exactly the keys it wants this frame.
#include <memory>
#include <string_view>

#include "platform/scene/scene.h"

namespace eg {

class Game;
class Scene;
class Input;

class Pilot {
 public:
  virtual ~Pilot() = default;
  // Called every frame no window button waits to be tapped.
  virtual void frame(Scene& scene, Input& in) = 0;
};

// How much of a street's 16:9 width the picture shows: 1 at 16:9 and wider, 0.75 at 4:3. The
// pilots' distances are for 16:9; a narrower picture has hero-only walls at its edges.
float streetShown(const Scene& scene);

// Calls fn for every object a pilot may look at this frame: active and not on its way out.
// Pilots see the scene afresh each frame and keep nothing they find across frames.
template <class Fn>
void forEachLive(Scene& scene, Fn&& fn) {
  for (auto& up : scene.objects()) {
    GameObject& o = *up;
    if (o.activeInHierarchy() && !o.isDestroying()) fn(o);
  }
}

// The pilots, one file each.
std::unique_ptr<Pilot> makeGroundPilot();
std::unique_ptr<Pilot> makeRobotPilot();      // levels with flying robots
std::unique_ptr<Pilot> makeLevel9Pilot();
std::unique_ptr<Pilot> makeFinalPilot();
std::unique_ptr<Pilot> makeSpacePilot();      // the space levels
std::unique_ptr<Pilot> makeBossPilot();       // the mothership and the big robot
std::unique_ptr<Pilot> makeSpaceportPilot();  // the spaceport
std::unique_ptr<Pilot> makeCityPilot();       // level 8

// The pilot for a scene by its name; the ground pilot for every street level.
std::unique_ptr<Pilot> pilotFor(std::string_view sceneName);

}  // namespace eg
