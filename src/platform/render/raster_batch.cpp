#include "platform/render/raster_batch.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/base/parallel.h"
#include "platform/render/raster_cache.h"
#include "platform/render/renderer_impl.h"
#include "platform/render/software/compositor.h"

namespace eg {

namespace {
// Pictures rasterised and not yet uploaded by a frame, at most (one larger alone): each lives
// beside its texture until it is uploaded, so more would only raise the peak.
constexpr size_t kFrameBytesWaiting = 24u << 20;
}  // namespace

void rasteriseInOrder(const std::vector<const Sprite*>& sprites, float ppu, RasterCache* cache, unsigned threads,
                      size_t bytesWaiting, const std::function<void(size_t, SDL_Surface*, RasterFacts*)>& take,
                      const std::function<bool()>& stop, Reading reading) {
  const size_t n = sprites.size();
  if (n == 0) return;
  if (threads <= 1) {   // one thread: the caller's own, one picture at a time
    for (size_t i = 0; i < n && !(stop && stop()); ++i) take(i, Renderer::rasterise(*sprites[i], ppu, cache), nullptr);
    return;
  }
  std::vector<size_t> bytes(n);
  for (size_t i = 0; i < n; ++i) bytes[i] = Renderer::rasterBytes(*sprites[i], ppu);
  std::mutex m;
  std::condition_variable cv;
  std::vector<SDL_Surface*> out(n, nullptr);
  std::vector<char> ready(n, 0);
  std::vector<RasterFacts> facts(reading == Reading::Nothing ? 0 : n);
  size_t next = 0, waiting = 0;
  bool over = false;
  // Pictures are started in order and room is kept for them in order, so the one the caller
  // waits for has always been started: no worker can hold the room it needs.
  auto work = [&] {
    for (;;) {
      size_t i;
      {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return over || next >= n || waiting == 0 || waiting + bytes[next] <= bytesWaiting; });
        if (over || next >= n) return;
        i = next++;
        waiting += bytes[i];
      }
      SDL_Surface* s = nullptr;
      try {
        s = Renderer::rasterise(*sprites[i], ppu, cache);
        if (s && reading != Reading::Nothing) facts[i] = RasterFacts::of(s, reading == Reading::FactsAndCoverage);
      } catch (const std::exception&) {
        s = nullptr;   // out of memory: the sprite is reported as not rasterised
      }
      {
        std::lock_guard lock(m);
        out[i] = s;
        ready[i] = 1;
      }
      cv.notify_all();
    }
  };
  std::vector<std::thread> pool;
  const size_t count = std::clamp<size_t>(threads, 1, n);
  for (size_t t = 0; t < count; ++t)
    pool.emplace_back([&] {
      work();
      SDL_TLSCleanup();   // SDL keeps an error text for each thread that set one
    });
  for (size_t i = 0; i < n; ++i) {
    if (stop && stop()) break;
    SDL_Surface* s;
    {
      std::unique_lock lock(m);
      cv.wait(lock, [&] { return ready[i] != 0; });
      s = out[i];
      out[i] = nullptr;
    }
    take(i, s, facts.empty() || !s ? nullptr : &facts[i]);
    if (!facts.empty()) facts[i] = {};
    {
      std::lock_guard lock(m);
      waiting -= bytes[i];
    }
    cv.notify_all();
  }
  {
    std::lock_guard lock(m);
    over = true;
  }
  cv.notify_all();
  for (std::thread& t : pool) t.join();
  for (SDL_Surface* s : out)
    if (s) SDL_FreeSurface(s);
}

void Renderer::Impl::prepareMissing() {
  if (!sdl) return;
  std::vector<const Sprite*> missing;   // made only in the frames that lack pictures
  std::vector<std::string> keys;
  std::vector<const Sprite*> waiting;   // clear images whose pictures are bound below
  // Found this generation (the slot says so): nothing to look up, no key to build.
  auto bound = [&](const Sprite* s) {
    auto* slot = static_cast<SpriteSlot*>(s->cache);
    return slot && slot->generation == generation;
  };
  auto want = [&](const Sprite* s) {
    if (!s || bound(s)) return;
    std::string key = rasterKey(*s, ppu);
    if (rasters.count(key) || std::find(keys.begin(), keys.end(), key) != keys.end()) return;
    keys.push_back(std::move(key));
    missing.push_back(s);
  };
  for (const DrawItem& it : items) {
    if (it.kind == DrawKind::Sprite) {
      const auto& r = static_cast<const SpriteRenderer&>(*it.comp);
      if (colorByte(r.color.a) != 0) want(r.sprite);
    } else if (it.kind == DrawKind::Image) {
      const auto& im = static_cast<const Image&>(*it.comp);
      if (colorByte(im.color.a) != 0 && (!im.filled || im.fillAmount > 0)) {
        want(im.sprite);
      } else if (im.sprite && !bound(im.sprite)) {
        // Clear for now (a hit's vignette, a fade waiting to begin): made with the rest, so the
        // frame that first shows it makes nothing.
        want(im.sprite);
        waiting.push_back(im.sprite);
      }
    }
  }
  // One alone is made where it is drawn, as always; so is every one where no threads help.
  if (missing.size() >= 2 && loadThreads() > 1) rasteriseMissing(missing);
  // The clear ones are bound now (made here if the threads did not), not looked up every frame.
  for (const Sprite* s : waiting)
    if (!bound(s)) spriteRaster(*s);
}

void Renderer::Impl::rasteriseMissing(std::vector<const Sprite*>& missing) {
  // The largest first: they take longest, and the small ones fill the threads around them.
  std::stable_sort(missing.begin(), missing.end(), [&](const Sprite* a, const Sprite* b) {
    return Renderer::rasterBytes(*a, ppu) > Renderer::rasterBytes(*b, ppu);
  });
  // The threads also read each picture's facts (its coverage, where the compositor blends
  // directly), so this thread only copies it into its texture.
  const Reading reading = compositor && compositor->software() ? Reading::FactsAndCoverage : Reading::Facts;
  rasteriseInOrder(
      missing, ppu, diskCache.get(), loadThreads(), kFrameBytesWaiting,
      [&](size_t i, SDL_Surface* s, RasterFacts* facts) { upload(*missing[i], ppu, s, facts); }, {}, reading);
}

}  // namespace eg
