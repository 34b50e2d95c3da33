#pragma once
// Sprites from SVG, sprite and line renderers, animators and the renderer.
//
// Sprite catalogues: assets/sprites/*.sprites.json (comments allowed), one or more files:
//   {"sprites": {
//      "coin": {"svg": "coin.svg", "size": [0.5, 0.5], "pivot": [0.5, 0.5]},
//      "ok_button_en": {"svg": "button_green.svg", "size": [3, 1.2],
//                       "caption": {"text": "OK", "size": 0.5, "color": "#ffffff"}},
//      "play_button": {"svg": "button_green.svg", "size": [3, 1.2], "caption": {"key": "menu.play"}}}}
// "svg" is a file next to the catalogue; "size" is in world units (keep the SVG's aspect);
// "pivot" is 0..1 from the bottom-left (default the centre); "caption" is text drawn over the SVG
// in the bold game font with a dark outline, "size" its height in world units, "color" as in scene
// data ("#rrggbb(aa)" or [r, g, b, a]). Sprites that share a look share an SVG. A caption "key"
// instead of "text" names a string-table text (strings.h): the sprite then has one variant per
// language, "NAME@Language", and itself carries the fallback language's words.
//
// Pixel density: an SVG is rasterised at the pixel size the main camera gives the sprite's world
// size (108 px per unit at 1080 rows), once per density, and the texture is shared by every
// sprite with the same SVG, caption and pixel size, across scenes.
//
// Background preparation (scene loader): on the main thread read pixelsPerUnit() and
// hasRaster(); on any thread call Renderer::rasterise(sprite, ppu, rasterCache()) for the missing
// ones (several at once: raster_batch.h); back on the main thread hand each surface to
// adoptRaster(), which uploads it and frees the surface. prepareSprites() does the same at once
// on the main thread. A frame that lacks several pictures makes them the same way before it draws.
// Pictures are kept on disk for the next start (raster_cache.h).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/services/frame_profile.h"
#include "platform/base/math.h"

struct SDL_Surface;

namespace eg {

class Scene;
class Game;
class RasterCache;

// A sprite asset: an SVG (or part of one) with its size in world units, pivot and optional caption.
// Rasterised once per pixel density by the renderer and cached across scenes.
class Sprite {
 public:
  std::string name;
  std::filesystem::path svg;
  Vec2 size{1, 1};            // world units
  Vec2 pivot{0.5f, 0.5f};     // 0..1 from bottom-left
  std::string caption;        // drawn over the SVG in the game font
  float captionSize = 0.4f;   // world units (text height)
  Color captionColor{1, 1, 1, 1};
  std::string captionKey;     // a string-table key; the caption is the fallback language's text
  struct Variant { std::string language; const Sprite* sprite; };
  std::vector<Variant> variants;   // the same sprite captioned in each language
  // The variant for a language, or this sprite when it has none for it.
  const Sprite* inLanguage(std::string_view language) const;
  mutable void* cache = nullptr;   // renderer's texture slot; sprites outlive the renderer
};

class SpriteRenderer : public Component {
 public:
  const Sprite* sprite = nullptr;
  Color color{1, 1, 1, 1};   // components above 1 saturate
  bool flipX = false;
  int order = 0;             // drawing order; higher is drawn later; 5000 and above: over the UI
  bool visible = true;
  void describe(Fields& f) override;
};

class LineRenderer : public Component {
 public:
  Vec3 start, end;
  bool worldSpace = true;    // else relative to the object
  float width = 0.05f;
  Color color{1, 1, 1, 1};
  int order = 0;
  bool visible = true;
  void describe(Fields& f) override;
};

// An animation set maps each "State" value to a clip: sprite frames for the object's own
// renderer and keyed position/angle/scale of named child parts, looped at a rate (anim.h).
class AnimSet;
class AnimationSystem;

class Animator : public Component {
 public:
  const AnimSet* animSet = nullptr;
  float speed = 1;
  void describe(Fields& f) override;
  // Only "State" exists; setting a new value restarts the clip, the same value changes nothing.
  void setInteger(const char* parameter, int value);
  int getInteger(const char* parameter) const;
  void setAnimSet(const AnimSet* set);   // swaps the set and restarts the current state's clip
  int state() const { return state_; }
  float clipTime() const { return clipTime_; }
  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;
  void onDestroy() override;

  // Advances by dt seconds (already scaled by the time scale) times speed and poses the parts.
  void advance(float dt);

