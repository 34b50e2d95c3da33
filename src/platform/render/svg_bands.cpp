/*
 * Rasterises an SVG by giving each horizontal band its own copy of the text with a narrowed root
 * tag, then copying the band's pixels into its rows of one output surface. The root's geometry is
 * read and checked first, since the cut works only when one scale fits both axes. The bands share
 * the source text and root read-only, write to separate rows of the output, and report trouble
 * through one atomic flag. Any failure discards the whole output and returns null.
 */
#include "platform/render/svg_bands.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <regex>

#include "platform/base/parallel.h"

namespace eg {

namespace {

// Geometry of the root tag. Without a viewBox, the view takes the root's width and height at
// origin 0, 0.
struct Root {
  size_t begin = 0, end = 0;   // the root tag's text, "<svg" to its ">"
  double width = 0, height = 0;
  double vx = 0, vy = 0, vw = 0, vh = 0;
};

// The whitespace required before the name keeps "width" from matching inside "stroke-width". Group
// 2 holds a double-quoted value, group 3 a single-quoted one. The name goes into the pattern
// unescaped, so it must be a plain word.
std::optional<std::string> attribute(const std::string& tag, const char* name) {
  const std::regex re(std::string("\\s") + name + "\\s*=\\s*(\"([^\"]*)\"|'([^']*)')");
  std::smatch m;
  if (!std::regex_search(tag, m, re)) return std::nullopt;
  return m[2].matched ? m[2].str() : m[3].str();
}

// A length in plain numbers or pixels; 0 for anything else (percentages, other units).
double plainLength(const std::string& v) {
  // "100" and "100px" give 100; "50%", "10cm", "-3" and "" give 0, which rootOf takes as a root
  // that can't be cut.
  char* end = nullptr;
  const double d = std::strtod(v.c_str(), &end);
  if (end == v.c_str()) return 0;
  const std::string rest(end);
  return (rest.empty() || rest == "px") && d > 0 ? d : 0;
}

std::optional<Root> rootOf(const std::string& text) {
  Root r;
  r.begin = text.find("<svg");
  if (r.begin == std::string::npos) return std::nullopt;
  r.end = text.find('>', r.begin);
  if (r.end == std::string::npos) return std::nullopt;
  const std::string tag = text.substr(r.begin, r.end - r.begin);
  const auto w = attribute(tag, "width"), h = attribute(tag, "height");
  if (!w || !h || attribute(tag, "preserveAspectRatio")) return std::nullopt;
  r.width = plainLength(*w);
  r.height = plainLength(*h);
  if (r.width <= 0 || r.height <= 0) return std::nullopt;
  if (const auto vb = attribute(tag, "viewBox")) {
    std::string nums = *vb;
    // A viewBox may separate its numbers with commas or spaces; sscanf's format accepts only the
    // spaces.
    for (char& c : nums) if (c == ',') c = ' ';
    if (std::sscanf(nums.c_str(), "%lf %lf %lf %lf", &r.vx, &r.vy, &r.vw, &r.vh) != 4 || r.vw <= 0 || r.vh <= 0)
      return std::nullopt;
  } else {
    r.vw = r.width;
    r.vh = r.height;
  }
  return r;
}

// The text with the root's size and viewBox replaced.
std::string withRoot(const std::string& text, const Root& r, double height, double vy, double vh) {
  // The old attributes are removed before the new ones go in, because XML forbids repeating an
  // attribute in a tag. Other attributes, such as namespaces, stay. %.17g keeps each double exact,
  // so neighbouring bands meet at the same coordinate.
  std::string tag = text.substr(r.begin, r.end - r.begin);
  static const std::regex sized("\\s(width|height|viewBox)\\s*=\\s*(\"[^\"]*\"|'[^']*')");
  tag = std::regex_replace(tag, sized, "");
  char own[256];
  std::snprintf(own, sizeof own, " width=\"%.17g\" height=\"%.17g\" viewBox=\"%.17g %.17g %.17g %.17g\"", r.width, height,
                r.vx, vy, r.vw, vh);
  tag.insert(4, own);   // after "<svg"
  return text.substr(0, r.begin) + tag + text.substr(r.end);
}

}  // namespace

SDL_Surface* rasteriseSvgInBands(const std::string& svgText, int w, int h, int bands, unsigned threads) {
  // With h >= bands, each band has at least one row.
  if (bands < 2 || w <= 0 || h < bands) return nullptr;
  const auto root = rootOf(svgText);
  if (!root) return nullptr;
  // One scale for the picture, its viewBox and the rows asked for: anything else is stretched,
  // which the whole rasterisation does.
  const double scale = double(w) / root->width;      // pixels per root unit
  const double units = root->width / root->vw;       // root units per viewBox unit
  // A root of 200 x 100 with viewBox "0 0 100 50" at 400 x 200 passes: scale is 2, units is 2 on
  // both axes, and 100 * 2 is exactly 200. Asking for 201 rows is refused.
  if (std::abs(root->height / root->vh - units) > 1e-9 * units || std::lround(root->height * scale) != h ||
      std::abs(root->height * scale - h) > 1e-6)
    return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  std::atomic<bool> failed{false};
  auto rasteriseBand = [&](size_t b) {
    // Each band ends where the next begins, so no row is missed or written twice: 10 rows in 3
    // bands split at 0, 3, 6, 10. The product is 64-bit to avoid overflow.
    const int y0 = int(int64_t(h) * int64_t(b) / bands), y1 = int(int64_t(h) * int64_t(b + 1) / bands);
    const double perView = scale * units;   // pixels per viewBox unit
    // In the 400 x 200 example cut in two, perView is 4, so the second band (rows 100 to 200) gets
    // height 50, vy 25 and vh 25.
    const std::string text = withRoot(svgText, *root, (y1 - y0) / scale, root->vy + y0 / perView, (y1 - y0) / perView);
    // The stream reads `text` in place, so the string must live until loading is done. The loader
    // doesn't close the stream, so it is closed here.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
    SDL_Surface* band = rw ? IMG_LoadSizedSVG_RW(rw, w, y1 - y0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!band || band->w != w || band->h < y1 - y0 || band->format->format != SDL_PIXELFORMAT_ABGR8888) {
      failed = true;
    } else {
      for (int y = y0; y < y1; ++y) {
        const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(band->pixels) + size_t(y - y0) * size_t(band->pitch));
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + size_t(y) * size_t(out->pitch));
        for (int x = 0; x < w; ++x) {
          const uint32_t p = from[x];
          // Swaps red and blue and leaves alpha and green in place, turning ABGR into ARGB:
          // 0xff112233 becomes 0xff332211.
          to[x] = (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
        }
      }
    }
    if (band) SDL_FreeSurface(band);
  };
  // Exceptions are caught inside the job, so a failed band sets the flag and doesn't throw out of
  // a worker.
  forEachIndex(size_t(bands), threads, [&](size_t b) {
    try {
      rasteriseBand(b);
    } catch (const std::exception&) {
      failed = true;   // out of memory: rasterised whole instead, or reported
    }
  }, SDL_TLSCleanup);   // SDL keeps an error text for each thread that set one
  // One failed band spoils the whole picture, so the partly filled surface is freed here and never
  // returned.
  if (failed) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  return out;
}

}  // namespace eg
