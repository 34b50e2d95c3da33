#pragma once
// The compositor: the renderer's shortcuts, asked first at one point for each kind of draw. A
// draw method that returns true has drawn the part; false leaves it to the plain SDL draw, whose
// bounds it has marked. On any renderer it composes the still backdrop once, copies opaque
// rasters unblended and leaves out what a picture over the whole view hides; on SDL's software
// renderer, whose target it can write, it also blends runs and fills itself, blits directly,
// turns and mirrors a raster once, keeps rasters as alpha masks, pieces or packed runs, and copies
// the backdrop back only over the tiles the last frame drew on. The picture is the plain draw's.
#include <SDL.h>

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/render/renderer_impl.h"

namespace eg {

// A raster turned (and mirrored) once per whole degree and drawn size, since SDL would rotate the
// surface again on every draw. Bounded: past the budget the oldest are let go.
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
  uint32_t made = 0;                      // counts the copies made
};

// A leading draw's identity from frame to frame: its part, and its object's creation serial (a
// part's memory may be taken by another), in the draw list's order.
struct LeadId {
  const void* comp = nullptr;
  uint64_t serial = 0;
  int order = 0;
  bool operator==(const LeadId&) const = default;
  bool before(const LeadId& o) const {
    if (order != o.order) return order < o.order;
    if (serial != o.serial) return serial < o.serial;
    return std::less<const void*>()(comp, o.comp);
  }
};

// The leading world sprites that stayed the same for a while (sky, city, street), drawn once into
// one opaque texture over the camera's background and then copied as a whole each frame. Small
// parts that move among them (a car crossing the sky between the city's layers, smoke) are holes:
// not in the texture, but drawn with every layer again over it, within their own rectangles.
struct Backdrop {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  uint32_t version = 0;                   // counts the times its picture was drawn
  std::vector<SpriteDraw> baked;          // what the texture holds, in order
  std::vector<LeadId> bakedIds;
  uint32_t bakedBackground = 0;
  SDL_Rect bakedClip{};
  std::vector<SpriteDraw> now, last;      // this frame's and the last frame's leading draws
  std::vector<LeadId> nowIds, lastIds;
  std::vector<int> nowAges, ages;         // frames each leading draw held unchanged
  // This frame: the leading draws [0, covered) the backdrop stands for, and which of them are
  // holes.
  size_t covered = 0;
  std::vector<uint8_t> hole;
  int shiftX = 0, shiftY = 0;             // whole pixels this frame's draws moved from the texture's
  bool sourcesReleased = false;           // its layers' pixels were packed (see RasterEntry::packed)
  bool streaming = false;                 // taken from the target (else drawn into as a target)
  bool shown = false;                     // this frame composed it on the target, which shows it
  void forget() {
    baked.clear();
    bakedIds.clear();
    last.clear();
    lastIds.clear();
    ages.clear();
    hole.clear();
    covered = 0;
  }
};

// Where a frame drew over the composed backdrop, in tiles. The next frame copies the backdrop
// back over those alone, since the rest of the target still shows it: the backdrop's full-screen
// copy was the largest single cost of a frame.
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
  // Pixels [x0, x1) of screen row y: a blit marks only the runs it
  // changes, so the clear middle of a full-screen vignette leaves its tiles showing the backdrop.
  void touchRow(int y, int x0, int x1) {
    x1 = std::min(x1, w);
    if (y < 0 || y >= h || x0 < 0 || x0 >= x1) return;
    uint8_t* line = now.data() + size_t(y / kTile) * size_t(cols);
    std::fill(line + x0 / kTile, line + (x1 - 1) / kTile + 1, uint8_t(1));
  }
  void touchAll() { std::fill(now.begin(), now.end(), uint8_t(1)); }
  void clearNow() { std::fill(now.begin(), now.end(), uint8_t(0)); }
  // The last frame's tiles as few rectangles: runs of a row, joined with the same run below.
  const std::vector<SDL_Rect>& lastSpans();
};

// The canvas a w x h picture turned by degrees is drawn on: room for the turned picture, its
// centre on whole pixels at the canvas's centre.
void turnedCanvas(int w, int h, int degrees, int& tw, int& th);

// Where a sprite draw may change the target, in pixels: its rectangle turned about its centre,
// and the pixels of filtering and rounding around it.
SDL_Rect footprint(const SpriteDraw& d);

