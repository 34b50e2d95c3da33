// Placeholder until the audio, loading, app and ads services land: keeps the engine linkable.
#include "platform/ads.h"
#include "platform/app.h"
#include "platform/asset_catalogues.h"
#include "platform/audio.h"
#include "platform/loading.h"
#include "platform/loop.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace eg {
void AudioSource::describe(Fields& f) { f("clip", clip)("volume", volume)("loop", loop)("playOnCreate", playOnCreate); }
// The play count guards against a second automatic start. A source already played by hand before
// activation is not started again either.
void AudioSource::onActivate() { if (playOnCreate && playCount_ == 0) play(); }
// Deactivation forgets the start time, so a looping source needs a new play() after it is switched
// back on.
void AudioSource::onDeactivate() { stop(); }
void AudioSource::onDestroy() { stop(); }
// Records a start time and nothing else; isPlaying() works out the rest from the clock.
void AudioSource::play() { ++playCount_; startedAt_ = game().time().unscaledTime(); }
void AudioSource::stop() { startedAt_ = -1; }
// The start time must be checked first, as -1 means stopped. Then looping wins over the clip, and
// the null test on clip must precede reading its duration. At exactly the full duration the result
// is already false.
bool AudioSource::isPlaying() const { return startedAt_ >= 0 && (loop || (clip && game().time().unscaledTime() - startedAt_ < clip->duration)); }
struct Audio::Impl {};
Audio::Audio(Game& g, bool) : game_(g), impl_(std::make_unique<Impl>()) {}
Audio::~Audio() = default;
// Stored as given, with no clamping.
void Audio::setMasterVolume(float v) { master_ = v; }
void Audio::pauseAll(bool) {}

void loadSoundCatalogue(Assets& a) { a.catalogues().soundsLoaded = true; }

struct SceneLoading::Impl {};
SceneLoading::SceneLoading(Game&) : impl_(std::make_unique<Impl>()) {}
SceneLoading::~SceneLoading() = default;
// Returns an empty pointer instead of an operation to wait on, so the caller must check for null.
std::shared_ptr<LoadOperation> SceneLoading::loadAsync(const std::string&) { return nullptr; }
void SceneLoading::update() {}
bool SceneLoading::busy() const { return false; }

AppServices::AppServices(Game& g) : game_(g) {}
// Passes the request on to the game, whose reference must stay valid as long as this object.
void AppServices::quit() { game_.quit(); }
bool AppServices::openUrl(const std::string&) { return false; }
bool AppServices::captureScreen(const std::string&) { return false; }

const char* toString(AdsInitError) { return "UNKNOWN"; }
const char* toString(AdsLoadError) { return "UNKNOWN"; }
const char* toString(AdsShowError) { return "UNKNOWN"; }
struct Ads::Impl {};
Ads::Ads(Game& g, AdsMode m) : game_(g), mode_(m), impl_(std::make_unique<Impl>()) {}
Ads::~Ads() = default;
// No callback follows this call, and isInitialized() stays false afterwards.
void Ads::initialize(const std::string&, bool, AdsInitListener*) {}
void Ads::load(const std::string&, AdsLoadListener*) {}
void Ads::show(const std::string&, AdsShowListener*) {}
void Ads::forget(const void*) {}
bool Ads::isInitialized() const { return false; }
bool Ads::isShowing() const { return false; }
// Accepts any text and gives Ok; a null ok pointer is allowed.
AdsMode Ads::parseMode(const std::string&, bool* ok) { if (ok) *ok = true; return AdsMode::Ok; }
void Ads::finishVideo() {}
void Ads::skipVideo() {}
void Ads::update() {}
void Ads::render(void*, int, int) {}
bool Ads::handlePointer(float, float) { return false; }

}  // namespace eg
