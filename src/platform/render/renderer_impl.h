#pragma once
// The renderer's insides, shared by its source files (renderer, world and UI passes, rasters).
#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/camera.h"
#include "platform/services/window_place.h"
#include "platform/render/render.h"
#include "platform/render/ui.h"

namespace eg {

// Where a camera puts things: its viewport in screen pixels (top-left origin) and world mapping.
struct View {
  float x = 0, y = 0, w = 1, h = 1;   // viewport rectangle in pixels
  float ppu = 1;                       // pixels per world unit
  float cx = 0, cy = 0, halfW = 1, halfH = 1;
  float shakeX = 0, shakeY = 0;        // whole pixels the camera's shake moves the world by
  float uiScale = 1;                   // pixels per reference pixel (the smaller of height / 1080, width / 1920)
  SDL_FPoint toScreen(Vec2 p) const {
    return {x + (p.x - cx + halfW) * ppu + shakeX, y + (halfH - (p.y - cy)) * ppu + shakeY};
  }
  SDL_Rect clip() const;
  static View of(const Camera& cam, int screenW, int screenH);
};

enum class DrawKind : uint8_t { Sprite, Line, Text, Image, Slider };

// World-space parts at this drawing order or above (modal windows) are drawn over every canvas.
constexpr int kOverlayOrder = 5000;

struct DrawItem {
  int band;              // 0 world, 1 UI, 2 world overlay
  int order;             // world: renderer order; UI: canvas order
  int order2;            // UI: element order
  uint64_t serial;       // creation
  DrawKind kind;
  const Component* comp;
  const Canvas* canvas;  // null: world space
  Vec2 offset, scale;    // UI: reference-pixel offset from the anchor and scale below the canvas
};

// Where a raster has something to show: per row, runs [x0, x1) of pixels that are not fully
// transparent, with the run's strongest alpha, so a direct blit walks only those; a run of only
// opaque pixels has kSolid on x0.
struct Coverage {
  static constexpr uint16_t kSolid = 0x8000;   // rasters are at most 8192 wide
  static constexpr int kPiece = 64;            // pixels in a translucent run at most
  static constexpr int kGap = 16;              // clear pixels between runs that are joined
  std::vector<uint32_t> rows;             // height + 1 offsets into runs, in threes
  std::vector<uint16_t> runs;             // x0 (| kSolid), x1, strongest alpha
  void build(const uint32_t* pixels, int pitchPixels, int w, int h);
  void buildAlpha(const uint8_t* alpha, int pitch, int w, int h);   // of an alpha mask's bytes
  void clear() { rows = {}; runs = {}; }
};

// What the renderer reads off a new picture before it holds it, read on the thread that made the
// picture (a rasterising thread), so the game thread only copies the pixels into a texture.
struct RasterFacts {
  bool known = false;                     // false: read nothing yet, the game thread reads it all
  bool opaque = false, opaqueInside = false;
  bool covered = false;                   // coverage was built (ARGB8888 pictures, when asked)
  Coverage coverage;                      // of the whole picture
  // Any thread; the surface is only read.
  static RasterFacts of(SDL_Surface* s, bool withCoverage);
};

// The compositor's, on the software renderer: a raster whose every shown pixel is white (a glow,
// a vignette) kept as its alpha alone, a quarter of the memory; a tint colours it as it is drawn. Where only a texture
// can draw it (turned, stretched, the plain path) the texture is made from it, pixel for pixel,
// and takes its place.
struct AlphaMask {
  std::vector<uint8_t> alpha;             // w x h, rows from the top
  std::vector<uint32_t> clearWhite;       // [from, to) pixel indices where alpha is 0 but the colour white
  // Takes the surface's alpha when it qualifies (ARGB8888, every covered pixel white).
  bool take(SDL_Surface* s);
  // The raster as it was rasterised, 0xAARRGGBB, into rows of pitchPixels.
  void expand(uint32_t* pixels, int pitchPixels, int w, int h) const;
  bool empty() const { return alpha.empty(); }
  void clear() { alpha = {}; clearWhite = {}; }
};

struct RasterEntry {
  SDL_Texture* texture = nullptr;         // null while a mask stands for it (until drawn another way)
  AlphaMask mask;
  float ppu = 0;
  int w = 0, h = 0;
  uint32_t epoch = 0;                     // the last scene that drew it or had it prepared
  uint32_t frame = 0;                     // the last frame that drew it
  bool opaqueInside = false;              // opaque but for the rasteriser's soft last row and column
  bool opaque = false;                    // every pixel fully covered: copied without blending
  bool quarterTurn = false;               // square, and a quarter turn leaves it as it is
  // Turned and rescaled copies found again, and let go unused: a part drawn at more angles and
  // sizes than the copies' budget holds (a belt of spinning rocks) is drawn by SDL instead, since
  // making a copy to draw it once costs more than SDL's own turn.
  uint32_t copiesFound = 0, copiesWasted = 0, copiesMade = 0, copiesEvicted = 0;
  bool copiesDropped = false;             // its copies went when it began to be drawn directly
  bool uncopied() const { return copiesWasted > 64 && copiesWasted > copiesFound; }
  // Turned or stretched straight onto the target instead, where it can be, once its copies go
  // unused, or a good share of them were let go to make room (the budget cannot hold the angles
  // it turns through, so they would be made again and again): that costs about what making a
  // copy does.
  bool turnedDirectly() const {
    return (copiesWasted > 16 && copiesWasted * 4 > copiesFound) || (copiesEvicted > 16 && copiesEvicted * 4 > copiesMade);
  }
  // What the compositor keeps of it on the software renderer, beside or instead of the texture.
  SDL_Texture* flipped[3] = {};           // mirrored copies (H, V, both), made on first use
  Coverage coverage[4];                   // of the raster and each mirrored copy, when readable
  // A still backdrop layer's pixels, packed as runs once the composed backdrop has held
  // a while (the flat colours of a city keep a fraction of their size), or as it is composed;
  // unpacked into a texture again if it is ever drawn another way, and then kept as a texture.
  std::vector<uint32_t> packed;           // (count, pixel) pairs, row after row
  uint32_t lends = 0;                     // times unpacked to be composed into a backdrop
  bool keep = false;
  // A mostly clear raster (a star field) kept as the pieces of it that hold anything,
  // blitted one by one where the whole would be blitted directly; made whole (and kept so) the
  // first time it is drawn another way. No texture meanwhile.
  struct Piece {
    SDL_Texture* texture = nullptr;
    Coverage coverage;
    int x = 0, y = 0, w = 0, h = 0;       // where in the raster
  };
  std::vector<Piece> pieces;
  void dropPieces();
  bool released() const { return !packed.empty(); }
  bool held() const { return texture || !mask.empty() || released() || !pieces.empty(); }
  bool mirrored() const { return flipped[0] || flipped[1] || flipped[2]; }   // has mirrored copies
  void dropTexture();                     // its texture and the texture's coverage go
  void destroy();
};

struct SpriteSlot {
  const Sprite* sprite = nullptr;
  RasterEntry* raster = nullptr;          // null when the sprite cannot be rasterised
  uint32_t generation = 0;
};

// One sprite draw as the target will see it; equal draws leave equal pixels.
struct SpriteDraw {
  RasterEntry* raster = nullptr;          // null: nothing to draw (culled, transparent)
  SDL_FRect dst{};
  SDL_FPoint center{};
  float angle = 0;
  int flip = 0;                           // SDL_RendererFlip bits
  uint32_t rgba = 0;
  bool operator==(const SpriteDraw& o) const {
    return raster == o.raster && dst.x == o.dst.x && dst.y == o.dst.y && dst.w == o.dst.w && dst.h == o.dst.h &&
           center.x == o.center.x && center.y == o.center.y && angle == o.angle && flip == o.flip && rgba == o.rgba;
  }
};

// A scenery part mirrored into one of the bars beside the picture (left, right, top, bottom).
struct BesideDraw {
  int side = 0;
  SpriteDraw draw;
};

// Textures of one Text, kept on the Text (Text::renderCache) and re-rendered when it changes.
struct TextTextures {
  std::weak_ptr<char> owner;      // the renderer that made them
  SDL_Texture* fill = nullptr;
  SDL_Texture* outline = nullptr;
  Coverage fillCoverage, outlineCoverage;   // when readable: blended directly by the compositor
  int w = 0, h = 0, pad = 0;
  std::string text;
  uint32_t version = 0;
  int pixelSize = 0, wrap = 0, outlinePx = 0;
  bool bold = false;
  TextAlign align = TextAlign::Center;
  ~TextTextures();
};

class Compositor;

struct Renderer::Impl {
  Game& game;
  bool headless;
  SDL_Window* window = nullptr;
  WindowPlace windowPlace;          // the window's last windowed frame, kept for the next start
  SDL_Renderer* sdl = nullptr;
  SDL_Surface* target = nullptr;    // headless drawing surface
  bool videoInit = false;
  bool software = false;            // SDL's software renderer: no rotation or stretch per draw
  bool shortcuts = true;            // see Renderer::setShortcuts
  int width = 0, height = 0;
  std::shared_ptr<char> alive = std::make_shared<char>(0);   // token for texture owners
  // The shortcuts, asked first at each kind of draw (software/compositor.h); it also holds
  // rasters its own way, so it lives while the target does, shortcuts or not.
  std::unique_ptr<Compositor> compositor;
  Compositor* shortcut() const { return shortcuts ? compositor.get() : nullptr; }

