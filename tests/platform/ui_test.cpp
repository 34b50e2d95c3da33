// UI layout against the 1920x1080 reference, drawing order, fills and text caching, in pixels.
#include "platform/assets/assets.h"
#include "platform/render/ui.h"
#include "render_fixture.h"

namespace eg::test {
namespace {

// The cast is unchecked, so the type string must name the very class given as T.
template <class T>
T& add(Scene& s, GameObject& o, const char* type) { return static_cast<T&>(s.newComponent(o, type)); }

// An empty scene with a canvas; the screen may be wider than 16:9 (the viewport then is 16:9).
struct UiScene {
  // Pixels per reference unit, from the height alone: a 720 pixel view gives 0.667.
  struct View { float x, y, w, h; float scale() const { return h / 1080.0f; } };
  Game game;
  Scene* scene;
  GameObject* canvas;
  View view;   // the viewport, in pixels

  // A screen wider than 16:9 gets a centred 16:9 viewport. For 2520x1080 the aspect is 2.333, so
  // vw is 0.762 and the view starts at pixel 300 and is 1920 wide.
  UiScene(int w, int h, const std::string& name) : game(renderConfig(w, h, name)) {
    scene = &game.emptyScene();
    Camera& cam = *scene->mainCamera();
    cam.background = {0, 0, 0.5f, 1};
    float aspect = float(w) / float(h);
    if (aspect > 1.7777778f) {
      float vw = 1.0f / (aspect / 1.7777778f);
      cam.setViewport({(1 - vw) * 0.5f, 0, vw, 1});
    }
    view = {cam.viewport.x * float(w), 0, cam.viewport.w * float(w), float(h)};
    canvas = &scene->newObject("Canvas", nullptr);
    add<Canvas>(*scene, *canvas, "Canvas");
  }
  GameObject& element(const char* name, GameObject* parent = nullptr) {
    return scene->newObject(name, parent ? parent : canvas);
  }
  // Position, size, anchor and pivot are in the terms of the reference layout, not screen pixels;
  // without a parent the element hangs directly on the canvas.
  Image& image(const char* name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size, Color c, GameObject* parent = nullptr) {
    GameObject& o = element(name, parent);
    o.setLocalPosition({pos, 0});
    auto& im = add<Image>(*scene, o, "Image");
    im.anchor = anchor;
    im.pivot = pivot;
    im.size = size;
    im.color = c;
    return im;
  }
  // Called once the objects are built and before the first frame. It hands over a copy of the root
  // list as it stands, so objects created later are not in it.
  void start() { scene->startNewObjects(std::vector<GameObject*>(scene->roots().begin(), scene->roots().end())); }
  // Screen pixel of a reference point given from the viewport's bottom-left.
  std::pair<int, int> ref(float rx, float ry) const {
    // Reference y grows upwards and pixel rows downwards, hence the subtraction. At 1280x720 the
    // point (40, 940) lands on pixel (26, 93), fractions being cut off.
    return {int(view.x + rx * view.scale()), int(view.y + view.h - ry * view.scale())};
  }
};

struct LayoutCase {
  int w, h;
  Vec2 anchor, pivot, pos, size;
  Vec2 parentPos;     // a plain parent object between the canvas and the element
  float left, bottom; // the expected lower-left corner in reference pixels
};

// The expected corner is the anchor's point on the 1920x1080 reference, plus the parent's and the
// element's positions, minus pivot times size. In the last case x is 1920 - 100 - 10 - 100 = 1710
// and y is 0 + 20 + 30 - 0 = 50. The wide screens expect the same reference numbers as the 16:9
// ones.
TEST(Ui, ElementsLayOutAgainstTheReferenceFromTheirAnchor) {
  const LayoutCase cases[] = {
      {1920, 1080, {0, 0}, {0, 0}, {20, 10}, {100, 50}, {0, 0}, 20, 10},
      {1920, 1080, {1, 1}, {1, 1}, {-20, -10}, {100, 50}, {0, 0}, 1920 - 120, 1080 - 60},
      {1920, 1080, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {0, 0}, 860, 490},
      {1280, 720, {0, 1}, {0, 1}, {40, -40}, {100, 100}, {0, 0}, 40, 1080 - 140},
      {2520, 1080, {0, 0}, {0, 0}, {20, 10}, {100, 50}, {0, 0}, 20, 10},
      {2520, 1080, {1, 0}, {1, 0}, {-10, 30}, {100, 50}, {-100, 20}, 1920 - 210, 50},
  };
  for (const LayoutCase& c : cases) {
    UiScene ui(c.w, c.h, "ui_layout");
    GameObject& group = ui.element("Group");
    group.setLocalPosition({c.parentPos, 0});
    ui.image("Box", c.anchor, c.pivot, c.pos, c.size, {1, 0, 0, 1}, &group);
    ui.start();
    ui.game.frame();
    Pixels px(ui.game);
    const Rgb red{255, 0, 0}, bg{0, 0, 128};
    // The four edges in reference units; t is the upper one, as y grows upwards here.
    const float l = c.left, b = c.bottom, r = l + c.size.x, t = b + c.size.y;
    auto probe = [&](float rx, float ry) { auto [x, y] = ui.ref(rx, ry); return px.at(x, y); };
    const std::string where = std::to_string(c.w) + "x" + std::to_string(c.h) + " at " + std::to_string(int(l)) + "," +
                              std::to_string(int(b));
    // Two opposite corners are enough to fix position and size: 3 units inside must be red, 4
    // units outside must be background.
    EXPECT_TRUE(probe(l + 3, b + 3).near(red)) << where;
    EXPECT_TRUE(probe(r - 3, t - 3).near(red)) << where;
    // An outside probe is made only where the box leaves room for it, so that it never falls off
    // the viewport.
    if (l > 5) { EXPECT_TRUE(probe(l - 4, b + 3).near(bg)) << where; }
    if (b > 5) { EXPECT_TRUE(probe(l + 3, b - 4).near(bg)) << where; }
    if (r < 1915) { EXPECT_TRUE(probe(r + 4, t - 3).near(bg)) << where; }
    if (t < 1075) { EXPECT_TRUE(probe(r - 3, t + 4).near(bg)) << where; }
  }
}

// The bars are 400 wide and start at 100, so a quarter ends at 200 and a half at 300; the probes
// stand 10 units to either side of those edges.
TEST(Ui, ImageFillAndSliderShowTheirProportionFromTheLeft) {
  UiScene ui(1920, 1080, "ui_fill");
  Image& plain = ui.image("Plain", {0, 0}, {0, 0}, {100, 100}, {400, 50}, {0, 1, 0, 1});
  plain.filled = true;
  plain.fillAmount = 0.25f;
  Image& pic = ui.image("Picture", {0, 0}, {0, 0}, {100, 200}, {400, 50}, {1, 1, 1, 1});
  // The same fill with a sprite, so that cropping a picture is covered as well as shortening a
  // plain rectangle.
  pic.sprite = ui.game.assets().sprite("white_square");
  pic.filled = true;
  pic.fillAmount = 0.5f;
  Image& whole = ui.image("Whole", {0, 0}, {0, 0}, {100, 300}, {400, 50}, {1, 1, 0, 1});
  whole.fillAmount = 0.1f;   // not "filled": drawn whole
  GameObject& bar = ui.element("Health");
  bar.setLocalPosition({100, 400, 0});
  auto& slider = add<Slider>(*ui.scene, bar, "Slider");
  slider.anchor = {0, 0};
  slider.pivot = {0, 0};
  slider.size = {400, 50};
  slider.minValue = 0;
  slider.maxValue = 4;
  // (3 - 0) / (4 - 0) is 0.75, which puts the end of the fill at 100 + 300 = 400, between the
  // probes at 390 and 410. Past it the background shows, 0.2 * 255 = 51 in each channel.
  slider.value = 3;
  slider.backgroundColor = {0.2f, 0.2f, 0.2f, 1};
  slider.fillColor = {1, 0, 0, 1};
  ui.start();
  ui.game.frame();
  Pixels px(ui.game);
  auto at = [&](float rx, float ry) { auto [x, y] = ui.ref(rx, ry); return px.at(x, y); };
  const Rgb bg{0, 0, 128};
  struct { const char* what; float x, y; Rgb want; } probes[] = {
      {"quarter fill inside", 190, 125, {0, 255, 0}}, {"quarter fill beyond", 210, 125, bg},
      {"half sprite fill inside", 290, 225, {255, 255, 255}}, {"half sprite fill beyond", 310, 225, bg},
      {"not filled: whole", 490, 325, {255, 255, 0}},
      {"slider fill at 3/4", 390, 425, {255, 0, 0}}, {"slider background after 3/4", 410, 425, {51, 51, 51}},
  };
  for (auto& p : probes) EXPECT_TRUE(at(p.x, p.y).near(p.want)) << p.what << ": " << at(p.x, p.y);
}

TEST(Ui, DrawnAboveTheWorldByCanvasThenElementOrderAndSkipsHiddenOnes) {
  UiScene ui(1920, 1080, "ui_order");
  GameObject& world = ui.scene->newObject("WorldSprite", nullptr);
  auto& sr = add<SpriteRenderer>(*ui.scene, world, "SpriteRenderer");
  sr.sprite = ui.game.assets().sprite("white_square");
  sr.order = 4999;   // the highest world order still below every canvas
  // Scaled up so that the sprite still shows 150 units left of the centre, beyond the widest
  // element there.
  world.setLocalScale({4, 4});
  // On the first canvas: a later-created element with a lower order goes below.
  ui.image("Top", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {1, 0, 0, 1}).order = 2;
  // Top spans 910 to 1010 and Bottom 860 to 1060, so 960 shows which of them is above and 880
  // shows Bottom alone over the world sprite.
  ui.image("Bottom", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}, {0, 1, 0, 1}).order = 1;
  // A second canvas with a higher order covers the first one's elements on the right.
  GameObject& second = ui.scene->newObject("Canvas2", nullptr);
  add<Canvas>(*ui.scene, second, "Canvas").order = 2000;
  // Its order of -5 is lower than both elements of the first canvas, yet it must cover them:
  // canvas order is compared first and element order only settles ties within a canvas. It spans
  // 1020 to 1120, so the probe at 1040 lies over Bottom as well.
  ui.image("Cover", {0.5f, 0.5f}, {0, 0.5f}, {60, 0}, {100, 300}, {1, 1, 0, 1}, &second).order = -5;
  Image& off = ui.image("Off", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {1, 1, 1, 1});
  off.object().setActive(false);
  Image& far = ui.image("Far", {1, 0}, {1, 0}, {0, 0}, {100, 100}, {1, 1, 1, 1});
  // Only the depth differs from a normal element here: it is active and white, and still its
  // corner must show plain background.
  far.object().setLocalPosition({0, 0, 10});
  ui.start();
  ui.game.frame();
  Pixels px(ui.game);
  auto at = [&](float rx, float ry) { auto [x, y] = ui.ref(rx, ry); return px.at(x, y); };
  EXPECT_TRUE(at(960, 540).near({255, 0, 0})) << "element order within a canvas";
  EXPECT_TRUE(at(960 - 80, 540).near({0, 255, 0})) << "canvas above the world sprite";
  EXPECT_TRUE(at(960 + 80, 540).near({255, 255, 0})) << "higher canvas order on top";
  EXPECT_TRUE(at(960 - 150, 540).near({255, 255, 255})) << "the world sprite outside the UI";
  EXPECT_TRUE(at(50, 50).near({0, 0, 128})) << "inactive element";
  EXPECT_TRUE(at(1870, 50).near({0, 0, 128})) << "element at depth 10";
}

// Modal windows (world order 5000 and above) cover the HUD canvases.
TEST(Ui, WorldOverlayOrderIsDrawnAboveEveryCanvas) {
  UiScene ui(1920, 1080, "ui_overlay");
  ui.image("Hud", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300}, {1, 0, 0, 1});
  GameObject& window = ui.scene->newObject("Window", nullptr);
  auto& sr = add<SpriteRenderer>(*ui.scene, window, "SpriteRenderer");
  sr.sprite = ui.game.assets().sprite("white_square");
  // The counterpart of the 4999 in the test before: one step higher and the sprite passes from
  // below the canvases to above them.
  sr.order = 5000;
  ui.start();
  ui.game.frame();
  Pixels px(ui.game);
  auto [x, y] = ui.ref(960, 540);
  EXPECT_TRUE(px.at(x, y).near({255, 255, 255}));
}

