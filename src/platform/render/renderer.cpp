// The renderer: window or offscreen target, the frame (bars, background, world, UI, ads overlay)
// and screen captures.
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/ads/ads.h"
#include "platform/services/frame_profile.h"
#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/render/png_file.h"
#include "platform/render/raster_cache.h"
#include "platform/render/renderer_impl.h"
#include "platform/render/software/compositor.h"
#include "platform/scene/scene.h"

namespace eg {

Uint8 colorByte(float c) { return Uint8(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); }

View View::of(const Camera& cam, int sw, int sh) {
  View v;
  const Rect& r = cam.viewport;
  v.x = r.x * float(sw);
  v.y = (1.0f - r.y - r.h) * float(sh);
  v.w = r.w * float(sw);
  v.h = r.h * float(sh);
  v.halfH = std::max(1e-4f, cam.orthographicSize);
  v.halfW = v.halfH * cam.aspect();
  v.ppu = v.h / (2 * v.halfH);
  Vec2 c = cam.center();
  v.cx = c.x;
  v.cy = c.y;
  // A shake moves the picture by whole pixels, so what was composed of it can move along.
  v.shakeX = -std::round(cam.shake.x * v.ppu);
  v.shakeY = std::round(cam.shake.y * v.ppu);
  // The smaller of the two fits, so a canvas narrower than 16:9 keeps its corners on screen.
  v.uiScale = std::min(v.h / 1080.0f, v.w / 1920.0f);
  return v;
}

SDL_Rect View::clip() const {
  int x0 = int(std::lround(x)), y0 = int(std::lround(y));
  return {x0, y0, int(std::lround(x + w)) - x0, int(std::lround(y + h)) - y0};
}

namespace {

// Which renderer draws into a window, by what it costs: the frame is composed on the CPU either
// way (dirty tiles, prepared copies), so on desktop Linux SDL's software renderer presents it for
// 0.5-1.2 ms of CPU a frame, while SDL's OpenGL renderer took 28-36 ms of CPU a frame on Mesa's
// llvmpipe and gains little on a real GPU. A browser's canvas and a phone's screen go through
// the GPU (WebGL, GLES): there the software path would add an upload of every frame.
// SDL_RENDER_DRIVER (software, opengl, opengles2) still picks one by name.
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
constexpr bool kSoftwareFirst = false;
#else
constexpr bool kSoftwareFirst = true;
#endif

SDL_Renderer* createWindowRenderer(SDL_Window* window) {
  // Vsync paces the frame loop: without it the loop would spin.
  constexpr Uint32 kSoftware = SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC;
  constexpr Uint32 kAccelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
  const char* forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool named = forced && *forced;
  SDL_Renderer* r = nullptr;
  if (kSoftwareFirst && !named) r = SDL_CreateRenderer(window, -1, kSoftware);
  // With SDL_RENDER_DRIVER set, SDL tries the one it names first whatever the flags.
  if (!r) r = SDL_CreateRenderer(window, -1, kAccelerated);
  if (!r) r = SDL_CreateRenderer(window, -1, kSoftware);
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  // The software renderer says it waits for vsync but presents at once where the window system
  // does not wait (X11): asked again, SDL paces its presents to the display's rate itself.
  SDL_RendererInfo info;
  if (r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) SDL_RenderSetVSync(r, 1);
  return r;
}

}  // namespace

Renderer::Renderer(Game& game, bool headless) : impl_(std::make_unique<Impl>(game, headless)) {
  Impl& m = *impl_;
  // A game with a folder of its own keeps its pictures there for the next start (a test game
  // without one keeps none). A page's data folder lives in memory and is copied whole into the
  // browser's database: there the browser's own cache keeps the files instead.
#ifndef __EMSCRIPTEN__
  if (!game.config().dataDir.empty() || !game.config().application.empty())
    m.diskCache = std::make_shared<RasterCache>(game.dataDir() / kRasterCacheFolder);
#endif
  if (headless) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);   // keeps a driver the caller chose
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) m.videoInit = true;
  else if (!headless) logError(std::string("video: ") + SDL_GetError());
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (!headless && m.videoInit) {
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = game.config().width, h = game.config().height;
    bool fullscreen = false;
    if (game.config().rememberWindow) {
      if (auto p = loadWindowPlace(game.dataDir())) {
        int bounds[8][4];
        const int n = std::min(SDL_GetNumVideoDisplays(), 8);
        for (int i = 0; i < n; ++i) {
          SDL_Rect r{};
          SDL_GetDisplayBounds(i, &r);
          bounds[i][0] = r.x; bounds[i][1] = r.y; bounds[i][2] = r.w; bounds[i][3] = r.h;
        }
        if (usableWindowPlace(*p, n, bounds)) {
          x = p->x; y = p->y; w = p->w; h = p->h;
          fullscreen = p->fullscreen;
        }
      }
    }
#ifdef __EMSCRIPTEN__
    // The page's canvas at the device's pixel density (which the page caps to the frame budget),
    // so text and sprites are sharp on a phone.
    const Uint32 density = SDL_WINDOW_ALLOW_HIGHDPI;
#else
    const Uint32 density = 0;
#endif
    m.window = SDL_CreateWindow(game.config().title.c_str(), x, y, w, h, SDL_WINDOW_RESIZABLE | density);
    if (!m.window) logError(std::string("window: ") + SDL_GetError());
    if (m.window) {
      SDL_GetWindowPosition(m.window, &m.windowPlace.x, &m.windowPlace.y);
      SDL_GetWindowSize(m.window, &m.windowPlace.w, &m.windowPlace.h);
      if (fullscreen) SDL_SetWindowFullscreen(m.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    if (m.window) {
      // A software-drawn X11 window presents through X's shared memory: SDL's default uploads the
      // frame into a texture of a hidden GL renderer, milliseconds a frame where GL is emulated.
      if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::strcmp(driver, "x11") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      m.sdl = createWindowRenderer(m.window);
      if (!m.sdl) logError(std::string("renderer: ") + SDL_GetError());
      SDL_RendererInfo info;
      if (m.sdl && SDL_GetRendererInfo(m.sdl, &info) == 0) m.software = info.flags & SDL_RENDERER_SOFTWARE;
      if (m.sdl) m.compositor = std::make_unique<Compositor>(m, m.software);
    }
    m.syncScreenSize();
  } else if (headless) {
    m.createTarget(game.screenWidth(), game.screenHeight());
  }
}

Renderer::~Renderer() {
  Impl& m = *impl_;
  for (auto& s : m.slots) if (s->sprite) s->sprite->cache = nullptr;
  m.resetCaches();
  m.destroyTarget();
  if (m.window && m.game.config().rememberWindow) {
    m.windowPlace.fullscreen = SDL_GetWindowFlags(m.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!saveWindowPlace(m.game.dataDir(), m.windowPlace)) logWarning("could not keep the window's place for the next start");
  }
  if (m.window) SDL_DestroyWindow(m.window);
  if (m.videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Renderer::Impl::createTarget(int w, int h) {
  destroyTarget();
  width = std::max(1, w);
  height = std::max(1, h);
  target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (target) sdl = SDL_CreateSoftwareRenderer(target);
  software = true;
  if (!sdl) { logError(std::string("offscreen renderer: ") + SDL_GetError()); return false; }
  compositor = std::make_unique<Compositor>(*this, software);
  return true;
}

void Renderer::Impl::destroyTarget() {
  if (!sdl) return;
  resetCaches();
  compositor.reset();
  SDL_DestroyRenderer(sdl);   // takes every texture with it
  sdl = nullptr;
  if (target) SDL_FreeSurface(target);
  target = nullptr;
}

Renderer::Impl::Impl(Game& g, bool h) : game(g), headless(h) {}
Renderer::Impl::~Impl() = default;

void Renderer::Impl::resetCaches() {
  if (compositor) compositor->releaseTurned();
  if (sdl) for (auto& [k, e] : rasters) e.destroy();
  rasters.clear();
  if (compositor) compositor->releaseBackdrop();
  ++generation;
  ppu = 0;
  alive = std::make_shared<char>(0);   // text textures of the old target are stale now
}

void Renderer::Impl::syncScreenSize() {
  if (headless) {
    if (game.screenWidth() != width || game.screenHeight() != height)
      createTarget(game.screenWidth(), game.screenHeight());
    return;
  }
  if (!sdl) return;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(sdl, &w, &h) == 0 && w > 0 && h > 0 && (w != width || h != height)) {
    width = w;
    height = h;
    game.setScreenSize(w, h);
  }
}

void Renderer::handleWindowEvent(const void* sdlEvent) {
  auto* e = static_cast<const SDL_Event*>(sdlEvent);
  Impl& m = *impl_;
  // The windowed frame is what the next start restores, so full screen does not overwrite it.
  if (e && e->type == SDL_WINDOWEVENT && m.window && !(SDL_GetWindowFlags(m.window) & SDL_WINDOW_FULLSCREEN_DESKTOP)) {
    if (e->window.event == SDL_WINDOWEVENT_MOVED) SDL_GetWindowPosition(m.window, &m.windowPlace.x, &m.windowPlace.y);
    if (e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SDL_GetWindowSize(m.window, &m.windowPlace.w, &m.windowPlace.h);
  }
  if (e && e->type == SDL_WINDOWEVENT &&
      (e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e->window.event == SDL_WINDOWEVENT_RESIZED))
    impl_->syncScreenSize();
}

bool Renderer::isFullscreen() const {
  return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Renderer::toggleFullscreen() {
  Impl& m = *impl_;
  if (!m.window) return;
  bool full = SDL_GetWindowFlags(m.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(m.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  m.syncScreenSize();
}

void* Renderer::sdlRenderer() const { return impl_->sdl; }
const std::shared_ptr<RasterCache>& Renderer::rasterCache() const { return impl_->diskCache; }
const Renderer::Stats& Renderer::stats() const {
  flushHeadless();
  return impl_->stats;
}

const std::vector<Renderer::Laid>& Renderer::layout() const {
  flushHeadless();
  return impl_->laid;
}

void Renderer::render(Scene& scene) {
  if (impl_->target && !impl_->game.profile()) { impl_->stale = true; return; }
  drawNow(scene);
}

void Renderer::flushHeadless() const {
  Impl& m = *impl_;
  if (!m.stale || !m.game.hasScene()) return;
  m.stale = false;
  const_cast<Renderer*>(this)->drawNow(m.game.scene());
}

void Renderer::drawNow(Scene& scene) {
  Impl& m = *impl_;
  m.syncScreenSize();
  if (!m.sdl) return;
  SDL_Renderer* r = m.sdl;
  Compositor* c = m.shortcut();
  if (c) c->beginFrame();
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  m.stats.drawn = 0;
  m.laid.clear();
  const Camera* cam = scene.mainCamera();
  m.hasView = cam && cam->object().activeInHierarchy();
  if (m.hasView) m.view = View::of(*cam, m.width, m.height);
  if (m.hasView) {
    m.drawView(scene, *cam);
  } else {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    if (c) c->screenCleared();
  }
  const bool overlaid = m.game.ads().render(r, m.width, m.height);
  if (c) {
    if (overlaid) c->overlaid();
    c->endFrame();
  }
  if (!m.pendingCapture.empty()) m.capture();
  SDL_RenderPresent(r);
  if (FrameProfile* prof = m.game.profile()) prof->presented();
}

void Renderer::Impl::drawView(const Scene& scene, const Camera& cam) {
  Compositor* c = shortcut();
  // Bars only where the view leaves the screen uncovered: a full view paints every pixel.
  const SDL_Rect shown = view.clip();
  const bool letterboxed = shown.x > 0 || shown.y > 0 || shown.x + shown.w < width || shown.y + shown.h < height;
  if (std::abs(view.ppu - ppu) > 1e-4f) {
    evictOtherDensities(view.ppu);
    if (c) c->forgetBackdropDraws();   // their rasters went
  }
  clipRect = shown;
  SDL_RenderSetClipRect(sdl, &clipRect);
  const Color& bg = cam.background;
  collect(scene);
  std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.band != b.band) return a.band < b.band;
    if (a.order != b.order) return a.order < b.order;
    if (a.order2 != b.order2) return a.order2 < b.order2;
    return a.serial < b.serial;
  });
  // A new scene's first frame: what it does not show goes before its own rasters are made.
  if (releasePending) releaseUnused();
  ++frame;
  const size_t seen = c ? c->firstSeen() : 0;
  // Under a picture that hides the view the compositor lets the old scene's rasters go first.
  if (seen == 0) prepareMissing();
  const uint32_t background = uint32_t(colorByte(bg.r)) << 16 | uint32_t(colorByte(bg.g)) << 8 | colorByte(bg.b);
  // Beside a picture narrower than the screen the scene's art goes on, dimmed; beside one that
  // hides the view, black.
  // Scenery that moves has the bars drawn again each frame: once the picture holds its scenery
  // they are its mirror image, one copy instead of every mirrored layer blended again.
  size_t mirrored = letterboxed && seen == 0 ? sceneryMirrored() : 0;
  if (letterboxed && seen == 0 && mirrored == 0) drawBeside(background);
  else if (letterboxed && seen > 0) drawBlackBars();
  // The backdrop stops at the scenery then, while it moves: mirrored layers drawn again and again
  // would cost a copy of each. Scenery that keeps still a while has its bars drawn once, and the
  // backdrop may hold the still parts above it too (a menu's panels).
  constexpr uint32_t kStillBeside = 120;   // frames
  if (c) c->limitBackdrop(mirrored > 0 && besideStill < kStillBeside ? mirrored : SIZE_MAX);
  // Under a picture that hides the view only its soft edge shows: the background is enough there.
  const size_t composed = seen > 0 ? seen : c ? c->backdrop(background) : 0;
  if (mirrored > 0 && composed > mirrored) {   // the backdrop holds more than the scenery
    drawBeside(background);
    mirrored = 0;
  }
  SDL_Rect redraw[4];
  if (mirrored > 0) besideRedraw(background, redraw);
  if (composed == 0 || seen > 0) {
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, colorByte(bg.r), colorByte(bg.g), colorByte(bg.b), 255);
    SDL_RenderFillRect(sdl, &clipRect);
  }
  if (mirrored > 0) {
    drawItems(composed, mirrored, cam);
    mirrorBeside(redraw);
  }
  drawItems(std::max(composed, mirrored), items.size(), cam);
  // Nothing shows under the loader: the old scene's pictures go from its first frame on, before
  // the new scene's come (a load starts on the loader's first frame, one after its clone).
  if (seen > 0) releaseUndrawn();
  SDL_RenderSetClipRect(sdl, nullptr);
}

void Renderer::Impl::drawItems(size_t from, size_t to, const Camera& cam) {
  FrameProfile* prof = game.profile();
  if (!prof) {
    for (size_t i = from; i < to; ++i) draw(items[i], cam);
    return;
  }
  for (size_t i = from; i < to; ++i) {
    const DrawItem& it = items[i];
    const double t0 = FrameProfile::steadySeconds();
    draw(it, cam);
    const GameObject& o = it.comp->object();
    profilePath = o.parent() ? o.parent()->name() : std::string();
    if (!profilePath.empty()) profilePath += '/';
    profilePath += o.name();
    prof->addObjectDraw(profilePath, FrameProfile::steadySeconds() - t0);
  }
}

void Renderer::Impl::capture() {
  std::string file = std::move(pendingCapture);
  pendingCapture.clear();
  std::vector<uint32_t> px;
  px.resize(size_t(width) * size_t(height));
  captureError = "screenshot " + file + ": cannot read the window's pixels: " + SDL_GetError();
  if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), width * 4) == 0) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    std::string why;
    if (savePng(s, file, why)) captureError.clear();
    else captureError = "screenshot " + why;
    if (s) SDL_FreeSurface(s);
  }
  if (!captureError.empty()) logError(captureError);
}

