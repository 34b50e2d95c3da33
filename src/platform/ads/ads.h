#pragma once
// Rewarded advertising: the service interface the game calls and the listeners it answers.
// Every callback is delivered on the game thread, between frames.
#include <memory>
#include <string>

namespace eg {

class Game;

enum class AdsInitError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class AdsLoadError { Unknown, Initialize, Internal, InvalidArgument, NoFill, Timeout };
enum class AdsShowError { Unknown, NotInitialized, NotReady, VideoPlayerError, InvalidArgument, NoConnection, AlreadyShowing, InternalError };
enum class AdsCompletion { Completed, Skipped, Unknown };

const char* toString(AdsInitError e);
const char* toString(AdsLoadError e);
const char* toString(AdsShowError e);

class AdsInitListener {
 public:
  virtual ~AdsInitListener() = default;
  virtual void onInitializationComplete() = 0;
  virtual void onInitializationFailed(AdsInitError error, const std::string& message) = 0;
};

class AdsLoadListener {
 public:
  virtual ~AdsLoadListener() = default;
  virtual void onAdLoaded(const std::string& adUnitId) = 0;
  virtual void onAdFailedToLoad(const std::string& adUnitId, AdsLoadError error, const std::string& message) = 0;
};

class AdsShowListener {
 public:
  virtual ~AdsShowListener() = default;
  virtual void onShowFailure(const std::string& adUnitId, AdsShowError error, const std::string& message) = 0;
  virtual void onShowStart(const std::string& adUnitId) {}
  virtual void onShowClick(const std::string& adUnitId) {}
  virtual void onShowComplete(const std::string& adUnitId, AdsCompletion state) = 0;
};

enum class AdsMode { Ok, Offline, NoFill, ShowFail };

// The local implementation plays a full-screen rewarded "video" overlay (labelled as a test in
// test mode) with a countdown of about 5 s of unscaled run time and a skip button; the video ends
// by itself (Completed) or by the skip button (Skipped). Simulated latency: initialisation 0.2 s,
// loading 0.5 s of unscaled run time. A loaded ad serves one show.
// Modes: Ok; Offline - initialisation fails (no network), then every load fails (Initialize);
// NoFill - every load fails with NoFill; ShowFail - loads succeed, every show fails (VideoPlayerError).
class Ads {
 public:
  Ads(Game& game, AdsMode mode);
  ~Ads();
  void initialize(const std::string& gameId, bool testMode, AdsInitListener* listener);
  void load(const std::string& adUnitId, AdsLoadListener* listener);
  void show(const std::string& adUnitId, AdsShowListener* listener);
  // A listener that goes away (its object destroyed) must say so.
  void forget(const void* listener);

  bool isInitialized() const;
  bool isShowing() const;
  // A show was asked for and has not told its end yet: the video plays, or its failure or
  // completion waits to be delivered. The game behind takes no input meanwhile.
  bool awaitingShow() const;
  AdsMode mode() const { return mode_; }
  void setMode(AdsMode m) { mode_ = m; }
  static AdsMode parseMode(const std::string& s, bool* ok = nullptr);

  // For scripts and tests: finish or skip the video being shown.
  void finishVideo();
  void skipVideo();

  // --- frame loop: between frames, delivers due callbacks and runs the overlay ---
  void update();
  bool render(void* sdlRenderer, int width, int height);   // draws the overlay when showing; true: drawn
  // Screen fractions from the top-left corner; true when consumed (every pointer while showing).
  bool handlePointer(float fx, float fy);
  struct Impl;

 private:
  Game& game_;
  AdsMode mode_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eg
