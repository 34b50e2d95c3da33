// A large SVG rasterised in bands on several threads, joined, against the same SVG rasterised
// whole, with edges, gradients and strokes that cross the bands' borders: every flat area within
// a shade per channel; edges may differ (the whole rasterisation's fixed-point steps down a long
// slanted edge add up to most of a pixel over a tall picture), and the bands' edges are nearer a
// picture made of one-pixel bands than the whole one's are. Roots that cannot be cut at the same
// scale are left to the whole rasterisation; the same text gives the same bands on one thread as
// on four.
#include <gtest/gtest.h>
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/render/svg_bands.h"
#include "platform/render/svg_text.h"

namespace eg::test {
namespace {

std::string svg(const std::string& root) {
  return root + R"svg(
  <defs>
    <linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#0b1630"/><stop offset="1" stop-color="#2b4a78"/></linearGradient>
    <radialGradient id="moon" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#fff8d8" stop-opacity="0.55"/><stop offset="1" stop-color="#fff8d8" stop-opacity="0"/></radialGradient>
  </defs>
  <rect x="-100" y="-100" width="3000" height="3000" fill="url(#sky)"/>
  <circle cx="300" cy="180" r="120" fill="url(#moon)"/>
  <circle cx="123.4" cy="90.3" r="37.7" fill="#ffffff" fill-opacity="0.7"/>
  <path d="M10 350 L 630 10 L 400 300 Z" fill="#a03020" stroke="#ffee88" stroke-width="7.5" stroke-linejoin="round"/>
  <rect x="20.5" y="51.3" width="600" height="2.6" fill="#00ff80" fill-opacity="0.4"/>
  <polyline points="0,0 640,360" stroke="#ffffff" stroke-width="1.3" fill="none"/>
</svg>)svg";
}

// Two pixels apart, colours weighed by their cover: under a clear pixel any colour is the same
// picture.
int apart(uint32_t p, uint32_t q) {
  const int pa = int(p >> 24), qa = int(q >> 24);
  int d = std::abs(pa - qa);
  for (int sh = 0; sh < 24; sh += 8) d = std::max(d, std::abs(int((p >> sh) & 255) * pa - int((q >> sh) & 255) * qa) / 255);
  return d;
}

struct Apart {
  int most = 0;
  long pixels = 0;    // more than a shade apart
  long inside = 0;    // of those, inside a flat area of the whole picture (no edge within a pixel)
  std::string first;
};

Apart compare(SDL_Surface* whole, SDL_Surface* banded) {
  Apart r;
  auto at = [](SDL_Surface* s, int x, int y) {
    x = std::clamp(x, 0, s->w - 1);
    y = std::clamp(y, 0, s->h - 1);
    return static_cast<const uint32_t*>(s->pixels)[size_t(y) * size_t(s->pitch / 4) + size_t(x)];
  };
  for (int y = 0; y < whole->h; ++y)
    for (int x = 0; x < whole->w; ++x) {
      const uint32_t p = at(whole, x, y), q = at(banded, x, y);
      const int d = apart(p, q);
      r.most = std::max(r.most, d);
      if (d <= 1) continue;
      if (r.pixels++ == 0) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "at %d,%d: %08x vs %08x", x, y, p, q);
        r.first = buf;
      }
      bool flat = true;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) flat = flat && apart(p, at(whole, x + dx, y + dy)) <= 1;
      r.inside += flat;
    }
  return r;
}

long distance(SDL_Surface* a, SDL_Surface* b) {
  long sum = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x)
      sum += apart(static_cast<const uint32_t*>(a->pixels)[size_t(y) * size_t(a->pitch / 4) + size_t(x)],
                   static_cast<const uint32_t*>(b->pixels)[size_t(y) * size_t(b->pitch / 4) + size_t(x)]);
  return sum;
}

TEST(SvgBands, BandsJoinedKeepTheWholePicturesFlatAreasAndTruerEdges) {
  struct Case { const char* root; int w, h; };
  const Case cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="640" height="360" viewBox="0 0 640 360">)", 640, 360},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-40 25 640 360" width="320px" height="180px">)", 640, 360},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width='640' height='360'>)", 960, 540},
  };
  for (const Case& c : cases) {
    const std::string text = withGradientPercentages(svg(c.root));   // as the renderer passes it
    SDL_Surface* whole = rasteriseSvgWhole(text, c.w, c.h);
    SDL_Surface* fine = rasteriseSvgInBands(text, c.w, c.h, c.h, 4);   // one row a band: no steps add up
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(fine, nullptr) << c.root;
    const long wholeOff = distance(whole, fine);
    for (int bands : {2, 4, 7}) {
      SDL_Surface* banded = rasteriseSvgInBands(text, c.w, c.h, bands, 4);
      ASSERT_NE(banded, nullptr) << c.root << " in " << bands;
      ASSERT_EQ(banded->w, c.w);
      ASSERT_EQ(banded->h, c.h);
      ASSERT_EQ(banded->format->format, whole->format->format);
      const Apart a = compare(whole, banded);
      EXPECT_EQ(a.inside, 0) << c.root << " in " << bands << ": " << a.pixels << " pixels apart, first " << a.first;
      EXPECT_LT(distance(banded, fine), wholeOff) << c.root << " in " << bands;
      SDL_Surface* alone = rasteriseSvgInBands(text, c.w, c.h, bands, 1);
      ASSERT_NE(alone, nullptr);
      EXPECT_EQ(distance(alone, banded), 0) << "one thread makes the same picture";
      SDL_FreeSurface(alone);
      SDL_FreeSurface(banded);
    }
    SDL_FreeSurface(fine);
    SDL_FreeSurface(whole);
  }
}

TEST(SvgBands, RootsThatCannotBeCutAtOneScaleAreLeftWhole) {
  const char* roots[] = {
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="100%" height="100%" viewBox="0 0 640 360">)",        // no plain size
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="640" height="360" viewBox="0 0 640 720">)",          // another aspect
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="640" height="360" preserveAspectRatio="none">)",     // stretched
      R"(<svg xmlns="http://www.w3.org/2000/svg" height="360" viewBox="0 0 640 360">)",                    // no width
  };
  for (const char* root : roots) EXPECT_EQ(rasteriseSvgInBands(svg(root), 640, 360, 4, 4), nullptr) << root;
  const char* fine = R"(<svg xmlns="http://www.w3.org/2000/svg" width="640" height="360">)";
  EXPECT_EQ(rasteriseSvgInBands(svg(fine), 640, 720, 4, 4), nullptr) << "asked at another aspect: stretched whole";
}

}  // namespace
}  // namespace eg::test
