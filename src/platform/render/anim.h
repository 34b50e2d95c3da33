#pragma once
// Animation sets (assets/anims/NAME.json, the set is called NAME): "State" value -> clip of
// sprite frames and keyed child parts.
//
//   {"clips": {
//      "0": {"frames": ["soldier_stand"]},
//      "1": {"frames": ["soldier_run_1", "soldier_run_2"], "frameRate": 10,
//            "length": 0.6, "loop": true,
//            "parts": {"Legs/Left": [{"t": 0, "angle": -25}, {"t": 0.3, "angle": 25},
//                                    {"t": 0.6, "angle": -25}],
//                      "Body": [{"t": 0, "position": [0, 0]}, {"t": 0.3, "position": [0, 0.05]},
//                               {"t": 0.6, "position": [0, 0]}]}}}}
//
// "frames" are sprite names shown on the animated object's own SpriteRenderer at "frameRate"
// frames per second (default 8), cycling (or stopping on the last one when "loop" is false).
// "parts" are paths below the animated object; each key has a time "t" in seconds and any of
// "position" [x, y] (local, z kept), "angle" (local degrees) and "scale" (number or [x, y]);
// every key of a part names the same properties, times rise from 0. Values are interpolated
// linearly and the keyed tracks loop every "length" seconds (default: the last key time, or the
// frames' duration). Parts must live as long as the animated object (they are its children).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/math.h"

namespace eg {

class Sprite;
class Assets;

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

// Reads one set; problems are appended as "LABEL: /json/path: message". Sprite names are looked
// up in assets. Returns null only when the document is not an object with "clips".
std::unique_ptr<AnimSet> parseAnimSet(const nlohmann::json& doc, const std::string& name,
                                      const std::string& label, Assets& assets,
                                      std::vector<std::string>& errors);

// The pose of a track at time t (clamped to its keys).
AnimKey sampleTrack(const AnimTrack& track, float t);

}  // namespace eg
