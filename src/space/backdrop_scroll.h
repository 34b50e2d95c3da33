#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

// One tile of a backdrop layer that scrolls right and comes round again: tiles laid side by side
// make an endless layer, and layers at different speeds give the deep sky its depth.
class BackdropScroll : public Behaviour {
 public:
  float speed = 1;     // units per second, to the right
  float wrapAt = 20;   // x at which the tile goes back
  float span = 40;     // how far it goes back: the width of all the layer's tiles together

  void describe(Fields& f) override;
  void everyFrame() override;
};

}  // namespace eg
