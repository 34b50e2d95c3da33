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
  float uiScale = 1;                   // pixels per reference pixel (the smaller of height / 1080, width / 1920)
  SDL_FPoint toScreen(Vec2 p) const {
    return {x + (p.x - cx + halfW) * ppu, y + (halfH - (p.y - cy)) * ppu};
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
  void clear() { rows = {}; runs = {}; }
};

// Software renderer: a raster whose every shown pixel is white (a glow, a vignette) kept as its
// alpha alone, a quarter of the memory; a tint colours it as it is drawn. Where only a texture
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
  uint32_t copiesFound = 0, copiesWasted = 0;
  bool uncopied() const { return copiesWasted > 64 && copiesWasted > copiesFound; }
  SDL_Texture* flipped[3] = {};           // software renderer: mirrored copies (H, V, both), made on first use
  Coverage coverage[4];                   // software renderer: of the raster and each mirrored copy
  // Software: a still backdrop layer's pixels, packed as runs once the composed backdrop has held
  // a while (the flat colours of a city keep a fraction of their size), or as it is composed;
  // unpacked into a texture again if it is ever drawn another way, and then kept as a texture.
  std::vector<uint32_t> packed;           // (count, pixel) pairs, row after row
  uint32_t lends = 0;                     // times unpacked to be composed into a backdrop
  bool keep = false;
  // Software: a mostly clear raster (a star field) kept as the pieces of it that hold anything,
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

// Software renderer: a raster turned (and mirrored) once per whole degree and drawn size, since
// SDL would rotate the surface again on every draw. Bounded: past the budget all are let go.
struct TurnedKey {
  RasterEntry* raster;   // its counts of copies found and wasted are kept on it
  int16_t w, h, degrees;
  uint8_t flip;
  bool operator==(const TurnedKey&) const = default;
};
struct TurnedKeyHash {
  size_t operator()(const TurnedKey& k) const {
    // Packed in 64 bits and folded, so a 32-bit size_t (wasm, older phones) shifts no bit out of range.
    const uint64_t packed = (uint64_t(uint16_t(k.w)) << 1) ^ (uint64_t(uint16_t(k.h)) << 17) ^
                            (uint64_t(uint16_t(k.degrees)) << 33) ^ (uint64_t(k.flip) << 49);
    return std::hash<const void*>()(k.raster) ^ size_t(packed ^ (packed >> 32));
  }
};
struct Turned {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;                       // the canvas the picture was turned on
  // The part of the canvas the texture keeps: a turned picture leaves clear corners (a round
  // glow keeps half its canvas), which take neither memory nor a pass of the blit.
  int x = 0, y = 0, keptW = 0, keptH = 0;
  size_t bytes = 0;                       // what it holds against the budget
  uint32_t found = 0;                     // times drawn again after it was made
  Coverage coverage;                      // when the texture is readable (blended directly)
  uint32_t used = 0;                      // the frame that last drew it
};

// The leading world sprites that stayed the same for a while (sky, city, street), drawn once into
// one opaque texture over the camera's background and then copied as a whole each frame.
struct Backdrop {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  uint32_t version = 0;                   // counts the times its picture was drawn
  std::vector<SpriteDraw> baked;          // what the texture holds
  uint32_t bakedBackground = 0;
  SDL_Rect bakedClip{};
  std::vector<SpriteDraw> now, last;      // this frame's and the last frame's leading draws
  std::vector<int> ages;                  // frames each leading draw (and all before it) held
  bool sourcesReleased = false;           // its layers' pixels were packed (see RasterEntry::packed)
};

// Software: where a frame drew over the composed backdrop, in tiles. The next frame copies the
// backdrop back over those alone, since the rest of the target still shows it: the backdrop's
// full-screen copy was the largest single cost of a frame.
struct DirtyTiles {
  static constexpr int kTile = 32;
  int w = 0, h = 0, cols = 0, rows = 0;
  std::vector<uint8_t> now, last;          // this frame's tiles, the last frame's
  // The target shows the backdrop (of this version) everywhere but the last frame's tiles.
  bool lastValid = false;
  uint32_t lastVersion = 0;
  const void* lastPixels = nullptr;        // the target's pixels then (a new window surface holds nothing)
  bool down = false;                       // this frame put the backdrop on the target
  std::vector<SDL_Rect> spans, open, next;   // scratch: the tiles to copy, as rectangles
  void beginFrame(int width, int height);
  void touch(const SDL_Rect& r);           // on the screen
  void touchAll() { std::fill(now.begin(), now.end(), uint8_t(1)); }
  // The last frame's tiles as few rectangles: runs of a row, joined with the same run below.
  const std::vector<SDL_Rect>& lastSpans();
};

