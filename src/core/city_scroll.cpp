/*
 * Walks the scene's objects in their listed order and returns the first CityScroll found.
 */
#include "core/city_scroll.h"

namespace eg {

CityScroll* findCityScroll(Scene& scene) {
  for (auto& o : scene.objects())
    if (auto* s = o->getComponent<CityScroll>()) return s;
  return nullptr;
}

}  // namespace eg
