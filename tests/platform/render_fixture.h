#pragma once
// Helpers for tests that draw a frame offscreen and look at its pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/services/loop.h"
#include "platform/render/render.h"
#include "platform/scene/scene.h"
#include "support/temp_dir.h"

namespace eg::test {

// A fresh folder that stays until the test program ends: the configs that name it are passed
// around by value, so nothing here could own it for less.
inline std::filesystem::path tempDir(const std::string& name) {
  static std::deque<TempDir> kept;
  return kept.emplace_back(name).path();
}

inline GameConfig renderConfig(int w, int h, const std::string& name) {
  GameConfig cfg;
  cfg.render = true;
  cfg.width = w;
  cfg.height = h;
  cfg.dataDir = tempDir(name);
  return cfg;
}

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool near(Rgb o, int tol = 4) const {
    return std::abs(r - o.r) <= tol && std::abs(g - o.g) <= tol && std::abs(b - o.b) <= tol;
  }
};
inline std::ostream& operator<<(std::ostream& os, Rgb c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The frame as the renderer draws it, with its shortcuts or without (drawn again that way, and the
// shortcuts put back).
inline std::vector<uint32_t> framePixels(Game& game, bool shortcuts = true) {
  Renderer& r = *game.renderer();
  r.setShortcuts(shortcuts);
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  EXPECT_TRUE(r.readPixels(px, w, h));
  r.setShortcuts(true);
  return px;
}

// The largest difference of a colour channel between two pictures (255: not the same size). The
// compositor blends as SDL's tinted blit does, which may land a shade or two from SDL's untinted one;
// the target's alpha is not shown and is left out.
inline int largestShade(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size() || a.empty()) return 255;
  int most = 0;
  for (size_t i = 0; i < a.size(); ++i)
    for (int s = 0; s < 24; s += 8) most = std::max(most, std::abs(int((a[i] >> s) & 255) - int((b[i] >> s) & 255)));
  return most;
}

// The last rendered frame.
class Pixels {
 public:
  explicit Pixels(Game& g) : game_(g) { EXPECT_TRUE(g.renderer() && g.renderer()->readPixels(px_, w_, h_)); }
  int width() const { return w_; }
  int height() const { return h_; }
  Rgb at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {-1, -1, -1};
    uint32_t p = px_[size_t(y) * size_t(w_) + size_t(x)];
    return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
  }
  // The pixel where the main camera puts a world point.
  Rgb atWorld(Vec2 w) const {
    Vec3 s = game_.scene().mainCamera()->worldToScreen(Vec3(w, 0));
    return at(int(s.x), int(s.y));
  }

 private:
  Game& game_;
  std::vector<uint32_t> px_;
  int w_ = 0, h_ = 0;
};

inline Rgb background(Game& g) {
  const Color c = g.scene().mainCamera()->background;
  auto b = [](float v) { return int(v * 255 + 0.5f); };
  return {b(c.r), b(c.g), b(c.b)};
}

}  // namespace eg::test