bool Renderer::readPixels(std::vector<uint32_t>& pixels, int& width, int& height) const {
  flushHeadless();
  const Impl& m = *impl_;
  if (!m.sdl) return false;
  width = m.width;
  height = m.height;
  pixels.resize(size_t(width) * size_t(height));
  if (m.target) {
    SDL_LockSurface(m.target);
    for (int y = 0; y < height; ++y)
      std::memcpy(&pixels[size_t(y) * size_t(width)], static_cast<const uint8_t*>(m.target->pixels) + y * m.target->pitch,
                  size_t(width) * 4);
    SDL_UnlockSurface(m.target);
    return true;
  }
  return SDL_RenderReadPixels(m.sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) == 0;
}

bool Renderer::saveScreenshot(const std::filesystem::path& file) {
  flushHeadless();
  Impl& m = *impl_;
  if (!m.sdl) return false;
  if (!m.target) {
    // A window's back buffer is only defined before present: the frame is drawn again, as it
    // stands, and taken on its way to the screen.
    if (!m.game.hasScene()) return false;
    m.pendingCapture = file.string();
    m.captureError.clear();
    render(m.game.scene());
    return m.captureError.empty();
  }
  SDL_Surface* s = SDL_ConvertSurfaceFormat(m.target, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!s) return false;
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  std::string why;
  bool ok = savePng(s, file, why);
  if (!ok) logError("screenshot " + why);
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace eg
