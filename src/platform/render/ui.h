#pragma once
// User interface: a canvas bound to a camera, laid out against a 1920x1080 reference; texts,
// images and sliders. A UI element's object position is its offset in reference pixels from its
// anchor on the canvas. A Text outside any canvas is drawn in world space.
//
// Layout under a canvas: the canvas is the camera's viewport rectangle; one reference pixel is
// the smaller of viewport pixel height / 1080 and width / 1920 screen pixels. An element's rectangle is size (times the product of
// the local scales below the canvas) placed with its pivot at: anchor point of the canvas + the
// sum of the local positions of the element's object and its ancestors below the canvas.
// Elements are drawn after the world, by canvas order, then element order, then creation.
// Outside a canvas, elements are in world space with one reference pixel = 0.01 world units
// (fontSize 48 is 0.48 units tall), at the object's world position, drawn among the sprites.
#include <memory>
#include <string>

#include "platform/scene/behaviour.h"
#include "platform/base/math.h"

namespace eg {

class Camera;
class Sprite;

class Canvas : public Component {
 public:
  Camera* camera = nullptr;   // bound on first frame (FindCamera) or by the engine
  int order = 1000;           // above the world
  void describe(Fields& f) override;
};

class UIElement : public Component {
 public:
  Vec2 anchor{0.5f, 0.5f};   // 0..1 of the canvas, from bottom-left
  Vec2 size{100, 100};       // reference pixels
  Vec2 pivot{0.5f, 0.5f};
  Color color{1, 1, 1, 1};
  int order = 0;
  bool fill = false;         // covers the whole canvas whatever its shape (size and anchor unused)
  void describe(Fields& f) override;
};

enum class TextAlign { Left = 0, Center = 1, Right = 2 };

class Text : public UIElement {
 public:
  std::string text;
  float fontSize = 48;       // reference pixels (world units * 100 in world space)
  TextAlign align = TextAlign::Center;
  bool bold = true;
  bool outline = true;       // dark outline for readability
  bool shadow = false;       // a dark copy offset down-right (with or instead of the outline)
  Color outlineColor{0, 0, 0, 0.85f};   // outline and shadow colour
  void describe(Fields& f) override;
  void setText(const std::string& t);   // rasterised again only when it changes
  const std::string& getText() const { return text; }
  uint32_t version() const { return version_; }

  mutable std::shared_ptr<void> renderCache;   // the renderer's textures for this text

 private:
  uint32_t version_ = 0;
};

class Image : public UIElement {
 public:
  const Sprite* sprite = nullptr;   // null: a plain coloured rectangle
  float fillAmount = 1;             // horizontal fill from the left, 0..1
  bool filled = false;              // honour fillAmount
  void describe(Fields& f) override;
};

class Slider : public UIElement {
 public:
  float minValue = 0, maxValue = 1, value = 1;
  Color backgroundColor{0.1f, 0.1f, 0.15f, 0.8f};
  Color fillColor{0.9f, 0.2f, 0.2f, 1};
  void describe(Fields& f) override;
  float normalized() const { return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0; }
};

}  // namespace eg
