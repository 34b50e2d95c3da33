// Placeholder until the presentation services land: keeps the engine linkable.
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
// The name is ignored and one integer serves them all: after setting "a" to 2, reading "b" also
// gives 2.
void Animator::setInteger(const char*, int v) { state_ = v; }
int Animator::getInteger(const char*) const { return state_; }
// Keeps the pointer, not a copy, so the set must outlive its use here. The integer state is not
// reset.
void Animator::setAnimSet(const AnimSet* s) { animSet = s; }
void Animator::onActivate() {}
void Animator::onDeactivate() {}
struct Renderer::Impl {};
Renderer::Renderer(Game&, bool) : impl_(std::make_unique<Impl>()) {}
// Impl is complete at this point, which the unique_ptr member needs in order to delete it.
Renderer::~Renderer() = default;
void Renderer::render(Scene&) {}
// The false result tells the caller that no picture was written.
bool Renderer::saveScreenshot(const std::filesystem::path&) { return false; }
void Renderer::handleWindowEvent(const void*) {}
void Renderer::toggleFullscreen() {}

void Canvas::describe(Fields& f) { f("order", order); }
void UIElement::describe(Fields& f) { f("anchor", anchor)("size", size)("pivot", pivot)("color", color)("order", order); }
// The base call comes first, so the shared element fields precede those of the text.
void Text::describe(Fields& f) { UIElement::describe(f); f("text", text)("fontSize", fontSize)("align", align)("bold", bold)("outline", outline)("outlineColor", outlineColor); }
// The version grows only when the string differs: setting "10" twice on an empty text raises it
// once. The text texture cache compares this number.
void Text::setText(const std::string& t) { if (t != text) { text = t; ++version_; } }
void Image::describe(Fields& f) { UIElement::describe(f); f("sprite", sprite)("fillAmount", fillAmount)("filled", filled); }
void Slider::describe(Fields& f) { UIElement::describe(f); f("minValue", minValue)("maxValue", maxValue)("value", value)("backgroundColor", backgroundColor)("fillColor", fillColor); }

void AudioSource::describe(Fields& f) { f("clip", clip)("volume", volume)("loop", loop)("playOnCreate", playOnCreate); }
// Starts by itself only if play() has never run on this source, so switching the object off and on
// does not replay the sound.
void AudioSource::onActivate() { if (playOnCreate && playCount_ == 0) play(); }
void AudioSource::onDeactivate() { stop(); }
void AudioSource::onDestroy() { stop(); }
// Calling this while already playing restarts the timing from now. The count is never lowered,
// which is what onActivate relies on.
void AudioSource::play() { ++playCount_; startedAt_ = game().time().unscaledTime(); }
// A negative time marks the stopped state, because 0 is a valid start time.
void AudioSource::stop() { startedAt_ = -1; }
// A looping source plays until stopped, even with no clip. Otherwise the elapsed time decides:
// started at 10 with a duration of 2.5, it reads true until just before 12.5. Without a clip it is
// false.
bool AudioSource::isPlaying() const { return startedAt_ >= 0 && (loop || (clip && game().time().unscaledTime() - startedAt_ < clip->duration)); }
struct Audio::Impl {};
Audio::Audio(Game& g, bool) : game_(g), impl_(std::make_unique<Impl>()) {}
Audio::~Audio() = default;
void Audio::setMasterVolume(float v) { master_ = v; }
void Audio::pauseAll(bool) {}

// Only raises the loaded flag; no sprite is read or added here. The two loaders below do the same
// for their own flags.
void loadSpriteCatalogue(Assets& a) { a.catalogues().spritesLoaded = true; }
void loadAnimCatalogue(Assets& a) { a.catalogues().animsLoaded = true; }
void loadSoundCatalogue(Assets& a) { a.catalogues().soundsLoaded = true; }

struct SceneLoading::Impl {};
SceneLoading::SceneLoading(Game&) : impl_(std::make_unique<Impl>()) {}
SceneLoading::~SceneLoading() = default;
// The result is a null pointer for every name, so callers must test it before use. busy() agrees
// that nothing is under way.
std::shared_ptr<LoadOperation> SceneLoading::loadAsync(const std::string&) { return nullptr; }
void SceneLoading::update() {}
bool SceneLoading::busy() const { return false; }

AppServices::AppServices(Game& g) : game_(g) {}
void AppServices::quit() { game_.quit(); }
bool AppServices::openUrl(const std::string&) { return false; }
bool AppServices::captureScreen(const std::string&) { return false; }

// The three overloads are picked by enum type and ignore the value. They return string literals,
// which the caller must not free.
const char* toString(AdsInitError) { return "UNKNOWN"; }
const char* toString(AdsLoadError) { return "UNKNOWN"; }
const char* toString(AdsShowError) { return "UNKNOWN"; }
struct Ads::Impl {};
Ads::Ads(Game& g, AdsMode m) : game_(g), mode_(m), impl_(std::make_unique<Impl>()) {}
Ads::~Ads() = default;
// The listener is neither stored nor called, here or in load and show, so code that waits for a
// callback gets none.
void Ads::initialize(const std::string&, bool, AdsInitListener*) {}
void Ads::load(const std::string&, AdsLoadListener*) {}
void Ads::show(const std::string&, AdsShowListener*) {}
void Ads::forget(const void*) {}
bool Ads::isInitialized() const { return false; }
bool Ads::isShowing() const { return false; }
// The string is not examined: each input gives Ok. The ok pointer is optional and is set to true
// when present.
AdsMode Ads::parseMode(const std::string&, bool* ok) { if (ok) *ok = true; return AdsMode::Ok; }
void Ads::finishVideo() {}
void Ads::skipVideo() {}
void Ads::update() {}
void Ads::render(void*, int, int) {}
bool Ads::handlePointer(float, float) { return false; }
}  // namespace eg
