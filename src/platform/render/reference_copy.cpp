// The profile's yardstick: one opaque, unscaled full-screen texture copy on the game's own target.
#include <vector>

#include "platform/services/frame_profile.h"
#include "platform/render/renderer_impl.h"
#include "platform/render/software/compositor.h"

namespace eg {

double Renderer::referenceCopyMs() {
  Impl& m = *impl_;
  if (!m.sdl) return 0;
  SDL_Texture* t = SDL_CreateTexture(m.sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, m.width, m.height);
  if (!t) return 0;
  std::vector<uint32_t> px(size_t(m.width) * size_t(m.height), 0xff336699u);
  SDL_UpdateTexture(t, nullptr, px.data(), m.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_RenderSetClipRect(m.sdl, nullptr);
  constexpr int kWarm = 3, kRuns = 30;
  double spent = 0;
  for (int i = 0; i < kWarm + kRuns; ++i) {
    const double t0 = FrameProfile::threadSeconds();
    SDL_RenderCopy(m.sdl, t, nullptr, nullptr);
    SDL_RenderFlush(m.sdl);
    if (i >= kWarm) spent += FrameProfile::threadSeconds() - t0;
  }
  SDL_DestroyTexture(t);
  m.stale = m.target != nullptr;   // the picture is the yardstick's now: a later look draws again
  if (m.compositor) m.compositor->targetChanged();
  return 1000.0 * spent / kRuns;
}

}  // namespace eg