  // Sprite rasters.
  std::unordered_map<std::string, RasterEntry> rasters;   // by rasterKey (nodes: entries stay put)
  std::vector<std::unique_ptr<SpriteSlot>> slots;
  uint32_t generation = 1;
  float ppu = 0;                    // density of the cached rasters
  uint32_t epoch = 1;               // counts scenes
  bool releasePending = false;      // the first frame of a new scene releases the rest
  uint32_t frame = 0;               // counts drawn frames
  std::shared_ptr<RasterCache> diskCache;   // pictures kept for the next start (may be null)
  void releaseUnused();
  void releaseUndrawn();
  // The pictures this frame's draw list lacks, rasterised on several threads and uploaded in
  // order before the frame draws them one by one (a new scene's first frame).
  void prepareMissing();
  void rasteriseMissing(std::vector<const Sprite*>& missing);   // on the load threads
  void countRasters();

  // The frame.
  std::vector<DrawItem> items;
  struct Visit { const GameObject* o; const Canvas* canvas; Vec2 offset, scale; };
  std::vector<Visit> stack;
  View view;
  bool hasView = false;
  SDL_Rect clipRect{};              // the view's clip on the screen
  std::string pendingCapture;
  std::string captureError;   // why the last window capture failed; empty when it was saved
  bool stale = false;               // headless: a frame ran since the last drawing
  std::string profilePath;          // scratch name of the object being timed
  Stats stats;
  std::vector<Renderer::Laid> laid;   // the last frame's sprites and texts, kept between frames

