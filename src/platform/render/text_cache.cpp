// Text textures, kept on each Text and rendered again only when what they show changes: the
// string, the pixel size, the wrap width, the style. Colours are applied when drawing.
#include <cmath>

#include "platform/render/font.h"
#include "platform/render/renderer_impl.h"

namespace eg {

TextTextures::~TextTextures() {
  if (owner.expired()) return;   // the renderer went first and took its textures with it
  if (fill) SDL_DestroyTexture(fill);
  if (outline) SDL_DestroyTexture(outline);
}

static bool sameOwner(const std::weak_ptr<char>& a, const std::shared_ptr<char>& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

TextTextures* Renderer::Impl::textTextures(const Text& t, int pixelSize, int wrap) {
  const int outlinePx = t.outline ? std::max(1, int(std::lround(float(pixelSize) * 0.07f))) : 0;
  auto* tt = static_cast<TextTextures*>(t.renderCache.get());
  if (tt && sameOwner(tt->owner, alive) && tt->version == t.version() && tt->pixelSize == pixelSize &&
      tt->wrap == wrap && tt->outlinePx == outlinePx && tt->bold == t.bold && tt->align == t.align && tt->text == t.text)
    return tt;
  auto fresh = std::make_shared<TextTextures>();
  fresh->owner = alive;
  fresh->text = t.text;
  fresh->version = t.version();
  fresh->pixelSize = pixelSize;
  fresh->wrap = wrap;
  fresh->outlinePx = outlinePx;
  fresh->bold = t.bold;
  fresh->align = t.align;
  const TextAlignment align = t.align == TextAlign::Left    ? TextAlignment::Left
                              : t.align == TextAlign::Right ? TextAlignment::Right
                                                            : TextAlignment::Center;
  TextRaster r = rasteriseText(t.text, t.bold, pixelSize, wrap, align, outlinePx);
  ++stats.textRasters;
  if (r.fill) {
    fresh->fill = makeTexture(r.fill, fresh->fillCoverage);
    fresh->w = r.fill->w;
    fresh->h = r.fill->h;
    fresh->pad = r.pad;
    if (fresh->fill) SDL_SetTextureBlendMode(fresh->fill, SDL_BLENDMODE_BLEND);
  }
  if (r.outline) {
    fresh->outline = makeTexture(r.outline, fresh->outlineCoverage);
    if (fresh->outline) SDL_SetTextureBlendMode(fresh->outline, SDL_BLENDMODE_BLEND);
  }
  t.renderCache = fresh;
  return fresh.get();
}

}  // namespace eg