  struct Impl;
 private:
  friend class AnimationSystem;
  void pickClip();
  int state_ = 0;
  float clipTime_ = 0;
  int systemIndex_ = -1;
  std::shared_ptr<Impl> impl_;
};

// Every active animator of a game, advanced once per frame by the loop (rendered or headless).
class AnimationSystem {
 public:
  void add(Animator& a);
  void remove(Animator& a);
  void update(float scaledFrameTime);
  size_t size() const { return active_.size(); }

 private:
  std::vector<Animator*> active_;
};

class Renderer {
 public:
  // headless: offscreen software renderer drawing into memory; otherwise a resizable window,
  // hardware accelerated with vsync where present.
  Renderer(Game& game, bool headless);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void render(Scene& scene);
  // Writes the frame as it stands now as a PNG (a window draws it again to take it); false,
  // logged, when the file could not be written (a FIFO or a device is refused).
  bool saveScreenshot(const std::filesystem::path& file);
  // The last rendered frame as 0xAARRGGBB pixels, rows from the top (headless only).
  bool readPixels(std::vector<uint32_t>& pixels, int& width, int& height) const;
  void handleWindowEvent(const void* sdlEvent);
  void toggleFullscreen();
  bool isFullscreen() const;
  void* sdlRenderer() const;   // SDL_Renderer*

  // Sprite rasters (see the comment at the top).
  float pixelsPerUnit() const;                                  // main thread
  bool hasRaster(const Sprite& s, float ppu) const;             // main thread
  // hasRaster, and the raster is kept through the next scene change (main thread).
  bool keepForNextScene(const Sprite& s, float ppu);
  // The rasters of these sprites go now (a closing movie's step that is over, whose pictures are
  // not drawn again): one drawn again after all is rasterised again (main thread).
  void letGo(const std::vector<const Sprite*>& sprites);
  // Any thread; the caller owns it. With a cache the SVG's picture is taken from it when it is
  // there, and kept in it when it is made.
  static SDL_Surface* rasterise(const Sprite& s, float ppu, RasterCache* cache = nullptr);
  // The SVG text's picture at w x h (ARGB8888), no caption; any thread.
  static SDL_Surface* rasteriseSvg(const std::string& svgText, int w, int h);
  // The pictures kept on disk for the next start (null: none, a game without its own folder).
  const std::shared_ptr<RasterCache>& rasterCache() const;
  // Why an SVG file cannot be drawn (not a regular file, not SVG), or empty; any thread.
  static std::string svgProblem(const std::filesystem::path& svg);
  static size_t rasterBytes(const Sprite& s, float ppu);       // any thread; what rasterise makes
  void adoptRaster(const Sprite& s, float ppu, SDL_Surface* surface);   // main thread; frees it
  void prepareSprites(const std::vector<const Sprite*>& sprites);       // main thread
  // While a picture hides the whole view (the loader), the rasters a frame did not draw are
  // released, so the old scene's go before the next scene's are made.
  // A new scene is in place: after its first drawn frame, the rasters it neither drew nor had
  // prepared for it are released and the freed memory handed back to the system.
  void sceneChanged();
  // Off: every part drawn on its own the plain way (no composed backdrop, no mirrored copies,
  // opaque rasters blended too). The picture must not change; tests compare the two. Headless,
  // the next look at the frame draws it again.
  void setShortcuts(bool on);

  // One opaque, unscaled copy of a full-screen texture onto this target, blending off, each
  // waited for: the yardstick the frame profile compares with.
  FrameProfile::Yardstick referenceCopy();

  struct Stats {
    uint64_t spriteRasters = 0;   // SVG rasterisations done by this renderer
    uint64_t textRasters = 0;     // text textures rendered
    uint64_t turnedCopies = 0;    // turned or rescaled copies made (a cache that thrashes makes many)
    int drawn = 0;                // world and UI elements drawn in the last frame
    size_t rasters = 0;           // sprite rasters held now
    size_t masks = 0;             // of which held as an alpha mask alone (white pictures, software)
    uint64_t rasterBytes = 0;     // and their pixels, mirrored copies included
  };
  const Stats& stats() const;

  // Where the last frame put each sprite, text and UI image, in screen pixels (texts: their
  // glyphs), for the checks that every button and text of a screen fits it.
  enum class LaidKind : uint8_t { Sprite, Text, Image };
  struct Laid {
    const GameObject* object;
    float x, y, w, h;
    LaidKind kind;
  };
  const std::vector<Laid>& layout() const;

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  // Headless frames are drawn only when a picture is asked for (capture, pixels, stats), so
  // scripted runs cost no software rendering in the frames nobody looks at.
  void drawNow(Scene& scene);
  void flushHeadless() const;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eg
