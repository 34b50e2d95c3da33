// Drawing of the rewarded "video". Text textures are made only when their text changes.
#include "platform/ads/overlay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/font.h"

namespace eg {

namespace {

// Layout in screen fractions (x right, y down from the top-left).
constexpr SDL_FRect kSkip{0.80f, 0.04f, 0.17f, 0.09f};
constexpr float kVideoWidth = 0.72f;   // of the screen width, 16:9

bool inside(const SDL_FRect& r, float x, float y) { return x >= r.x && x <= r.x + r.w && y >= r.y && y <= r.y + r.h; }

// Colours are packed as 0xRRGGBBAA, and the cast to Uint8 keeps the lowest byte after each shift:
// 0xf4d03fFF shifted by 16 is 0xf4d0, cut to 0xd0 for green.
void color(SDL_Renderer* r, unsigned rgba) {
  SDL_SetRenderDrawColor(r, Uint8(rgba >> 24), Uint8(rgba >> 16), Uint8(rgba >> 8), Uint8(rgba));
}

void fillRect(SDL_Renderer* r, int x, int y, int w, int h, unsigned rgba) {
  color(r, rgba);
  SDL_Rect rect{x, y, w, h};
  SDL_RenderFillRect(r, &rect);
}

// Draws one horizontal line per pixel row, its half-width found by Pythagoras: with radius 5, the
// row at dy = 3 gets sqrt(25 - 9) = 4 and runs from cx - 4 to cx + 4.
void fillCircle(SDL_Renderer* r, int cx, int cy, int radius, unsigned rgba) {
  color(r, rgba);
  for (int dy = -radius; dy <= radius; ++dy) {
    int dx = int(std::sqrt(float(radius * radius - dy * dy)));
    SDL_RenderDrawLine(r, cx - dx, cy + dy, cx + dx, cy + dy);
  }
}

void fillTriangle(SDL_Renderer* r, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, unsigned rgba) {
  const SDL_Color col{Uint8(rgba >> 24), Uint8(rgba >> 16), Uint8(rgba >> 8), Uint8(rgba)};
  const SDL_Vertex v[3] = {{a, col, {0, 0}}, {b, col, {0, 0}}, {c, col, {0, 0}}};
  SDL_RenderGeometry(r, nullptr, v, 3, nullptr, 0);
}

// Fits a 16:9 rectangle to the screen, limited by width first and then by 70% of the height. For
// 1920x1080 the width gives 1382x777, which is taller than 756, so the result is 1344x756 at (288,
// 172).
SDL_Rect videoRect(int width, int height) {
  int w = int(float(width) * kVideoWidth);
  int h = w * 9 / 16;
  if (h > int(float(height) * 0.7f)) { h = int(float(height) * 0.7f); w = h * 16 / 9; }
  return {(width - w) / 2, int(float(height) * 0.16f), w, h};
}

}  // namespace

AdOverlay::~AdOverlay() { release(); }

// Resetting the labels also clears their cached text, and the null owner_ makes the next draw()
// adopt its renderer afresh. A second call finds no textures and does nothing. It must run while
// the renderer still exists.
void AdOverlay::release() {
  for (Label* l : {&testLabel_, &countdown_, &skip_, &title_}) {
    if (l->texture) SDL_DestroyTexture(l->texture);
    *l = Label{};
  }
  owner_ = nullptr;
}

AdOverlay::Hit AdOverlay::hitTest(float fx, float fy) {
  if (inside(kSkip, fx, fy)) return Hit::Skip;
  // Works out at 0.72 and is capped to 0.7 below, so the video answers from 0.14 to 0.86 across
  // and from 0.16 to 0.86 down, whatever the window's shape.
  const float h = kVideoWidth * 9 / 16 * (16.0f / 9.0f);   // fraction of height at 16:9
  const SDL_FRect video{(1 - kVideoWidth) / 2, 0.16f, kVideoWidth, std::min(h, 0.7f)};
  return inside(video, fx, fy) ? Hit::Video : Hit::None;
}

void AdOverlay::drawLabel(Label& l, const std::string& text, int pixelSize, int cx, int cy, unsigned rgba) {
  // The colour isn't part of this test, as it is applied by modulation below and needs no new
  // texture. A label whose raster failed has no texture, so it is tried again on the next draw.
  if (l.text != text || l.pixelSize != pixelSize || !l.texture) {
    if (l.texture) SDL_DestroyTexture(l.texture);
    l = Label{text, pixelSize, nullptr, 0, 0};
    TextRaster raster = rasteriseText(text, true, pixelSize, 0, TextAlignment::Center, 0);
    if (raster.fill) {
      l.texture = SDL_CreateTextureFromSurface(owner_, raster.fill);
      l.w = raster.fill->w;
      l.h = raster.fill->h;
    }
  }
  if (!l.texture) return;
  SDL_SetTextureColorMod(l.texture, Uint8(rgba >> 24), Uint8(rgba >> 16), Uint8(rgba >> 8));
  SDL_SetTextureAlphaMod(l.texture, Uint8(rgba));
  // The point (cx, cy) is the centre of the label.
  SDL_Rect dst{cx - l.w / 2, cy - l.h / 2, l.w, l.h};
  SDL_RenderCopy(owner_, l.texture, nullptr, &dst);
}

// A small looping scene: dusk sky, a city skyline, a hero ship chasing a wobbling saucer, coins.
void AdOverlay::drawVideo(int x, int y, int w, int h, float t) {
  SDL_Renderer* r = owner_;
  constexpr int kBands = 16;
  for (int i = 0; i < kBands; ++i) {
    // Dividing by kBands - 1 makes k run from exactly 0 to exactly 1, so the last band gets the
    // full end colour (29, 53, 87).
    const float k = float(i) / (kBands - 1);
    const unsigned cr = unsigned(11 + (29 - 11) * k), cg = unsigned(22 + (53 - 22) * k), cb = unsigned(48 + (87 - 48) * k);
    // The extra pixel covers the gaps that integer division leaves: at h = 756 a band is 47 high,
    // yet band 3 starts at 141 and band 4 at 189, 48 lower.
    fillRect(r, x, y + h * i / kBands, w, h / kBands + 1, (cr << 24) | (cg << 16) | (cb << 8) | 0xFF);
  }
  SDL_Rect clip{x, y, w, h};
  // Buildings are placed beyond both sides of the picture, and the clip cuts them off at its
  // edges.
  SDL_RenderSetClipRect(r, &clip);
  // Skyline scrolling left.
  const int ground = y + h * 4 / 5;
  const float scroll = std::fmod(t * float(w) * 0.08f, float(w) / 4);
  for (int i = -1; i < 9; ++i) {
    // For i = -1 the remainder is negative (-37 % 5 = -2), which makes that building lower than h
    // / 6; at h = 756 it is 126 - 75 = 51 high.
    const int bw = w / 8, bh = h / 6 + (i * 37 % 5) * h / 20;
    const int bx = x + i * bw - int(scroll);
    fillRect(r, bx + 2, ground - bh, bw - 4, bh, 0x2a2f5aFF);
    fillRect(r, bx + bw / 3, ground - bh + h / 30, bw / 6, h / 40, 0xf2c14eFF);
  }
  fillRect(r, x, ground, w, y + h - ground, 0x141a33FF);
  // Saucer wobbling along a sine path.
  const float sx = float(x) + float(w) * (0.65f + 0.15f * std::sin(t * 1.3f));
  const float sy = float(y) + float(h) * (0.3f + 0.08f * std::sin(t * 3.1f));
  fillCircle(r, int(sx), int(sy) - h / 40, h / 22, 0x7bd389FF);
  fillRect(r, int(sx) - h / 9, int(sy), 2 * h / 9, h / 28, 0x8e44adFF);
  // The hero's ship, nose to the right, bobbing.
  const float px = float(x) + float(w) * 0.2f, py = float(y) + float(h) * (0.45f + 0.05f * std::sin(t * 2.0f));
  fillTriangle(r, {px - float(h) / 10, py - float(h) / 22}, {px + float(h) / 8, py}, {px - float(h) / 10, py + float(h) / 22}, 0xf39c12FF);
  // Shots flying from ship to saucer.
  for (int i = 0; i < 3; ++i) {
    // Each shot goes from 0 at the ship to 1 at the saucer in two thirds of a second, then starts
    // again. The three are a third of the way apart.
    const float k = std::fmod(t * 1.5f + float(i) / 3, 1.0f);
    const float bx = px + (sx - px) * k, by = py + (sy - py) * k;
    fillRect(r, int(bx), int(by), h / 30, h / 100 + 2, 0xffe066FF);
  }
  // Coins bouncing on the street.
  for (int i = 0; i < 4; ++i) {
    // The absolute value of the sine below turns the wave into bounces, and the offset per coin
    // keeps them out of step.
    const float phase = t * 4 + float(i) * 1.7f;
    const int cx = x + w * (2 * i + 1) / 8;
    const int cy = ground - int(std::fabs(std::sin(phase)) * float(h) / 6) - h / 30;
    fillCircle(r, cx, cy, h / 32, 0xf4d03fFF);
  }
  // The labels and the skip button lie outside the video area and would be cut away if the clip
  // stayed set.
  SDL_RenderSetClipRect(r, nullptr);
}

void AdOverlay::draw(SDL_Renderer* r, int width, int height, const AdOverlayState& s) {
  if (!r || width <= 0 || height <= 0) return;
  // Textures can be used only with the renderer that made them, so a change of renderer drops them
  // all and the labels are built again.
  if (owner_ != r) { release(); owner_ = r; }
  // The backdrop and the skip button have alpha below 0xFF and need blending to let what is behind
  // them show through.
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  fillRect(r, 0, 0, width, height, 0x060812F0);

  const SDL_Rect v = videoRect(width, height);
  drawVideo(v.x, v.y, v.w, v.h, s.elapsed);
  // Progress of the video along its bottom edge.
  const float k = s.duration > 0 ? std::clamp(s.elapsed / s.duration, 0.0f, 1.0f) : 1;
  fillRect(r, v.x, v.y + v.h, v.w, std::max(3, height / 120), 0x333a55FF);
  fillRect(r, v.x, v.y + v.h, int(float(v.w) * k), std::max(3, height / 120), 0xf4d03fFF);

  const int text = std::max(8, height / 22);
  drawLabel(title_, "EARTHGUARD  -  REWARDED VIDEO", text * 4 / 5, width / 2, v.y / 2 + height / 40, 0xd0d8f0FF);
  // Rounded up, so 4.2 s into a 5 s video still shows 1, and 0 appears only once the time is used
  // up.
  const int left = int(std::ceil(std::max(0.0f, s.duration - s.elapsed)));
  drawLabel(countdown_, "Reward in " + std::to_string(left) + " s", text, width / 2,
            v.y + v.h + height / 14, 0xffffffFF);
  if (s.testMode) {
    fillRect(r, width / 50, height / 25, width / 7, height / 14, 0xc0392bFF);
    drawLabel(testLabel_, "TEST AD", text, width / 50 + width / 14, height / 25 + height / 28, 0xffffffFF);
  }
  const SDL_Rect skip{int(kSkip.x * float(width)), int(kSkip.y * float(height)), int(kSkip.w * float(width)),
                      int(kSkip.h * float(height))};
  fillRect(r, skip.x, skip.y, skip.w, skip.h, 0xffffff30);
  color(r, 0xffffffC0);
  SDL_RenderDrawRect(r, &skip);
  drawLabel(skip_, "SKIP  >>", text, skip.x + skip.w / 2, skip.y + skip.h / 2, 0xffffffFF);
}

}  // namespace eg
