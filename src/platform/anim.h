#pragma once
// Animation sets (assets/anims/): "State" value -> clip of sprite frames and keyed child parts.
#include <map>
#include <string>
#include <vector>

#include "platform/math.h"

namespace eg {

class Sprite;

struct AnimKey {
  float time = 0;
  Vec2 position;
  float angle = 0;
  Vec2 scale{1, 1};
};

struct AnimTrack {            // a named child part (path below the animated object)
  std::string part;
  bool hasPosition = false, hasAngle = false, hasScale = false;
  std::vector<AnimKey> keys;
};

struct AnimClip {
  std::vector<const Sprite*> frames;   // for the object's own sprite renderer (may be empty)
  float frameRate = 8;                  // frames per second
  float length = 1;                     // seconds per loop of the keyed tracks
  bool loop = true;
  std::vector<AnimTrack> tracks;
};

class AnimSet {
 public:
  std::string name;
  std::map<int, AnimClip> clips;      // by "State" value
  const AnimClip* clip(int state) const {
    auto it = clips.find(state);
    return it == clips.end() ? nullptr : &it->second;
  }
};

}  // namespace eg
