#pragma once
// Fixes to SVG text before SDL_image rasterises it.
#include <string>

namespace eg {

// SDL_image's rasteriser draws a gradient whose coordinates are bare fractions of the shape
// (x2="1", r="0.5": the SVG default, objectBoundingBox units) as one flat colour, its last stop.
// Percentages it reads right, so bare numbers in gradients that are not in user space become
// percentages ("1" -> "100%").
std::string withGradientPercentages(std::string svg);

}  // namespace eg