// Pixels of text colour in a screen rectangle: count, and the bounds of their rows and columns.
struct Ink {
  // The bounds start inside out, so the first matching pixel sets both ends. With a count of 0
  // they mean nothing, so callers assert the count before using them.
  int count = 0, minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
};
// The rectangle is half open, x1 and y1 being left out, and is clipped to the picture, so callers
// may pass margins that reach past the screen.
Ink ink(const Pixels& px, Rgb colour, int x0, int y0, int x1, int y1, int tol = 40) {
  Ink k;
  for (int y = std::max(0, y0); y < std::min(px.height(), y1); ++y)
    for (int x = std::max(0, x0); x < std::min(px.width(), x1); ++x)
      if (px.at(x, y).near(colour, tol)) {
        ++k.count;
        k.minX = std::min(k.minX, x); k.maxX = std::max(k.maxX, x);
        k.minY = std::min(k.minY, y); k.maxY = std::max(k.maxY, y);
      }
  return k;
}

// The yellow set here is the colour the wrapping test searches for; a caller that changes it must
// search for the new one.
Text& addText(UiScene& ui, const char* name, const std::string& s, Vec2 size, float fontSize, GameObject* parent = nullptr) {
  GameObject& o = ui.element(name, parent);
  auto& t = add<Text>(*ui.scene, o, "Text");
  t.text = s;
  t.size = size;
  t.fontSize = fontSize;
  t.color = {1, 1, 0, 1};
  return t;
}