// Textures of one Text, kept on the Text (Text::renderCache) and re-rendered when it changes.
struct TextTextures {
  std::weak_ptr<char> owner;      // the renderer that made them
  SDL_Texture* fill = nullptr;
  SDL_Texture* outline = nullptr;
  Coverage fillCoverage, outlineCoverage;   // software renderer: blended directly
  int w = 0, h = 0, pad = 0;
  std::string text;
  uint32_t version = 0;
  int pixelSize = 0, wrap = 0, outlinePx = 0;
  bool bold = false;
  TextAlign align = TextAlign::Center;
  ~TextTextures();
};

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

  // Sprite rasters.
  std::unordered_map<std::string, RasterEntry> rasters;   // by rasterKey (nodes: entries stay put)
  std::vector<std::unique_ptr<SpriteSlot>> slots;
  uint32_t generation = 1;
  float ppu = 0;                    // density of the cached rasters
  std::unordered_map<TurnedKey, Turned, TurnedKeyHash> turned;
  size_t turnedBytes = 0;
  uint32_t frameCount = 0;          // drawn frames, for the turned copies' last use
  std::vector<std::pair<uint32_t, TurnedKey>> evictable;   // scratch: turned copies by last use
  std::vector<uint32_t> readback;   // scratch: a baked copy's pixels
  void evictTurned(size_t room);    // lets the longest unused turned copies go until room fits
  uint32_t epoch = 1;               // counts scenes
  bool releasePending = false;      // the first frame of a new scene releases the rest
  uint32_t frame = 0;               // counts drawn frames
  void releaseUnused();
  void releaseUndrawn();
  void packIdle();                  // rasters left undrawn for a while pack their pixels
  void countRasters();

  // The frame.
  std::vector<DrawItem> items;
  struct Visit { const GameObject* o; const Canvas* canvas; Vec2 offset, scale; };
  std::vector<Visit> stack;
  View view;
  bool hasView = false;
  SDL_Rect clipRect{};              // the view's clip on the screen
  Backdrop backdrop;
  std::string pendingCapture;
  std::string captureError;   // why the last window capture failed; empty when it was saved
  bool stale = false;               // headless: a frame ran since the last drawing
  std::string profilePath;          // scratch name of the object being timed
  Stats stats;
  std::vector<Renderer::Laid> laid;   // the last frame's sprites and texts, kept between frames

  Impl(Game& g, bool h) : game(g), headless(h) {}
  bool createTarget(int w, int h);
  void destroyTarget();
  void resetCaches();
  void syncScreenSize();

  // Rasters.
  RasterEntry* spriteRaster(const Sprite& s);
  RasterEntry* upload(const Sprite& s, float ppu, SDL_Surface* surface);
  void fill(RasterEntry& e, SDL_Surface* surface);   // the raster's pixels from the surface (not freed)
  // The texture of a raster whose pixels were packed or cut into pieces, made again (false: it
  // cannot be).
  bool ensurePixels(RasterEntry& e);
  // Cuts a large, mostly clear raster into pieces (false: left to be a texture).
  bool cutIntoPieces(RasterEntry& e, SDL_Surface* s);
  // Blits e's pieces directly at (x, y) as its whole texture would be (false: no direct target).
  bool blitPieces(const RasterEntry& e, int x, int y, uint32_t rgba);
  bool joinPieces(RasterEntry& e);   // e's texture made from its pieces, which go
  // e's texture made from pieces (its own, or its own set aside), which stay.
  bool wholeFromPieces(RasterEntry& e, const std::vector<RasterEntry::Piece>& pieces);
  // e's texture (and coverage) made from packed runs, which stay the caller's (false: not made).
  bool unpack(RasterEntry& e, const std::vector<uint32_t>& runs);
  // Draws d; a packed raster (or one in pieces) is made whole for this draw alone.
  void issueLent(const SpriteDraw& d);
  // The composed backdrop's layers drawn nowhere else pack their pixels.
  void releaseBakedSources();
  // Whether the backdrop layer d, drawn nowhere among items[from...], may pack its pixels.
  bool packable(const SpriteDraw& d, size_t from) const;
  bool pack(RasterEntry& e);   // false: left as it was (not readable, or would not shrink)
  // A texture of the surface; on the software renderer a readable one with its coverage.
  SDL_Texture* makeTexture(SDL_Surface* surface, Coverage& coverage);
  // The raster's texture, made from its mask on first need (null: it cannot be made).
  SDL_Texture* textureOf(RasterEntry& e);
  // Software: e's mask (its top-left srcW x srcH) at (x, y), exactly as blitDirect draws the
  // texture it stands for. False when e has no mask or there is no direct target.
  bool blitMask(const RasterEntry& e, int srcW, int srcH, int x, int y, uint32_t rgba);
  // The part of a w x h picture at (x, y) that the clip lets onto the target (false: none).
  bool landing(int x, int y, int w, int h, SDL_Rect& area);   // and marks it drawn over
  // A readable ARGB8888 texture written by write(pixels, pitchPixels), blended (null: none made).
  template <typename Write>
  SDL_Texture* writtenTexture(int w, int h, Write&& write) {
    SDL_Texture* t = sdl ? SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h) : nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (t && SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
      SDL_DestroyTexture(t);
      return nullptr;
    }
    if (!t) return nullptr;
    write(static_cast<uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(t);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
  }
  SDL_Texture* flippedTexture(RasterEntry& e, int flip);
  Turned* turnedTexture(RasterEntry& e, int w, int h, int degrees, int flip);
  // Software: e at w x h, turned by whole degrees and mirrored, into the tw x th canvas out
  // (cleared) as SDL's turn would draw it there, centred. False where only SDL can (quarter turns).
  bool turnHere(RasterEntry& e, int w, int h, int tw, int th, int degrees, int flip, uint32_t* out);
  std::vector<uint32_t> stretched;   // scratch: e stretched to its drawn size before it is turned
  void releaseTurned();
  // Software: a raster drawn at another size, unturned, from a copy scaled once (SDL would scale
  // through a temporary surface on every draw). False: not drawn.
  bool blitScaled(RasterEntry& e, int w, int h, int x, int y, int flip, uint32_t rgba);
  DirtyTiles dirty;
  // Marks what a draw through SDL may change on the target: the rectangle, turned about the
  // centre (relative to its corner), and a pixel of filtering around it.
  void touched(const SDL_FRect& r, double degrees = 0, SDL_FPoint center = {});
  bool blendFill(const SDL_FRect& rect, SDL_Color c);   // false: not possible here, let SDL fill
  SDL_Surface* directSurface();   // the software target's pixels when they may be written here
  // Software renderer: copies the top-left srcW x srcH of a streaming texture to (x, y) on the
  // target, tinted and blended as SDL's own modulated blit does, walking only covered pixels.
  // False when it cannot (no direct target, texture not readable): SDL draws it then.
  bool blitDirect(SDL_Texture* tex, const Coverage& c, int srcW, int srcH, int x, int y, uint32_t rgba);
  // Draws e (white, opaque, unblended) into target: how mirrored and turned copies are made.
  void bake(SDL_Texture* target, RasterEntry& e, const SDL_FRect* at, double degrees, int flip);
  void evictOtherDensities(float ppu);

  // Passes.
  void collect(const Scene& scene);
  void draw(const DrawItem& item, const Camera& mainCam);
  bool spriteDraw(const SpriteRenderer& r, SpriteDraw& out);
  void issue(const SpriteDraw& d);
  // Draws the leading still sprites from the backdrop texture when it holds them; returns how
  // many of the sorted items it covered.
  size_t drawBackdrop(uint32_t background);
  void drawBeside(uint32_t background);   // the scene's art beside a picture narrower than the screen
  // The sorted item from which on the frame is seen: the last opaque image that covers the whole
  // view hides everything before it (0 when none does).
  size_t firstSeen();
  // The raster of a picture that may hide the view, drawn at items[at]: made for the first time
  // and hiding what is under it, the rasters only the items before it use go first.
  RasterEntry* coverRaster(const Sprite& s, size_t at);
  void releaseBackdrop();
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
