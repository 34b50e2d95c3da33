#pragma once
// A picture turned by whole degrees about its centre as SDL's software turn walks it: each pixel
// of the turned box looks back into the picture in 16.16 fixed point and is interpolated from its
// four neighbours (along the rows first, each row's result cut to a byte). Both the turned copies
// and the turns drawn straight onto the target walk this, so their pixels are the same.
#include <cstdint>

#include "platform/render/software/blend_runs.h"

namespace eg::turn {

struct Walk {
  int w = 0, h = 0;                       // the picture
  bool mirrorX = false, mirrorY = false;  // mirrored before it is turned
  int left = 0, top = 0, boxW = 0, boxH = 0;   // the turned box, from the picture's corner
  int stepX = 0, stepY = 0;               // where the look moves along a box row, 16.16
  double cx = 0, cy = 0;                  // the picture's centre
  int icos = 0, isin = 0, icx = 0, icy = 0;

  // flip: SDL_RendererFlip bits.
  static Walk of(int w, int h, int degrees, int flip);
  // Where the first pixel of box row y looks, 16.16.
  void rowStart(int y, int& fx, int& fy) const;
  // Narrows the box columns [from, to) of a row whose first pixel looks at (fx, fy) to those SDL
  // fills: the pixels whose four neighbours all lie inside the picture (empty: to <= from).
  void inside(int fx, int fy, int& from, int& to) const;
};

// n turned pixels from (fx, fy) on, every one of them inside (see Walk::inside), into out; src's
// rows are stride pixels apart. Every width gives the plain arithmetic's pixels.
void row(const uint32_t* src, int stride, const Walk& walk, int fx, int fy, int n, uint32_t* out,
         blend::Width width = blend::widest());

}  // namespace eg::turn
