#pragma once
// A large SVG rasterised as horizontal bands on several threads: each band is the same SVG with
// its root's viewBox and height narrowed to the band's rows, at the whole picture's scale, so a
// full-screen backdrop no longer sets the floor of a load on one thread. Flat areas come out as
// in the whole rasterisation; long slanted edges sit a little truer (the rasteriser steps each
// edge down the picture in fixed point, and its rounding adds up over a tall picture, less over
// a band). The number of bands follows the picture's height alone, so every machine, however
// many threads it has, makes the same picture.
#include <string>

struct SDL_Surface;

namespace eg {

// Pictures with fewer pixels are rasterised whole: the bands' parsing costs more than it gains.
inline constexpr long kBandedPixels = 1l << 20;
inline constexpr int kBandRows = 128;   // rows of a band, at most
inline int bandsFor(int h) { return (h + kBandRows - 1) / kBandRows; }

// The SVG text (gradients fixed already) at w x h as `bands` bands on up to `threads` threads,
// ARGB8888; null when its root cannot be cut (no plain width and height, a viewBox of another
// scale or aspect than w x h) or a band failed: the caller rasterises it whole.
SDL_Surface* rasteriseSvgInBands(const std::string& svgText, int w, int h, int bands, unsigned threads);

// The same text rasterised whole at w x h, ARGB8888 (the picture may be stretched to w x h).
SDL_Surface* rasteriseSvgWhole(const std::string& svgText, int w, int h);

}  // namespace eg
