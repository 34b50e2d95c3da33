/*
 * Moves a tile by frame time and sends it back by span once it reaches wrapAt.
 */
#include "space/backdrop_scroll.h"

#include "platform/services/loop.h"

namespace eg {

void BackdropScroll::describe(Fields& f) { f("speed", speed)("wrapAt", wrapAt)("span", span); }

void BackdropScroll::everyFrame() {
  Vec3 p = object().position();
  p.x += speed * game().time().frameTime();
  // Subtracting keeps the overshoot, so tiles stay evenly spaced: 20.3 becomes -19.7, not -20.
  if (p.x >= wrapAt) p.x -= span;
  object().setPosition(p);
}

}  // namespace eg