  Impl(Game& g, bool h);
  ~Impl();
  bool createTarget(int w, int h);
  void destroyTarget();
  void resetCaches();
  void syncScreenSize();

  // Rasters.
  RasterEntry* spriteRaster(const Sprite& s);
  // facts: what was read off the surface already (its coverage is taken), or null.
  RasterEntry* upload(const Sprite& s, float ppu, SDL_Surface* surface, RasterFacts* facts = nullptr);
  // The raster's pixels from the surface (not freed).
  void fill(RasterEntry& e, SDL_Surface* surface, RasterFacts* facts = nullptr);
  // The raster's pixels at hand: one packed or cut into pieces is made whole (false: it cannot be).
  bool ensurePixels(RasterEntry& e);
  // The raster's texture, made on first need from what holds it (null: it cannot be made).
  SDL_Texture* textureOf(RasterEntry& e);
  // coverage: when readable; known: the surface's, built already (taken).
  SDL_Texture* makeTexture(SDL_Surface* surface, Coverage& coverage, Coverage* known = nullptr);
  void evictOtherDensities(float ppu);

  // Passes.
  void drawView(const Scene& scene, const Camera& cam);   // bars, backdrop and the draw list
  void drawItems(size_t from, size_t to, const Camera& cam);   // the sorted draw list [from, to)
  void capture();                                          // the window's frame into pendingCapture's file
  void collect(const Scene& scene);
  void draw(const DrawItem& item, const Camera& mainCam);
  bool spriteDraw(const SpriteRenderer& r, SpriteDraw& out);
  void issue(const SpriteDraw& d);
  // SDL's copy of tex for d, mirrored by flip, tinted by d's colour, in this blend mode.
  void copy(SDL_Texture* tex, const SpriteDraw& d, int flip, SDL_BlendMode mode);
  void drawBeside(uint32_t background);   // the scene's art beside a picture narrower than the screen
  // The item that ends the mirrored scenery when the bars can be copied from the picture itself
  // once it is drawn (0: they are drawn part by part).
  size_t sceneryMirrored() const;
  // What of each bar the target no longer shows (the compositor knows; else the whole bars).
  void besideRedraw(uint32_t background, SDL_Rect redraw[4]);
  void mirrorBeside(const SDL_Rect redraw[4]);   // those parts, copied mirrored from the picture, dimmed
  void drawBlackBars();                   // beside a picture that hides the view
  void barRects(SDL_Rect bars[4]) const;  // left, right, top, bottom of the picture
  void collectBeside(const SDL_Rect bars[4]);   // this frame's mirrored scenery into beside
  std::vector<BesideDraw> beside;
  // Frames the scenery beside the picture has kept still: a still one keeps its bars drawn once
  // and lets the backdrop hold more than the scenery.
  uint32_t besideStill = 0;
  void drawLine(const LineRenderer& l);
  void drawText(const Text& t, const DrawItem& item, const View& v);
  void drawImage(const Image& im, const DrawItem& item, const View& v);
  void drawSlider(const Slider& s, const DrawItem& item, const View& v);
  TextTextures* textTextures(const Text& t, int pixelSize, int wrap);

  // An element's rectangle in pixels (top-left), its pivot inside it, and its angle (world only).
  struct Placed { SDL_FRect rect; SDL_FPoint pivot; float angle; };
  Placed place(const UIElement& e, const DrawItem& item, const View& v) const;
};

std::string rasterKey(const Sprite& s, float ppu);
int rasterWidth(const Sprite& s, float ppu);
int rasterHeight(const Sprite& s, float ppu);
Uint8 colorByte(float c);   // 0..1 -> 0..255, saturating
// The SVG rasteriser's ABGR8888 picture, no smaller than w x h, scaled to w x h as ARGB8888 within
// its own pixels, exactly as SDL's scaled blit into a new surface would; svg is taken. Null when
// that cannot be done (another format, a smaller picture): svg is left as it was.
SDL_Surface* shrunkInPlace(SDL_Surface* svg, int w, int h);
// Every pixel opaque but for the rasteriser's soft last row and column (ARGB8888 only): such a
// picture over the whole view hides what is under it, the soft edge showing the background.
bool opaqueButEdges(SDL_Surface* s);

}  // namespace eg
