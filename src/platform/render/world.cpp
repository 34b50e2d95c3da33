// The draw list (world parts and UI elements of the active objects the camera sees) and the
// world pass: sprites and lines.
#include <algorithm>
#include <cmath>

#include "platform/render/renderer_impl.h"
#include "platform/render/software/compositor.h"
#include "platform/scene/scene.h"

namespace eg {

// Walks the tree depth first with its own stack, a parent before its children, and fills items.
// The scene must have a main camera.
void Renderer::Impl::collect(const Scene& scene) {
  items.clear();
  stack.clear();
  const Camera& cam = *scene.mainCamera();
  const auto& roots = scene.roots();
  // Pushed backwards, so that the first root is popped first; the children below are pushed the
  // same way.
  for (size_t i = roots.size(); i-- > 0;) stack.push_back({roots[i], nullptr, {}, {1, 1}});
  while (!stack.empty()) {
    Visit v = stack.back();
    stack.pop_back();
    const GameObject& o = *v.o;
    // Its children are not pushed either, so the whole subtree drops out.
    if (!o.activeInHierarchy() || o.isDestroying()) continue;
    // Layout below a canvas: offsets and scales in reference pixels, up to the canvas.
    Vec2 off = v.offset, sc = v.scale;
    if (v.canvas) {
      Vec3 lp = o.localPosition();
      Vec2 ls = o.localScale();
      // A position is scaled by the ancestors' scale and not by the object's own: offset (100, 0),
      // scale (2, 2) and local position (10, 5) give (120, 10).
      off = {v.offset.x + v.scale.x * lp.x, v.offset.y + v.scale.y * lp.y};
      sc = {v.scale.x * ls.x, v.scale.y * ls.y};
    }
    const Canvas* canvas = v.canvas;
    bool parts = false;
    // The canvas is looked for in a pass of its own, so an element listed before the Canvas on the
    // same object still belongs to it. A canvas below another one starts the layout afresh.
    for (auto& c : o.components()) {
      if (c->isBehaviour()) continue;
      if (auto* cv = dynamic_cast<const Canvas*>(c.get())) {
        canvas = cv;
        off = {};
        sc = {1, 1};
      } else {
        parts = true;
      }
    }
    // Tests this object's own depth only; its children are still visited and tested by theirs.
    if (parts && cam.seesDepth(o.position().z)) {
      for (auto& c : o.components()) {
        const Component* comp = c.get();
        if (comp->isBehaviour()) continue;
        DrawItem it{0, 0, 0, o.serial(), DrawKind::Sprite, comp, nullptr, {}, {1, 1}};
        if (auto* s = dynamic_cast<const SpriteRenderer*>(comp)) {
          if (!s->visible || !s->sprite || s->color.a <= 0) continue;   // nothing to see
          it.order = s->order;
        } else if (auto* l = dynamic_cast<const LineRenderer*>(comp)) {
          if (!l->visible) continue;
          it.kind = DrawKind::Line;
          it.order = l->order;
        } else if (auto* e = dynamic_cast<const UIElement*>(comp)) {
          if (dynamic_cast<const Text*>(e)) it.kind = DrawKind::Text;
          else if (dynamic_cast<const Image*>(e)) it.kind = DrawKind::Image;
          else if (dynamic_cast<const Slider*>(e)) it.kind = DrawKind::Slider;
          else continue;
          // Under a canvas the canvas order comes first and the element's order second; outside
          // one, the element's order takes the first place, as for sprites.
          if (canvas) {
            it.band = 1;
            it.order = canvas->order;
            it.order2 = e->order;
            it.canvas = canvas;
            it.offset = off;
            it.scale = sc;
          } else {
            it.order = e->order;
          }
        } else {
          continue;
        }
        if (!it.canvas && it.order >= kOverlayOrder) it.band = 2;   // windows above the HUD
        items.push_back(it);
      }
    }
    const auto& kids = o.children();
    for (size_t i = kids.size(); i-- > 0;) stack.push_back({kids[i], canvas, off, sc});
  }
}

// Sprites and lines use the main view. An element whose canvas is bound to another camera is laid
// out in that camera's view, and own is declared out here so that v can point to it through the
// switch.
void Renderer::Impl::draw(const DrawItem& item, const Camera& mainCam) {
  const View* v = &view;
  View own;
  if (item.canvas && item.canvas->camera && item.canvas->camera != &mainCam) {
    own = View::of(*item.canvas->camera, width, height);
    v = &own;
  }
  switch (item.kind) {
    case DrawKind::Sprite: {
      SpriteDraw d;
      if (spriteDraw(static_cast<const SpriteRenderer&>(*item.comp), d)) issue(d);
      break;
    }
    case DrawKind::Line: drawLine(static_cast<const LineRenderer&>(*item.comp)); break;
    case DrawKind::Text: drawText(static_cast<const Text&>(*item.comp), item, *v); break;
    case DrawKind::Image: drawImage(static_cast<const Image&>(*item.comp), item, *v); break;
    case DrawKind::Slider: drawSlider(static_cast<const Slider&>(*item.comp), item, *v); break;
  }
}

// Works out everything a sprite's copy needs without drawing it; issue does the drawing. The
// sprite must not be null, which collect has checked. False means there is nothing to draw, and
// then nothing is added to laid.
bool Renderer::Impl::spriteDraw(const SpriteRenderer& r, SpriteDraw& out) {
  out = {};
  const Uint8 alpha = colorByte(r.color.a);
  if (alpha == 0) return false;
  RasterEntry* raster = spriteRaster(*r.sprite);
  if (!raster) return false;
  const Sprite& sp = *r.sprite;
  const GameObject& o = r.object();
  const Vec3 p = o.position();
  const Vec2 ls = o.lossyScale();
  float w = std::abs(sp.size.x * ls.x) * view.ppu, h = std::abs(sp.size.y * ls.y) * view.ppu;
  if (w < 0.01f || h < 0.01f) return false;
  const SDL_FPoint at = view.toScreen(p.xy());
  // A 30x40 sprite has a diagonal of 50 and a reach of 70, so with its pivot inside it no angle
  // can bring it back into view.
  const float reach = w + h;   // more than the distance from the pivot to any corner
  if (at.x + reach < view.x || at.x - reach > view.x + view.w || at.y + reach < view.y || at.y - reach > view.y + view.h)
    return false;
  // flipX and a negative x scale cancel each other out.
  const bool flipH = r.flipX != (ls.x < 0), flipV = ls.y < 0;
  // The pivot is mirrored with the picture, so the sprite flips in place around it: pivot.x 0.25
  // at width 100 is 25 from the left, or 75 when flipped. Vertically the unflipped case has the 1
  // -, because the pivot counts from the bottom and the screen from the top.
  const float px = (flipH ? 1 - sp.pivot.x : sp.pivot.x) * w;
  const float py = (flipV ? sp.pivot.y : 1 - sp.pivot.y) * h;
  // The raster was rounded to whole pixels; an unscaled sprite is drawn at exactly that size, so
  // the target copies it instead of stretching it by a fraction of a pixel.
  if (std::abs(w - float(raster->w)) <= 0.5f) w = float(raster->w);
  if (std::abs(h - float(raster->h)) <= 0.5f) h = float(raster->h);
  out.raster = raster;
  out.dst = {at.x - px, at.y - py, w, h};
  out.center = {px, py};
  out.flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
  out.angle = -o.angle();
  out.rgba = uint32_t(colorByte(r.color.r)) << 24 | uint32_t(colorByte(r.color.g)) << 16 |
             uint32_t(colorByte(r.color.b)) << 8 | alpha;
  laid.push_back({&o, out.dst.x, out.dst.y, out.dst.w, out.dst.h, Renderer::LaidKind::Sprite});
  return true;
}

void Renderer::Impl::issue(const SpriteDraw& d) {
  if (Compositor* c = shortcut(); c && c->sprite(d)) return;
  RasterEntry& e = *d.raster;
  // The pixels must be there before a texture is asked for.
  SDL_Texture* tex = ensurePixels(e) ? textureOf(e) : nullptr;
  if (!tex) return;
  copy(tex, d, d.flip, SDL_BLENDMODE_BLEND);
  ++stats.drawn;
}

void Renderer::Impl::copy(SDL_Texture* tex, const SpriteDraw& d, int flip, SDL_BlendMode mode) {
  // The casts keep the low byte: 0xff8040c0 gives red ff, green 80, blue 40 and alpha c0. A
  // texture keeps its modulation between draws, so it is set for each copy.
  SDL_SetTextureColorMod(tex, Uint8(d.rgba >> 24), Uint8(d.rgba >> 16), Uint8(d.rgba >> 8));
  SDL_SetTextureAlphaMod(tex, Uint8(d.rgba));
  SDL_SetTextureBlendMode(tex, mode);
  if (flip == 0 && d.angle == 0) SDL_RenderCopyF(sdl, tex, nullptr, &d.dst);
  else SDL_RenderCopyExF(sdl, tex, nullptr, &d.dst, d.angle, &d.center, SDL_RendererFlip(flip));
}

void Renderer::Impl::drawLine(const LineRenderer& l) {
  const GameObject& o = l.object();
  Vec2 a = l.worldSpace ? l.start.xy() : o.transformPoint(l.start).xy();
  Vec2 b = l.worldSpace ? l.end.xy() : o.transformPoint(l.end).xy();
  Vec2 d = (b - a).normalized();
  if (d == Vec2{}) return;
  // The width is applied after the ends are in world space, so the object's scale does not thicken
  // the line. From (0, 0) to (10, 0) with width 2, n is (0, 1) and the corners run (0, 1), (10,
  // 1), (10, -1), (0, -1).
  Vec2 n = Vec2{-d.y, d.x} * (l.width * 0.5f);
  const Vec2 corners[4] = {a + n, b + n, b - n, a - n};
  const SDL_Color c{colorByte(l.color.r), colorByte(l.color.g), colorByte(l.color.b), colorByte(l.color.a)};
  if (c.a == 0) return;
  SDL_Vertex verts[4];
  for (int i = 0; i < 4; ++i) verts[i] = {view.toScreen(corners[i]), c, {0, 0}};
  // Two triangles that share the diagonal from corner 0 to corner 2.
  static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(sdl, nullptr, verts, 4, kQuad, 6);
  float x0 = verts[0].position.x, y0 = verts[0].position.y, x1 = x0, y1 = y0;
  for (const SDL_Vertex& v : verts) {
    x0 = std::min(x0, v.position.x);
    y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x);
    y1 = std::max(y1, v.position.y);
  }
  // SDL has been given the line by now; the compositor gets just its bounding box.
  if (Compositor* c = shortcut()) c->line({x0, y0, x1 - x0, y1 - y0});
  ++stats.drawn;
}

}  // namespace eg
