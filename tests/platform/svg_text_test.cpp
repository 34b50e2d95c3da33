// Gradients given in bare fractions of their shape draw as gradients, not as their last colour.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "platform/render/svg_text.h"

namespace eg {
namespace {

// With no gradientUnits given, SVG measures x1 to y2 against the shape's bounding box, so y1=0 to
// y2=1 runs from red at the rect's top to blue at its bottom.
const char* kSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\" width=\"100\" height=\"100\">"
    "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
    "<stop offset=\"0\" stop-color=\"#ff0000\"/><stop offset=\"1\" stop-color=\"#0000ff\"/></linearGradient></defs>"
    "<rect width=\"100\" height=\"100\" fill=\"url(#g)\"/></svg>";

TEST(SvgText, BareGradientFractionsBecomePercentagesAndUserSpaceIsLeftAlone) {
  struct Case { std::string in, out; };
  // A bare fraction is multiplied by 100: 0.25 gives 25%, and .7 without its leading zero gives
  // 70%. A value already in percent stays, as do user-space gradients and the numbers of other
  // tags.
  const Case cases[] = {
      {"<linearGradient id=\"a\" x1=\"0\" y1=\"0.25\" x2=\"1\" y2=\"1\">",
       "<linearGradient id=\"a\" x1=\"0%\" y1=\"25%\" x2=\"100%\" y2=\"100%\">"},
      {"<radialGradient id=\"b\" cx=\"0.5\" cy=\"30%\" r=\".7\" fx=\"0.4\">",
       "<radialGradient id=\"b\" cx=\"50%\" cy=\"30%\" r=\"70%\" fx=\"40%\">"},
      {"<linearGradient gradientUnits=\"userSpaceOnUse\" x1=\"0\" x2=\"40\">",
       "<linearGradient gradientUnits=\"userSpaceOnUse\" x1=\"0\" x2=\"40\">"},
      {"<rect x=\"0\" width=\"1\"/><stop offset=\"0.5\"/>", "<rect x=\"0\" width=\"1\"/><stop offset=\"0.5\"/>"},
  };
  for (const Case& c : cases) EXPECT_EQ(withGradientPercentages(c.in), c.out);
}

TEST(SvgText, TheRasterShowsTheGradient) {
  std::string text = withGradientPercentages(kSvg);
  // The stream reads straight from the string's own bytes, so text has to stay alive and unchanged
  // until the stream is closed.
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 100, 100);
  SDL_RWclose(rw);
  ASSERT_NE(s, nullptr);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  auto* p = static_cast<unsigned char*>(rgba->pixels);
  // Byte 200 is column 50 at four bytes a pixel; rows are stepped by pitch, since they may be
  // padded.
  const unsigned char* top = p + 5 * rgba->pitch + 200;
  const unsigned char* bottom = p + 95 * rgba->pitch + 200;
  EXPECT_GT(top[0], 200);      // red above
  EXPECT_GT(bottom[2], 200);   // blue below
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
}

}  // namespace
}  // namespace eg
