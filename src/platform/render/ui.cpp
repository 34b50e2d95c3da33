// Scene-data fields of the UI components.
#include "platform/render/ui.h"

#include "platform/render/render.h"

namespace eg {

void Canvas::describe(Fields& f) { f("order", order); }

void UIElement::describe(Fields& f) {
  f("anchor", anchor)("size", size)("pivot", pivot)("color", color)("order", order)("fill", fill);
}

// The base call comes first, so a Text has all the UIElement fields as well as its own.
void Text::describe(Fields& f) {
  UIElement::describe(f);
  f("text", text)("fontSize", fontSize)("align", align)("bold", bold)("outline", outline)("shadow", shadow)
   ("outlineColor", outlineColor);
}

// The new version tells Renderer::Impl::textTextures that its cached textures are stale. Setting
// the same string again changes nothing, so calling this every frame with unchanged text costs no
// new rasterisation.
void Text::setText(const std::string& t) {
  if (t == text) return;
  text = t;
  ++version_;
}

void Image::describe(Fields& f) {
  UIElement::describe(f);
  f("sprite", sprite)("fillAmount", fillAmount)("filled", filled);
}

void Slider::describe(Fields& f) {
  UIElement::describe(f);
  f("minValue", minValue)("maxValue", maxValue)("value", value)("backgroundColor", backgroundColor)
   ("fillColor", fillColor);
}

}  // namespace eg