// The counter is cumulative, so a step that should cost nothing leaves the number as it was and a
// real change adds exactly one.
TEST(Ui, TextIsRasterisedAgainOnlyWhenItChanges) {
  UiScene ui(1920, 1080, "ui_text_cache");
  Text& t = addText(ui, "Label", "Здоровье 100", {600, 100}, 48);
  ui.start();
  ui.game.frame();
  // Headless frames are drawn when looked at: read the counters through stats() each time.
  auto rasters = [&] { return ui.game.renderer()->stats().textRasters; };
  EXPECT_EQ(rasters(), 1u);
  ui.game.frames(3);
  t.color = {1, 0, 0, 0.5f};
  ui.game.frame();
  EXPECT_EQ(rasters(), 1u) << "unchanged text (a colour change is applied when drawing)";
  t.setText("Здоровье 100");
  ui.game.frame();
  EXPECT_EQ(rasters(), 1u) << "the same string";
  t.setText("Health 90");
  ui.game.frame();
  EXPECT_EQ(rasters(), 2u);
  // The field is assigned without setText, so the renderer has to notice the new string by itself;
  // a cache refreshed only by the setter would stay at 2.
  t.text = "Health 80";   // written directly
  ui.game.frame();
  EXPECT_EQ(rasters(), 3u);
}

