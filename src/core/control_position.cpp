#include "core/control_position.h"

#include <string_view>

#include "platform/render/camera.h"
#include "platform/base/log.h"

namespace eg {

void ControlPosition::describe(Fields& f) { f("borderOffset", borderOffset)("intervalOffset", intervalOffset); }

void ControlPosition::onFirstFrame() {
  Camera* cam = scene().mainCamera();
  if (!cam) {
    logWarning("ControlPosition on \"" + object().name() + "\": no main camera");
    return;
  }
  left = cam->viewportToWorld({0, 0, 0}).xy();
  right = cam->viewportToWorld({1, 0, 0}).xy();
  up = -left.y;

  const std::string_view name = object().name();
  Vec3 p = object().position();
  const float b = borderOffset, i = intervalOffset;
  if (name == "Left Button" || name == "Quit Button Round") p.x = left.x + b;
  else if (name == "Right Button") p.x = left.x + b + i;
  else if (name == "Up Button") p.x = right.x - b - 2 * i;
  else if (name == "Fire Button") p.x = right.x - b - i;
  else if (name == "Fire Up Button") p.x = right.x - b;
  else if (name == "Up Button Space") p = {left.x + b / 1.3f, up / 5, p.z};
  else if (name == "Down Button Space") p = {left.x + b / 1.3f, -up * 0.5f, p.z};
  else if (name == "Fire Button Space") p.x = right.x - b;
  else if (name == "Circle Guide") p = {right.x - b, p.y - 1.8f, p.z};
  else if (name == "Quit Button Round Space") p = {right.x - b, up * 0.5f, p.z};
  else return;
  object().setPosition(p);
}

}  // namespace eg
