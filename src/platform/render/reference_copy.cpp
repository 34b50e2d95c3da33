// The profile's yardstick: one opaque, unscaled full-screen texture copy on the game's own target.
#include <vector>

#include "platform/services/frame_profile.h"
#include "platform/render/renderer_impl.h"
#include "platform/render/software/compositor.h"

namespace eg {

FrameProfile::Yardstick Renderer::referenceCopy() {
  Impl& m = *impl_;
  FrameProfile::Yardstick y;
  if (!m.sdl) return y;
  SDL_Texture* t = SDL_CreateTexture(m.sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, m.width, m.height);
  if (!t) return y;
  std::vector<uint32_t> px(size_t(m.width) * size_t(m.height), 0xff336699u);
  SDL_UpdateTexture(t, nullptr, px.data(), m.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_RenderSetClipRect(m.sdl, nullptr);
  constexpr int kWarm = 3, kRuns = 30;
  // Each copy is waited for by reading a pixel of the target back: an accelerated renderer only
  // queues the copy, and its driver (or its threads drawing on the CPU) does the work later.
  const SDL_Rect onePixel{m.width / 2, m.height / 2, 1, 1};
  uint32_t pixel = 0;
  y.waited = true;
  double thread = 0, process = 0, wall = 0;
  for (int i = 0; i < kWarm + kRuns; ++i) {
    const double t0 = FrameProfile::threadSeconds(), p0 = FrameProfile::processSeconds(), w0 = FrameProfile::steadySeconds();
    SDL_RenderCopy(m.sdl, t, nullptr, nullptr);
    SDL_RenderFlush(m.sdl);
    y.waited &= SDL_RenderReadPixels(m.sdl, &onePixel, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) == 0;
    if (i < kWarm) continue;
    thread += FrameProfile::threadSeconds() - t0;
    process += FrameProfile::processSeconds() - p0;
    wall += FrameProfile::steadySeconds() - w0;
  }
  SDL_DestroyTexture(t);
  m.stale = m.target != nullptr;   // the picture is the yardstick's now: a later look draws again
  if (m.compositor) m.compositor->targetChanged();
  y.threadMs = 1000.0 * thread / kRuns;
  y.processMs = 1000.0 * process / kRuns;
  y.wallMs = 1000.0 * wall / kRuns;
  return y;
}

}  // namespace eg