// What the bars beside the picture show on the target, so a frame draws again only where a
// mirrored part moved: the bars of a still scene are painted once.
struct BesideBars {
  std::vector<BesideDraw> onTarget;
  SDL_Rect bars[4]{};
  uint32_t background = 0;
  bool valid = false;                      // the target showed onTarget at the end of the last frame
  const void* pixels = nullptr;            // the target's pixels then
  bool kept = false;                       // this frame leaves onTarget showing
  void invalidate() { valid = kept = false; }
};

class Compositor {
 public:
  // software: SDL's software renderer, whose target's pixels may be written here.
  Compositor(Renderer::Impl& renderer, bool software);
  ~Compositor();
  Compositor(const Compositor&) = delete;
  Compositor& operator=(const Compositor&) = delete;

  // The frame, in this order: begin, the bars cleared (letterboxed), the first item seen, the
  // backdrop, the draws, a picture over everything (the ads window), the end.
  void beginFrame();
  void screenCleared();
  // The sorted item from which on the frame is seen: the last opaque image that covers the whole
  // view hides everything before it (0 when none does).
  size_t firstSeen();
  // Draws the leading still sprites from the backdrop texture when it holds them; returns how
  // many of the sorted items it covered.
  size_t backdrop(uint32_t background);
  // The backdrop holds no more than the first n draws this frame: beside a letterboxed picture
  // the bars are copied from the scenery, which a still car composed with it would join.
  void limitBackdrop(size_t n) { leadingLimit_ = n; }
  void overlaid();
  void endFrame();
  // The bars beside the picture: of each bar, the part to draw again with this frame's mirrored
  // scenery (redraw holds the whole bars on the way in; an empty rectangle: the target shows it).
  void besideChanges(const SDL_Rect bars[4], uint32_t background, const std::vector<BesideDraw>& now, SDL_Rect redraw[4]);
  void barsBlack();   // the bars were painted black instead
  // Part of a bar (side as in besideChanges) copied from the picture seen beside it, mirrored
  // about their edge. False when there is no direct target.
  bool mirrorBar(const SDL_Rect& area, int side, const SDL_Rect& seen);
  bool direct() { return directSurface() != nullptr; }   // the target's pixels can be written here
  // The target's pixels are not what the last frame left (another picture was put on it, or it
  // was drawn the plain way): the next backdrop is copied whole.
  void targetChanged();

  // The draws.
  bool sprite(const SpriteDraw& d);
  // An image's raster, its src part at dst (turned by angle about pivot), amount its fill.
  bool image(RasterEntry& e, const SDL_Rect& src, const SDL_FRect& dst, float angle, SDL_FPoint pivot, float amount,
             uint32_t rgba);
  // A text texture (w x h, with its coverage) at `at`, turned by angle about center.
  bool text(SDL_Texture* tex, const Coverage& c, int w, int h, const SDL_FRect& at, float angle, SDL_FPoint center,
            uint32_t rgba);
  bool fill(const SDL_FRect& rect, SDL_Color c);
  void line(const SDL_FRect& bounds);   // SDL draws lines: only marked
  void filled(const SDL_FRect& area);   // SDL filled a rectangle itself: only marked

  // Rasters.
  // Holds a new raster its own way (an alpha mask, pieces); false: the renderer makes its texture.
  // known: the surface's coverage, built already (taken when used).
  bool hold(RasterEntry& e, SDL_Surface* surface, Coverage* known = nullptr);
  // A texture whose pixels can be read, with its coverage (null: a plain texture serves).
  SDL_Texture* readableTexture(SDL_Surface* surface, Coverage& coverage, Coverage* known = nullptr);
  bool software() const { return software_; }
  // A raster whose pixels were packed or cut into pieces made whole again (false: it cannot be).
  bool ensurePixels(RasterEntry& e);
  // The raster's texture, made from its mask on first need (null: it cannot be made).
  SDL_Texture* textureOf(RasterEntry& e);
  void releaseTurned();
  void releaseBackdrop();
  bool hasBackdrop() const { return backdrop_.texture != nullptr; }
  void forgetBackdropDraws();   // its draws named rasters that may be gone