// The three boxes are 360 wide with centres 500 apart, which leaves gaps of 140. The search can
// therefore look 40 pixels beyond each side for text that spills out without meeting a
// neighbour's.
TEST(Ui, TextWrapsInsideItsWidthAndKeepsItsAlignment) {
  UiScene ui(1920, 1080, "ui_text_wrap");
  const std::string longText = "ПОСМОТРИ КОРОТКОЕ ВИДЕО, ЧТОБЫ УДВОИТЬ МОНЕТЫ and WATCH A SHORT VIDEO";
  struct Case { TextAlign align; float x; } cases[] = {{TextAlign::Left, -500}, {TextAlign::Center, 0}, {TextAlign::Right, 500}};
  for (auto& c : cases) {
    Text& t = addText(ui, "Wrapped", longText, {360, 400}, 40);
    t.align = c.align;
    t.object().setLocalPosition({c.x, 0, 0});
  }
  Text& one = addText(ui, "OneLine", "LEVEL COMPLETED!", {800, 80}, 40);
  one.object().setLocalPosition({0, 350, 0});
  ui.start();
  ui.game.frame();
  Pixels px(ui.game);
  const Rgb yellow{255, 255, 0};
  // The left edge and top of the middle box, centred on the canvas. At 1920x1080 a reference unit
  // is one pixel, so the other boxes are found by adding their x directly.
  auto [lx, ty] = ui.ref(960 - 180, 540 + 200);
  int lineHeight = 0;
  {
    auto [ox, oy] = ui.ref(960 - 400, 540 + 350 + 40);
    Ink k = ink(px, yellow, ox, oy, ox + 800, oy + 80);
    ASSERT_GT(k.count, 50);
    // The height of the inked rows of a single line of capitals in the same font size, used below
    // as the measure for several lines.
    lineHeight = k.maxY - k.minY + 1;
  }
  int lefts[3], rights[3];
  for (int i = 0; i < 3; ++i) {
    int x0 = lx + int(cases[i].x), x1 = x0 + 360;
    Ink k = ink(px, yellow, x0 - 40, ty, x1 + 40, ty + 400);
    ASSERT_GT(k.count, 100) << i;
    EXPECT_GE(k.minX, x0 - 3) << "inside the width, case " << i;
    EXPECT_LE(k.maxX, x1 + 3) << "inside the width, case " << i;
    EXPECT_GT(k.maxY - k.minY, 3 * lineHeight) << "several lines, case " << i;
    // The free space left and right of the widest ink. Left and right alignment must bring their
    // own side to almost nothing; centring must make the two about equal, with slack for lines of
    // uneven length.
    lefts[i] = k.minX - x0;
    rights[i] = x1 - k.maxX;
  }
  EXPECT_LE(lefts[0], 4) << "left aligned";
  EXPECT_LE(rights[2], 4) << "right aligned";
  EXPECT_NEAR(lefts[1], rights[1], 30) << "centred";
}

