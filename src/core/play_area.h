#pragma once
// The edges past which things leave the play area and are removed.
#include "platform/base/math.h"

namespace eg::play_area {

inline constexpr float kTop = 7;       // above: flown away
inline constexpr float kBottom = -8;   // below: fallen out
inline constexpr float kSide = 12;     // beyond |x|: gone off the street

inline bool aboveTop(Vec3 p) { return p.y > kTop; }
inline bool belowBottom(Vec3 p) { return p.y < kBottom; }
inline bool beyondSides(Vec3 p) { return p.x > kSide || p.x < -kSide; }

}  // namespace eg::play_area
