// A white raster (the damage vignette) is held as its alpha alone on the software renderer and
// drawn from it exactly as its full texture would be drawn: tinted, at the faintest to the
// strongest alpha, over opaque and translucent parts, cut by the screen's edges, on a canvas and
// in the world. Where only a texture can draw it, the texture made from the mask is the raster.
#include <cstring>

#include "platform/assets/assets.h"
#include "platform/render/renderer_impl.h"
#include "platform/render/ui.h"
#include "render_fixture.h"

namespace eg::test {
namespace {

template <class T>
T& add(Scene& s, GameObject& o, const char* type) { return static_cast<T&>(s.newComponent(o, type)); }

struct MaskScene {
  Game game;
  Scene* scene;
  GameObject* canvas;
  const Sprite* vignette;

  MaskScene(int w, int h, const std::string& name) : game(renderConfig(w, h, name)) {
    scene = &game.emptyScene();
    scene->mainCamera()->background = {0.2f, 0.4f, 0.3f, 1};
    canvas = &scene->newObject("Canvas", nullptr);
    add<Canvas>(*scene, *canvas, "Canvas");
    vignette = game.assets().sprite("hud_damage_vignette");
  }
  Image& image(const char* name, Vec2 pos, Vec2 size, Color c, const Sprite* sprite, bool fill = false) {
    GameObject& o = scene->newObject(name, canvas);
    o.setLocalPosition({pos, 0});
    auto& im = add<Image>(*scene, o, "Image");
    im.anchor = im.pivot = {0, 0};
    im.size = size;
    im.color = c;
    im.sprite = sprite;
    im.fill = fill;
    return im;
  }
  void sprite(const char* name, Vec2 at, Color c) {
    GameObject& o = scene->newObject(name, nullptr);
    o.setLocalPosition({at, 0});
    auto& r = add<SpriteRenderer>(*scene, o, "SpriteRenderer");
    r.sprite = vignette;
    r.color = c;
  }
  void start() { scene->startNewObjects(std::vector<GameObject*>(scene->roots().begin(), scene->roots().end())); }
  RasterEntry* entry() {
    Renderer::Impl& m = game.renderer()->impl();
    auto it = m.rasters.find(rasterKey(*vignette, m.ppu));
    return it == m.rasters.end() ? nullptr : &it->second;
  }
};

// Pixels that differ by more than tolerance in a channel.
size_t differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int tolerance = 0) {
  if (a.size() != b.size()) return std::max(a.size(), b.size());
  size_t n = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    int most = 0;
    for (int sh = 0; sh < 24; sh += 8) most = std::max(most, std::abs(int((a[i] >> sh) & 255) - int((b[i] >> sh) & 255)));
    n += most > tolerance;
  }
  return n;
}

TEST(RasterMask, WhiteRasterIsHeldAsItsAlphaAndDrawsAsItsTextureWould) {
  MaskScene s(961, 541, "raster_mask");
  ASSERT_NE(s.vignette, nullptr);
  s.image("Base", {40, 30}, {1500, 900}, {0.9f, 0.6f, 0.1f, 1}, nullptr);
  s.image("Half", {600.3f, 400.7f}, {1000, 800}, {0.1f, 0.7f, 0.9f, 0.5f}, nullptr);
  const float alphas[] = {1 / 255.0f, 0.3f, 0.77f, 1};
  const Color tints[] = {{1, 0, 0, 1}, {1, 1, 1, 1}, {0.2f, 0.9f, 0.4f, 1}, {1, 0.5f, 0, 1}};
  for (int i = 0; i < 4; ++i) {
    Color c = tints[i];
    c.a = alphas[i];
    s.image("Fill", {0, 0}, {0, 0}, c, s.vignette, true);
    // Its own size (1924 reference pixels are its 963), cut by each edge in turn.
    s.image("Cut", {i % 2 ? -700.0f : 900.0f, i < 2 ? -500.0f : 450.0f}, {1924, 1080}, c, s.vignette);
    s.sprite("World", {i % 2 ? -9.5f : 8.7f, i < 2 ? 3.2f : -4.1f}, c);
  }
  s.start();
  s.game.frame();
  Renderer& r = *s.game.renderer();
  std::vector<uint32_t> masked, textured, plain;
  int w = 0, h = 0;
  ASSERT_TRUE(r.readPixels(masked, w, h));

  RasterEntry* e = s.entry();
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(e->mask.empty());
  EXPECT_EQ(e->texture, nullptr);   // drawn from the mask alone
  EXPECT_EQ(r.stats().masks, 1u);

  // The texture made from the mask is the raster as rasterised, pixel for pixel.
  Renderer::Impl& m = r.impl();
  SDL_Texture* tex = m.textureOf(*e);
  ASSERT_NE(tex, nullptr);
  SDL_Surface* fresh = Renderer::rasterise(*s.vignette, m.ppu);
  ASSERT_NE(fresh, nullptr);
  void* pixels = nullptr;
  int pitch = 0;
  ASSERT_EQ(SDL_LockTexture(tex, nullptr, &pixels, &pitch), 0);
  size_t apart = 0;
  for (int y = 0; y < e->h; ++y)
    apart += std::memcmp(static_cast<const uint8_t*>(pixels) + size_t(y) * size_t(pitch),
                         static_cast<const uint8_t*>(fresh->pixels) + size_t(y) * size_t(fresh->pitch), size_t(e->w) * 4) != 0;
  SDL_UnlockTexture(tex);
  SDL_FreeSurface(fresh);
  EXPECT_EQ(apart, 0u) << "rows of the texture made from the mask differ from the raster";

  // The texture takes the mask's place, and the same frame blended from it is the same picture.
  EXPECT_TRUE(e->mask.empty());
  EXPECT_EQ(r.stats().masks, 0u);
  r.setShortcuts(true);   // draws the frame again
  ASSERT_TRUE(r.readPixels(textured, w, h));
  EXPECT_EQ(differing(masked, textured), 0u);

  // SDL's own drawing of it, where the pieces sit at their own size, is nearly the same picture.
  r.setShortcuts(false);
  ASSERT_TRUE(r.readPixels(plain, w, h));
  // SDL stretches the 963-pixel fill to 961 and rounds the fractional places its own way.
  EXPECT_LT(differing(masked, plain, 4), masked.size() / 200);
}

}  // namespace
}  // namespace eg::test
