// Placeholder until the rendering services land: keeps the engine linkable.
#include "platform/ads.h"
#include "platform/app.h"
#include "platform/asset_catalogues.h"
#include "platform/audio.h"
#include "platform/loading.h"
#include "platform/loop.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace eg {
void SpriteRenderer::describe(Fields& f) { f("sprite", sprite)("color", color)("flipX", flipX)("order", order)("visible", visible); }
void LineRenderer::describe(Fields& f) { f("start", start)("end", end)("worldSpace", worldSpace)("width", width)("color", color)("order", order)("visible", visible); }
void Animator::describe(Fields& f) { f("animSet", animSet)("speed", speed); }
// All names share one integer, so the last value set under one name is what getInteger returns for
// another.
void Animator::setInteger(const char*, int v) { state_ = v; }
int Animator::getInteger(const char*) const { return state_; }
// Only the pointer is stored, so the caller keeps ownership and must keep the set alive.
void Animator::setAnimSet(const AnimSet* s) { animSet = s; }
void Animator::onActivate() {}
void Animator::onDeactivate() {}
struct Renderer::Impl {};
Renderer::Renderer(Game&, bool) : impl_(std::make_unique<Impl>()) {}
// The destructor sits below the definition of Impl because deleting through unique_ptr needs the
// complete type.
Renderer::~Renderer() = default;
void Renderer::render(Scene&) {}
// False for any path: nothing is saved.
bool Renderer::saveScreenshot(const std::filesystem::path&) { return false; }
void Renderer::handleWindowEvent(const void*) {}
void Renderer::toggleFullscreen() {}

void Canvas::describe(Fields& f) { f("order", order); }
void UIElement::describe(Fields& f) { f("anchor", anchor)("size", size)("pivot", pivot)("color", color)("order", order); }
// Shared element fields go first, then the fields of the text itself.
void Text::describe(Fields& f) { UIElement::describe(f); f("text", text)("fontSize", fontSize)("align", align)("bold", bold)("outline", outline)("outlineColor", outlineColor); }
// An equal string returns with the version unchanged, so cached textures that compare the version
// stay valid. A change from "1" to "2" raises it by one.
void Text::setText(const std::string& t) { if (t != text) { text = t; ++version_; } }
void Image::describe(Fields& f) { UIElement::describe(f); f("sprite", sprite)("fillAmount", fillAmount)("filled", filled); }
void Slider::describe(Fields& f) { UIElement::describe(f); f("minValue", minValue)("maxValue", maxValue)("value", value)("backgroundColor", backgroundColor)("fillColor", fillColor); }

// Sets the flag without loading anything, so code that checks it sees the step as done.
void loadSpriteCatalogue(Assets& a) { a.catalogues().spritesLoaded = true; }
void loadAnimCatalogue(Assets& a) { a.catalogues().animsLoaded = true; }
}  // namespace eg
