// Scene-data fields of the sprite and line renderers.
#include "platform/render/render.h"

namespace eg {

void SpriteRenderer::describe(Fields& f) {
  f("sprite", sprite)("color", color)("flipX", flipX)("order", order)("visible", visible);
}

void LineRenderer::describe(Fields& f) {
  f("start", start)("end", end)("worldSpace", worldSpace)("width", width)("color", color)("order", order)
   ("visible", visible);
}

}  // namespace eg