// The object has no canvas above it, so its position is a world point and its size follows the
// camera instead of the 1080 reference.
TEST(Ui, TextOutsideACanvasIsDrawnInWorldUnits) {
  Game game(renderConfig(1920, 1080, "ui_world_text"));
  Scene& scene = game.emptyScene();
  scene.mainCamera()->background = {0, 0, 0, 1};
  GameObject& o = scene.newObject("Popup", nullptr);
  o.setLocalPosition({2, 1, 0});
  auto& t = add<Text>(scene, o, "Text");
  t.text = "ЖH";
  t.fontSize = 100;   // one world unit
  t.size = {400, 200};
  t.color = {1, 1, 1, 1};
  // Without an outline the ink's bounds measure the glyphs alone.
  t.outline = false;
  scene.startNewObjects(o);
  game.frame();
  Pixels px(game);
  Ink k = ink(px, {255, 255, 255}, 0, 0, 1920, 1080, 60);
  ASSERT_GT(k.count, 100);
  const Camera& cam = *scene.mainCamera();
  // Pixels per world unit at this resolution; the centre may be off by 0.15 of a unit, about 16
  // pixels.
  const float ppu = 108;
  EXPECT_NEAR((k.minX + k.maxX) / 2.0, cam.worldToScreen({2, 1, 0}).x, 0.15 * ppu);
  EXPECT_NEAR((k.minY + k.maxY) / 2.0, cam.worldToScreen({2, 1, 0}).y, 0.15 * ppu);
  const float capitalHeight = float(k.maxY - k.minY + 1) / ppu;   // about 0.73 of the size
  EXPECT_GT(capitalHeight, 0.6f);
  EXPECT_LT(capitalHeight, 0.9f);
}

// Translucent fills the renderer blends itself on the software target come out exactly as SDL's
// own blending makes them: over opaque and translucent parts, cut by the screen's edge, at
// fractional positions, at the faintest and the strongest alpha.
TEST(Ui, TranslucentFillsMatchSdlBlendingToTheValue) {
  // The odd size gives a scale of 541 / 1080, about 0.501, so even whole reference positions fall
  // between pixels.
  UiScene ui(961, 541, "ui_fills");
  ui.image("Base", {0, 0}, {0, 0}, {10, 10}, {900, 500}, {0.9f, 0.6f, 0.1f, 1});
  ui.image("Half", {0, 0}, {0, 0}, {300.3f, 200.7f}, {500, 400}, {0.1f, 0.7f, 0.9f, 0.5f});
  const float alphas[] = {1 / 255.0f, 0.3f, 0.77f, 254 / 255.0f};
  // The first fill starts at -40.5 and is cut by the left edge. Each next one starts 260 further
  // right and is 400 wide, so neighbours overlap and blend over one another.
  for (int i = 0; i < 4; ++i)
    ui.image("Flash", {0, 0}, {0, 0}, {float(i) * 260 - 40.5f, 120.25f + float(i) * 30}, {400, 700},
             {1, float(i) * 0.3f, 0.2f, alphas[i]});
  ui.start();
  ui.game.frame();
  Renderer& r = *ui.game.renderer();
  std::vector<uint32_t> fast, plain;
  int w = 0, h = 0;
  ASSERT_TRUE(r.readPixels(fast, w, h));
  // No game frame runs between the two reads, so the scene is the same and a difference can only
  // come from how it was drawn.
  r.setShortcuts(false);
  ASSERT_TRUE(r.readPixels(plain, w, h));
  ASSERT_EQ(fast.size(), plain.size());
  size_t differ = 0;
  // The top eight bits of a pixel are left out; the three colour bytes must match exactly, with no
  // tolerance.
  for (size_t i = 0; i < fast.size(); ++i) differ += (fast[i] & 0xffffff) != (plain[i] & 0xffffff);
  EXPECT_EQ(differ, 0u);
}

}  // namespace
}  // namespace eg::test