  // Software: e at w x h, turned by whole degrees and mirrored, into the tw x th canvas out
  // (cleared) as SDL's turn would draw it there, centred. False where only SDL can (quarter turns).
  bool turnHere(RasterEntry& e, int w, int h, int tw, int th, int degrees, int flip, uint32_t* out);
  // Draws e turned by whole degrees (not quarter turns) and mirrored straight onto the target,
  // tinted, its centre at (cx, cy) on the screen: the pixels a turned copy would leave there.
  // False when it cannot (no direct target, not a readable raster).
  bool turnOnto(RasterEntry& e, int degrees, int flip, float cx, float cy, uint32_t rgba);
  // Draws e stretched to w x h (as SDL stretches it) and mirrored straight onto the target at
  // (x, y), tinted: the pixels a rescaled copy would leave there. False when it cannot.
  bool scaleOnto(RasterEntry& e, int w, int h, int x, int y, int flip, uint32_t rgba);
  // Draws e (white, opaque, unblended) into target: how SDL makes mirrored and turned copies.
  void bake(SDL_Texture* target, RasterEntry& e, const SDL_FRect* at, double degrees, int flip);

 private:
  Renderer::Impl& r_;
  const bool software_;
  SDL_Renderer* sdl_;
  uint32_t frames_ = 0;             // drawn frames, for the turned copies' last use

  std::unordered_map<TurnedKey, Turned, TurnedKeyHash> turned_;
  std::unordered_map<TurnedKey, Turned, TurnedKeyHash> rescaled_;   // overlays at another size, one a raster
  std::unordered_map<const RasterEntry*, RasterEntry> scaledMasks_;   // masks over the view at another size, one a raster
  size_t turnedBytes_ = 0;
  uint32_t turnedMade_ = 0;
  std::vector<std::pair<uint64_t, TurnedKey>> evictable_;   // scratch: turned copies by last use, then age
  std::vector<uint32_t> readback_;  // scratch: a baked copy's pixels
  std::vector<uint32_t> stretched_;   // scratch: e stretched to its drawn size before it is turned
  std::vector<uint32_t> turnedRow_;   // scratch: a row turned straight onto the target, before it is blended
  // Sizes lately drawn straight onto the target, by key and frame: a size drawn again within a
  // while gets a copy, one drawn once (a ship shrinking into the distance) none.
  struct Sighting {
    TurnedKey key{};
    uint32_t frame = 0;
  };
  static constexpr size_t kSightings = 256;
  Sighting sightings_[kSightings];
  bool seenBefore(const TurnedKey& key);   // and remembers it
  Backdrop backdrop_;
  size_t leadingLimit_ = SIZE_MAX;
  DirtyTiles dirty_;
  BesideBars bars_;

