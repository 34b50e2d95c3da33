/*
 * Finds the font files, keeps the opened fonts in one process-wide cache, and wraps, measures and
 * draws text with them. measureText and rasteriseText both lock the cache, get a font from
 * cachedFont and split the text with wrapLines, so the same arguments break into the same lines in
 * both. The lock has to stay held while a font pointer is in use, since another call may resize or
 * close that font.
 */
#include "platform/render/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <mutex>

#include "platform/base/log.h"

namespace eg {

namespace fs = std::filesystem;

namespace {

// One open font per weight, and one more for outlines: each opened font keeps its own copy of the
// font's tables and a cache of rendered glyphs, so a font per pixel size (the game shows dozens)
// held megabytes that only grew. A font is set to the size asked for instead; its glyphs are
// rendered again after a change, which costs little next to a text's texture, made once.
struct Face {
  TTF_Font* font = nullptr;
  int size = 0, outline = 0;
};

struct FontCache {
  // Recursive because the functions nest: measureText holds it while calling cachedFont, which
  // locks again and calls fontPath, which locks once more.
  std::recursive_mutex mutex;
  // Once reported is set, further failures are not logged, so a missing font does not give a line
  // for each text.
  bool initialised = false, reported = false;
  Face faces[2][2];   // [bold][outlined]
  fs::path assets;    // the game's asset folder: its fonts sit inside it or beside it
  // The fonts are closed first, as they may not outlive the library that TTF_Quit shuts down.
  ~FontCache() {
    for (auto& weight : faces)
      for (Face& f : weight)
        if (f.font) TTF_CloseFont(f.font);
    if (initialised) TTF_Quit();
  }
};

FontCache& cache() {
  static FontCache c;
  return c;
}

}  // namespace

// An install keeps the fonts inside the asset folder, a build folder beside it; a system with
// Debian's fonts-dejavu-core has them in their usual place.
fs::path fontPath(bool bold) {
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::vector<fs::path> folders;
  {
    std::lock_guard lock(cache().mutex);
    if (!cache().assets.empty()) {
      fs::path assets = cache().assets.lexically_normal();
      // A trailing slash leaves an empty file name: "data/assets/" becomes "data/assets", so that
      // parent_path() below gives "data" and not the asset folder again.
      if (!assets.has_filename()) assets = assets.parent_path();
      folders.push_back(assets / "fonts");
      folders.push_back(assets.parent_path() / "fonts");
    }
  }
  if (char* base = SDL_GetBasePath()) {
    folders.push_back(fs::path(base) / "fonts");
    SDL_free(base);
  }
  folders.emplace_back("/usr/share/fonts/truetype/dejavu");
  std::error_code ec;
  for (auto& f : folders)
    if (fs::is_regular_file(f / file, ec)) return f / file;
  // Nothing was found, so the first candidate is returned for the error message to name. The list
  // holds at least the system folder.
  return folders.front() / file;
}

void useFontsBeside(const fs::path& assetsDir) {
  FontCache& c = cache();
  std::lock_guard lock(c.mutex);
  if (c.assets == assetsDir) return;
  // The paths are resolved before and after the change, and a weight is closed only when its file
  // differs. Pointers to that weight's fonts are dead afterwards.
  const fs::path before[2] = {fontPath(false), fontPath(true)};
  c.assets = assetsDir;
  // Fonts opened from another folder are let go; the next text opens them from the new one.
  for (int bold = 0; bold < 2; ++bold) {
    if (fontPath(bold != 0) == before[bold]) continue;
    for (Face& f : c.faces[bold])
      if (f.font) {
        TTF_CloseFont(f.font);
        f = Face{};
      }
    c.reported = false;
  }
}

FontLock::FontLock() { cache().mutex.lock(); }
FontLock::~FontLock() { cache().mutex.unlock(); }

TTF_Font* cachedFont(bool bold, int pixelSize, int outline) {
  FontCache& c = cache();
  std::lock_guard lock(c.mutex);
  if (!c.initialised) {
    if (TTF_Init() != 0) {
      if (!c.reported) logError(std::string("font: ") + TTF_GetError());
      c.reported = true;
      return nullptr;
    }
    c.initialised = true;
  }
  pixelSize = std::clamp(pixelSize, 1, 1000);
  outline = std::max(outline, 0);
  // Plain and outlined text have separate slots, so rasteriseText can hold both fonts at once
  // without one request changing the other.
  Face& f = c.faces[bold ? 1 : 0][outline > 0 ? 1 : 0];
  if (!f.font) {
    f.font = TTF_OpenFont(fontPath(bold).string().c_str(), pixelSize);
    if (!f.font) {
      if (!c.reported) logError("font: cannot open " + fontPath(bold).string() + ": " + TTF_GetError());
      c.reported = true;
      return nullptr;
    }
    TTF_SetFontHinting(f.font, TTF_HINTING_LIGHT);
    f.size = pixelSize;
  }
  // The size is recorded only when SDL_ttf accepts it. After a refusal the caller gets null rather
  // than a font of the wrong size, and the next call tries again.
  if (f.size != pixelSize && TTF_SetFontSize(f.font, pixelSize) == 0) f.size = pixelSize;
  if (f.size != pixelSize) return nullptr;
  // Set only on a change, because SDL_ttf drops the font's rendered glyphs each time.
  if (f.outline != outline) {
    TTF_SetFontOutline(f.font, outline);
    f.outline = outline;
  }
  return f.font;
}

static int textWidth(TTF_Font* font, const std::string& s) {
  int w = 0, h = 0;
  if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

void wrapLines(TTF_Font* font, std::string_view text, int wrapWidth, std::vector<std::string>& lines) {
  lines.clear();
  size_t start = 0;
  // The comparison includes the end, so a text ending in a newline gets a last empty line: "a\n"
  // gives "a" and "".
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    if (wrapWidth <= 0 || !font) {
      lines.emplace_back(para);
    } else {
      std::string line;
      size_t i = 0;
      bool any = false;
      // Words are added greedily and joined by one space, so leading and repeated spaces vanish
      // here, while the unwrapped branch above keeps them.
      while (i <= para.size()) {
        size_t sp = para.find(' ', i);
        std::string_view word = para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
        if (!word.empty()) {
          std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
          // An empty line accepts its word unmeasured; this is how an overlong word gets a line of
          // its own.
          if (!line.empty() && textWidth(font, candidate) > wrapWidth) {
            lines.push_back(std::move(line));
            line = std::string(word);
          } else {
            line = std::move(candidate);
          }
          any = true;
        }
        if (sp == std::string_view::npos) break;
        i = sp + 1;
      }
      // A paragraph without words still yields one empty line, which keeps blank lines in the
      // text's height.
      if (!line.empty() || !any) lines.push_back(std::move(line));
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
}

TextRaster::TextRaster(TextRaster&& o) noexcept : fill(o.fill), outline(o.outline), pad(o.pad) {
  o.fill = o.outline = nullptr;
}
// The old surfaces are swapped into o and freed by its destructor.
TextRaster& TextRaster::operator=(TextRaster&& o) noexcept {
  std::swap(fill, o.fill);
  std::swap(outline, o.outline);
  pad = o.pad;
  return *this;
}
TextRaster::~TextRaster() {
  if (fill) SDL_FreeSurface(fill);
  if (outline) SDL_FreeSurface(outline);
}

static SDL_Surface* blankSurface(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // White with zero alpha, so blending white glyphs keeps the colour white at soft edges.
  if (s) SDL_FillRect(s, nullptr, 0x00FFFFFFu);
  return s;
}

TextExtent measureText(std::string_view text, bool bold, int pixelSize, int wrapWidth, int outline) {
  TextExtent out;
  if (text.empty()) return out;
  std::lock_guard lock(cache().mutex);
  TTF_Font* font = cachedFont(bold, pixelSize, 0);
  if (!font) return out;
  std::vector<std::string> lines;
  wrapLines(font, text, wrapWidth, lines);
  for (auto& l : lines) out.width = std::max(out.width, textWidth(font, l));
  out.width += 2 * outline;
  // The last line counts its full height, the ones before it only the line skip: three lines with
  // skip 20, height 22 and outline 2 take 40 + 22 + 4 = 66 pixels.
  out.height = TTF_FontLineSkip(font) * int(lines.size() - 1) + TTF_FontHeight(font) + 2 * outline;
  return out;
}

TextRaster rasteriseText(std::string_view text, bool bold, int pixelSize, int wrapWidth,
                         TextAlignment align, int outline) {
  TextRaster out;
  if (text.empty()) return out;
  std::lock_guard lock(cache().mutex);
  TTF_Font* font = cachedFont(bold, pixelSize, 0);
  TTF_Font* ofont = outline > 0 ? cachedFont(bold, pixelSize, outline) : nullptr;
  if (!font) return out;
  std::vector<std::string> lines;
  wrapLines(font, text, wrapWidth, lines);
  std::vector<int> widths;
  int maxW = 0;
  for (auto& l : lines) {
    widths.push_back(textWidth(font, l));
    maxW = std::max(maxW, widths.back());
  }
  // No line has any width, for instance when the text is only newlines, so both surfaces stay
  // null.
  if (maxW <= 0) return out;
  const int skip = TTF_FontLineSkip(font), height = TTF_FontHeight(font);
  // If the outlined font could not be had, the text is drawn without an outline and without
  // padding.
  const int pad = ofont ? outline : 0;
  const int w = maxW + 2 * pad, h = skip * int(lines.size() - 1) + height + 2 * pad;
  out.pad = pad;
  out.fill = blankSurface(w, h);
  if (ofont) out.outline = blankSurface(w, h);
  if (!out.fill || (ofont && !out.outline)) return TextRaster{};
  const SDL_Color white{255, 255, 255, 255};
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    int x = pad;
    // With a widest line of 100 and this one 60, centring moves it by 20 and right alignment by
    // 40.
    if (align == TextAlignment::Center) x += (maxW - widths[i]) / 2;
    if (align == TextAlignment::Right) x += maxW - widths[i];
    int y = pad + int(i) * skip;
    if (SDL_Surface* g = TTF_RenderUTF8_Blended(font, lines[i].c_str(), white)) {
      // Blending keeps a line's clear pixels from wiping out the line above where their boxes
      // overlap.
      SDL_SetSurfaceBlendMode(g, SDL_BLENDMODE_BLEND);
      SDL_Rect dst{x, y, g->w, g->h};
      SDL_BlitSurface(g, nullptr, out.fill, &dst);
      SDL_FreeSurface(g);
    }
    if (ofont)
      if (SDL_Surface* g = TTF_RenderUTF8_Blended(ofont, lines[i].c_str(), white)) {
        SDL_SetSurfaceBlendMode(g, SDL_BLENDMODE_BLEND);
        // The outlined rendering reaches pad pixels further left and up than the plain one, so it
        // starts that much earlier: the first line's outline at y = 0, its fill at y = pad.
        SDL_Rect dst{x - pad, y - pad, g->w, g->h};
        SDL_BlitSurface(g, nullptr, out.outline, &dst);
        SDL_FreeSurface(g);
      }
  }
  return out;
}

}  // namespace eg
