#pragma once
// The game font (DejaVu Sans and Sans Bold, Latin and Cyrillic) and text rasterisation.
// Fonts are shared by every renderer and thread; each call takes the font lock, so the scene
// loader may rasterise captions off the main thread.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace eg {

// Where the font files are: inside or beside the asset folder, next to the binary (fonts/), or
// the system's DejaVu folder.
std::filesystem::path fontPath(bool bold);
// The asset folder the fonts are looked for in (the game sets it when it starts).
void useFontsBeside(const std::filesystem::path& assetsDir);

// The font at a pixel size and outline width; null when the file is missing. Call with
// fontLock() held; the font belongs to the cache and keeps that size and outline until the next
// call for the same weight, with or without an outline, asks for others.
TTF_Font* cachedFont(bool bold, int pixelSize, int outline = 0);
class FontLock {
 public:
  FontLock();
  ~FontLock();
  FontLock(const FontLock&) = delete;
  FontLock& operator=(const FontLock&) = delete;
};

// Splits UTF-8 text into lines no wider than wrapWidth pixels (0: no wrapping), breaking at
// spaces and at '\n'. A single word wider than the limit keeps its own line. Needs the lock.
void wrapLines(TTF_Font* font, std::string_view text, int wrapWidth, std::vector<std::string>& lines);

// The size in pixels a text takes when drawn: its wrapped lines' widest and all their height,
// with an outline of that width around them; {0, 0} when the font is missing. Takes the lock.
struct TextExtent { int width = 0, height = 0; };
TextExtent measureText(std::string_view text, bool bold, int pixelSize, int wrapWidth, int outline);

enum class TextAlignment { Left, Center, Right };

// A block of text as white glyphs and, when outline > 0, a white outline of the same size
// (same origin), both 32-bit ARGB with straight alpha. Either may be null (empty text, no font).
struct TextRaster {
  SDL_Surface* fill = nullptr;
  SDL_Surface* outline = nullptr;
  int pad = 0;   // outline width in pixels around the glyphs
  TextRaster() = default;
  TextRaster(TextRaster&& o) noexcept;
  TextRaster& operator=(TextRaster&& o) noexcept;
  ~TextRaster();
};

TextRaster rasteriseText(std::string_view text, bool bold, int pixelSize, int wrapWidth,
                         TextAlignment align, int outline);

}  // namespace eg