  // The raster of a picture that may hide the view, drawn at items[at]: made for the first time
  // and hiding what is under it, the rasters only the items before it use go first.
  RasterEntry* coverRaster(const Sprite& s, size_t at);
  void packIdle();                  // rasters left undrawn for a while pack their pixels
  // Cuts a large, mostly clear raster into pieces (false: left to be a texture).
  bool cutIntoPieces(RasterEntry& e, SDL_Surface* s);
  // Blits e's pieces directly at (x, y) as its whole texture would be (false: no direct target).
  bool blitPieces(const RasterEntry& e, int x, int y, uint32_t rgba);
  bool joinPieces(RasterEntry& e);   // e's texture made from its pieces, which go
  // e's texture made from pieces (its own, or its own set aside), which stay.
  bool wholeFromPieces(RasterEntry& e, const std::vector<RasterEntry::Piece>& pieces);
  // e's texture (and coverage) made from packed runs, which stay the caller's (false: not made).
  bool unpack(RasterEntry& e, const std::vector<uint32_t>& runs);
  bool blitRuns(const RasterEntry& e, int x, int y, uint32_t rgba);   // a packed raster's pixels, where the clip lets them
  // Draws d; a packed raster (or one in pieces) is made whole for this draw alone.
  void issueLent(const SpriteDraw& d);
  // This frame's leading draws into the backdrop's record, their ages counted; false when the
  // view or its background changed.
  bool takeLeadingDraws(uint32_t background);
  // Whether the texture holds: every draw it holds comes again, unchanged and in order, and what
  // comes between them are holes (sets covered and hole).
  bool backdropHolds(bool sameView);
  // Further leading draws that held this many frames join the backdrop, small ones that did not
  // as holes; returns the end of the draws it could stand for.
  size_t extendBackdrop(int frames);
  bool fitsHole(const SpriteDraw& d, int64_t& room) const;   // and takes its room
  // Draws the leading draws [from, want) but the holes into the backdrop texture (from 0: over
  // the background). False: not drawn.
  bool compose(size_t from, size_t want, uint32_t background);
  void putBackdrop();   // the backdrop onto the target, where the target does not show it already
  void takeBackdrop(SDL_Surface* onto);   // the view's pixels on the target into the backdrop texture
  void drawHoles(uint32_t background);   // every layer again where a hole is
  void putShifted(uint32_t background);  // the backdrop moved by the shift, its open edges drawn
  void redrawArea(const SDL_Rect& area, uint32_t background);   // every draw it stands for, there
  // The composed backdrop's layers drawn nowhere else pack their pixels.
  void releaseBakedSources();
  // Whether the backdrop layer d, drawn nowhere among items[from...], may pack its pixels.
  bool packable(const SpriteDraw& d, size_t from) const;
  bool pack(RasterEntry& e);   // false: left as it was (not readable, or would not shrink)
  // e's mask (its top-left srcW x srcH) at (x, y), exactly as blitDirect draws the texture it
  // stands for. False when e has no mask or there is no direct target.
  bool blitMask(const RasterEntry& e, int srcW, int srcH, int x, int y, uint32_t rgba);
  // The part of a w x h picture at (x, y) that the clip lets onto the target (false: none).
  // Marks it drawn over unless the caller marks what it changes itself.
  bool landing(int x, int y, int w, int h, SDL_Rect& area, bool mark = true);
  SDL_Texture* flippedTexture(RasterEntry& e, int flip);
  // e's pixels at w x h, its texture locked (the caller unlocks it): its own, or stretched to that
  // size by SDL into scratch. Null when it cannot be read.
  const uint32_t* turnSource(RasterEntry& e, int w, int h, int& stride);
  // Whether e is turned and stretched straight onto the target now (RasterEntry::turnedDirectly);
  // the copies it still has go the first time, so the budget holds those of parts that use them.
  bool directly(RasterEntry& e);
  // The turned copy kept for key (its texture null when it could not be made), or null: none yet.
  Turned* keptTurned(const TurnedKey& key);
  // The copy for e at w x h, turned and mirrored, made when there is none (null: not made).
  Turned* turnedTexture(RasterEntry& e, int w, int h, int degrees, int flip);
  // The canvas's pixels (readback_) for a new copy, turned here or by SDL; the SDL canvas is
  // kept in canvas when it is the one that holds them (false: none).
  bool turnedPixels(RasterEntry& e, int w, int h, int degrees, int flip, Turned& t, SDL_Texture*& canvas);
  // The shown part of the canvas's pixels kept in t (a readable texture, else the SDL canvas).
  void keepShown(Turned& t, SDL_Texture* canvas, bool read);
  Turned* storeTurned(RasterEntry& e, const TurnedKey& key, const Turned& t, bool overlay);
  bool turnedSprite(RasterEntry& e, const SpriteDraw& d);   // d from a turned copy (false: none)
  void evictTurned(size_t room);    // lets the longest unused turned copies go until room fits
  // A raster drawn at another size, unturned, from a copy scaled once (SDL would scale through a
  // temporary surface on every draw). False: not drawn.
  bool blitScaled(RasterEntry& e, int w, int h, int x, int y, int flip, uint32_t rgba);
  // A mask over most of the view drawn at another size (the damage vignette on a screen that is
  // not 16:9), from its alpha scaled once: the raster stays a mask instead of becoming a texture
  // with a colour copy at the other size beside it. False: not drawn.
  bool blitScaledMask(RasterEntry& e, int w, int h, int x, int y, uint32_t rgba);
  // Marks what a draw through SDL may change on the target: the rectangle, turned about the
  // centre (relative to its corner), and a pixel of filtering around it.
  void touched(const SDL_FRect& r, double degrees = 0, SDL_FPoint center = {});
  SDL_Surface* directSurface();   // the software target's pixels when they may be written here
  // Copies the top-left srcW x srcH of a streaming texture to (x, y) on the target, tinted and
  // blended as SDL's own modulated blit does, walking only covered pixels. False when it cannot
  // (no direct target, texture not readable): SDL draws it then.
  bool blitDirect(SDL_Texture* tex, const Coverage& c, int srcW, int srcH, int x, int y, uint32_t rgba);
  // A readable ARGB8888 texture written by write(pixels, pitchPixels), blended (null: none made).
  template <typename Write>
  SDL_Texture* writtenTexture(int w, int h, Write&& write) {
    SDL_Texture* t = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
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
};

}  // namespace eg
