/*
 * On the first frame, moves the marker to the x of its control button, keeping its own y and
 * setting z to 0. A name outside the table or a button that is not found leaves it in place.
 */
#include "menus/faq_position.h"

#include <string_view>

namespace eg {

const char* FAQPosition::buttonFor(const std::string& markerName) {
  struct Pair { std::string_view marker; const char* button; };
  static constexpr Pair kPairs[] = {
      {"Left", "Left Button"}, {"Right", "Right Button"}, {"Up", "Up Button"},
      {"Fire", "Fire Button"}, {"FireUp", "Fire Up Button"},
      {"UpSpace", "Up Button Space"}, {"DownSpace", "Down Button Space"},
  };
  for (auto& p : kPairs)
    if (p.marker == markerName) return p.button;
  return nullptr;
}

void FAQPosition::onFirstFrame() {
  const char* name = buttonFor(object().name());
  if (!name) return;
  GameObject* button = scene().find(name);
  if (!button) return;
  object().setPosition(Vec3(button->position().x, object().position().y, 0));
}

}  // namespace eg
