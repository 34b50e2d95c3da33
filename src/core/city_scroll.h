#pragma once
// Whether the whole city of a scene scrolls right (the flight over level 8). What belongs to the
// city but not to its traffic, the chimneys' smoke, waits while it does. The flying traffic's
// spawner answers; a scene without one has no scrolling city.
#include "platform/scene/behaviour.h"

namespace eg {

class CityScroll : public Behaviour {
 public:
  virtual bool cityScrolls() const = 0;
};

// The scene's first, active or not; null when it has none. A linear search: call it on creation
// or first frame and keep the result in a Handle.
CityScroll* findCityScroll(Scene& scene);

}  // namespace eg
