/*
 * Drives the ads service frame by frame and compares the ordered list of callbacks it delivers.
 * One recorder can listen for initialisation, loads and shows at once, noting each callback as a
 * short string, and tests run frames until enough have arrived. A flag shared by a frame hook and
 * a probe behaviour tells callbacks between frames from those inside one. A successful show needs
 * initialize, then load, then show, and uses up the loaded ad. The rest covers failure modes,
 * forgotten listeners, mode names and the overlay's pixels.
 */
#include "platform/ads/ads.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/services/loop.h"
#include "platform/service_test_game.h"

namespace eg {
namespace {

using test::ServiceGame;

constexpr const char* kUnit = "rewardedVideo";

// Marks the frame steps as done for this frame: callbacks must only come after them.
struct StepsDone : Behaviour {
  // Static, so the recorder can read it without knowing the probe object. The beforeFrame hook
  // clears it, the probe sets it during the frame, and it stays true until the next frame begins.
  static inline bool done = false;
  void everyFrame() override { done = true; }
};

// Hears everything, noting each callback and whether it came between frames.
struct Recorder : AdsInitListener, AdsLoadListener, AdsShowListener {
  // heard and frames grow together: entry i of both belongs to the same callback.
  std::vector<std::string> heard;
  std::vector<uint64_t> frames;
  // May stay null; callbacks are then noted with frame 0.
  Game* game = nullptr;
  int inFrame = 0;
  void note(std::string s) {
    heard.push_back(std::move(s));
    frames.push_back(game ? game->time().frameCount() : 0);
    // The flag is still false when a callback comes before the frame's steps have run, so a
    // correct service leaves this count at 0.
    if (!StepsDone::done) ++inFrame;
  }
  void onInitializationComplete() override { note("init complete"); }
  void onInitializationFailed(AdsInitError e, const std::string&) override { note(std::string("init failed ") + toString(e)); }
  void onAdLoaded(const std::string& id) override { note("loaded " + id); }
  void onAdFailedToLoad(const std::string& id, AdsLoadError e, const std::string&) override {
    note("load failed " + id + " " + toString(e));
  }
  void onShowFailure(const std::string& id, AdsShowError e, const std::string&) override {
    note("show failed " + id + " " + toString(e));
  }
  void onShowStart(const std::string& id) override { note("show start " + id); }
  void onShowClick(const std::string& id) override { note("click " + id); }
  void onShowComplete(const std::string& id, AdsCompletion c) override {
    note("complete " + id + (c == AdsCompletion::Completed ? " Completed" : c == AdsCompletion::Skipped ? " Skipped" : " Unknown"));
  }
};

class AdsService : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name has to be registered before addComponent can create the probe from it.
    game->registry().add<StepsDone>("StepsDone");
    game->emptyScene().createObject("Probe").addComponent("StepsDone");
    game->beforeFrame = [](Game&) { StepsDone::done = false; };
    rec.game = game.game.get();
  }
  Ads& ads() { return game->ads(); }
  // Frames until the recorder has heard n callbacks in all (at most a few seconds).
  int until(size_t n, int maxFrames = 600) {
    int f = 0;
    while (rec.heard.size() < n && f < maxFrames) { game->frame(); ++f; }
    return f;
  }
  // Leaves one loaded ad and an empty record. The record must also be empty on entry, as the two
  // callbacks are compared exactly.
  void readyToShow() {
    ads().initialize("1234567", true, &rec);
    ads().load(kUnit, &rec);
    until(2);
    ASSERT_EQ(rec.heard, (std::vector<std::string>{"init complete", "loaded rewardedVideo"}));
    rec.heard.clear();
  }
  ServiceGame game;
  Recorder rec;
};

// Delays are measured in frames at 60 a second: 0.2 s is 12, 0.5 s is 30 and 5 s is 300.
TEST_F(AdsService, AWatchedVideoCompletesAfterItsCountdownOfUnscaledTime) {
  ads().initialize("1234567", true, &rec);
  ads().load(kUnit, &rec);   // asked before initialisation is through: it waits for it
  EXPECT_FALSE(ads().isInitialized());
  const int initFrames = until(1);
  EXPECT_NEAR(initFrames, 12, 1) << "about 0.2 s";
  EXPECT_TRUE(ads().isInitialized());
  // Counted from the end of initialisation, though the load was asked for earlier. If its delay
  // had run alongside the initialisation, only about 18 frames would be left here.
  const int loadFrames = until(2);
  EXPECT_NEAR(loadFrames, 30, 1) << "about 0.5 s";

  game->time().setTimeScale(0);   // the game freezes while the video plays
  ads().show(kUnit, &rec);
  // The state changes at once, while the show start callback comes with a later frame.
  EXPECT_TRUE(ads().isShowing());
  until(3);
  // Counting restarts once show start has been heard, so the frame that delivered it is added
  // back. The video runs to its end although the time scale is 0.
  const int videoFrames = until(4, 1000) + 1;
  EXPECT_NEAR(videoFrames, 300, 2) << "about 5 s";
  EXPECT_FALSE(ads().isShowing());
  EXPECT_EQ(rec.heard, (std::vector<std::string>{"init complete", "loaded rewardedVideo", "show start rewardedVideo",
                                                 "complete rewardedVideo Completed"}));
  EXPECT_EQ(rec.inFrame, 0) << "every callback between frames";
  // Strictly rising frame numbers mean that no two callbacks share a frame.
  for (size_t i = 1; i < rec.frames.size(); ++i) EXPECT_LT(rec.frames[i - 1], rec.frames[i]);
  // Another second of frames would reveal a repeated or late callback.
  game->frames(60);
  EXPECT_EQ(rec.heard.size(), 4u);
}

TEST_F(AdsService, SkippingGivesSkippedAndTheSkipButtonSkips) {
  readyToShow();
  ads().show(kUnit, &rec);
  game->frames(30);
  // Positions are fractions of the screen, from the top left. Both taps on the video are consumed,
  // yet the record below holds a single click.
  EXPECT_TRUE(ads().handlePointer(0.5f, 0.4f)) << "taps on the video are the overlay's";
  EXPECT_TRUE(ads().handlePointer(0.5f, 0.4f));
  EXPECT_TRUE(ads().handlePointer(0.88f, 0.08f)) << "the skip button, top right";
  // The overlay closes with the tap itself; the Skipped callback follows in a later frame.
  EXPECT_FALSE(ads().isShowing());
  until(3);
  EXPECT_EQ(rec.heard, (std::vector<std::string>{"show start rewardedVideo", "click rewardedVideo",
                                                 "complete rewardedVideo Skipped"}));
  EXPECT_FALSE(ads().handlePointer(0.88f, 0.08f)) << "nothing to consume once closed";

  // A script's skip and finish.
  rec.heard.clear();
  ads().load(kUnit, &rec);
  until(1);
  ads().show(kUnit, &rec);
  // Skipped before any frame has run, and show start must still be heard before the completion.
  ads().skipVideo();
  // The record is not cleared between these rounds, so the targets 3, 4 and 6 are running totals.
  until(3);
  ads().load(kUnit, &rec);
  until(4);
  ads().show(kUnit, &rec);
  game->frame();
  ads().finishVideo();
  until(6);
  EXPECT_EQ(rec.heard, (std::vector<std::string>{"loaded rewardedVideo", "show start rewardedVideo",
                                                 "complete rewardedVideo Skipped", "loaded rewardedVideo",
                                                 "show start rewardedVideo", "complete rewardedVideo Completed"}));
}

TEST_F(AdsService, ShowsThatCannotHappenAreShowFailures) {
  ads().show(kUnit, &rec);
  until(1);
  EXPECT_EQ(rec.heard.back(), "show failed rewardedVideo NOT_INITIALIZED");
  rec.heard.clear();
  // The failed show above leaves nothing behind: initialising and loading still work afterwards.
  readyToShow();
  // Three requests without a frame between them. They are answered in the order asked, and the two
  // failures do not disturb the video that started.
  ads().show("otherUnit", &rec);
  ads().show(kUnit, &rec);
  ads().show(kUnit, &rec);
  until(3);
  EXPECT_EQ(rec.heard, (std::vector<std::string>{"show failed otherUnit NOT_READY", "show start rewardedVideo",
                                                 "show failed rewardedVideo ALREADY_SHOWING"}));
  // Loading while the video shows prepares the next one; the shown ad is used up.
  ads().load(kUnit, &rec);
  until(4);
  EXPECT_EQ(rec.heard.back(), "loaded rewardedVideo");
  EXPECT_TRUE(ads().isShowing());
  ads().finishVideo();
  // Finishing frees the service at once, so the ad loaded during the first video can be shown
  // without waiting for a frame.
  ads().show(kUnit, &rec);
  until(6);
  EXPECT_EQ(rec.heard[4], "complete rewardedVideo Completed");
  EXPECT_EQ(rec.heard[5], "show start rewardedVideo");
  ads().skipVideo();
  // Both loaded ads are now used up, so this show fails. Entry 6 is the skipped completion and
  // entry 7 this failure.
  ads().show(kUnit, &rec);
  until(8);
  EXPECT_EQ(rec.heard[7], "show failed rewardedVideo NOT_READY");
}

struct ModeCase {
  AdsMode mode;
  // Must not be empty: PrintTo reads the first entry.
  std::vector<std::string> heard;   // after initialize, load, then a show once loads are through
};
void PrintTo(const ModeCase& c, std::ostream* os) { *os << "ads mode " << int(c.mode) << ", first heard: " << c.heard.front(); }

class AdsModes : public AdsService, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(AdsModes, TheGameHearsEachFailureInItsTurn) {
  // Set before initialize, since the offline mode already fails there.
  ads().setMode(GetParam().mode);
  ads().initialize("1234567", true, &rec);
  ads().load(kUnit, &rec);
  until(2);
  // Leaves time for an unexpected third callback to appear before the show is asked for.
  game->frames(40);
  ads().show(kUnit, &rec);
  until(GetParam().heard.size());
  game->frames(10);
  EXPECT_EQ(rec.heard, GetParam().heard);
  EXPECT_EQ(rec.inFrame, 0);
  EXPECT_FALSE(ads().isShowing());
}

// Each mode breaks a different step: Offline the initialisation and all that depends on it, NoFill
// the load, ShowFail the show, which then fails without a show start. The lambda names the tests
// by the mode's number.
INSTANTIATE_TEST_SUITE_P(
    Modes, AdsModes,
    ::testing::Values(
        ModeCase{AdsMode::Offline, {"init failed INTERNAL_ERROR", "load failed rewardedVideo INITIALIZE_FAILED",
                                    "show failed rewardedVideo NOT_INITIALIZED"}},
        ModeCase{AdsMode::NoFill, {"init complete", "load failed rewardedVideo NO_FILL", "show failed rewardedVideo NOT_READY"}},
        ModeCase{AdsMode::ShowFail, {"init complete", "loaded rewardedVideo", "show failed rewardedVideo VIDEO_PLAYER_ERROR"}}),
    [](const auto& info) { return std::to_string(int(info.param.mode)); });

TEST_F(AdsService, AFailedLoadCanBeRetriedAtOnceWithoutFlooding) {
  ads().setMode(AdsMode::Offline);
  // The menu's way: each failure asks for a new load straight away.
  struct Retrier : AdsLoadListener {
    Ads* ads = nullptr;
    int failures = 0;
    void onAdLoaded(const std::string&) override {}
    // Asks again from inside the failure callback, so the service has to accept a load while it is
    // delivering one.
    void onAdFailedToLoad(const std::string& id, AdsLoadError, const std::string&) override { ++failures; ads->load(id, this); }
  } retrier;
  retrier.ads = &ads();
  // No listener is given for initialisation; the load still hears that it failed.
  ads().initialize("1234567", true, nullptr);
  ads().load(kUnit, &retrier);
  game->frames(120);   // 2 s
  // Three or four failures in 120 frames mean that each retry waits about half a second. Answering
  // a retry in the very next frame would give a count near 120.
  EXPECT_GE(retrier.failures, 3);
  EXPECT_LE(retrier.failures, 4);
  // The last retry is still pending and the retrier is a local, while the game lives on until the
  // fixture is destroyed.
  ads().forget(&retrier);
}

TEST_F(AdsService, AnInvalidGameIdFailsInitialisation) {
  ads().initialize("12345", true, &rec);
  until(1);
  EXPECT_EQ(rec.heard, (std::vector<std::string>{"init failed INVALID_ARGUMENT"}));
  EXPECT_FALSE(ads().isInitialized());
}

TEST_F(AdsService, AForgottenListenerIsNeverCalled) {
  // On the heap, so that it can really be destroyed while its requests are pending.
  auto gone = std::make_unique<Recorder>();
  gone->game = game.game.get();
  ads().initialize("1234567", true, gone.get());
  ads().load(kUnit, gone.get());
  ads().load(kUnit, &rec);
  // Recorder's three listener bases have addresses of their own, so the service was handed two
  // different pointers into this object. One call has to cover both before the memory is freed.
  ads().forget(static_cast<const void*>(gone.get()));   // the whole object, not one of its faces
  gone.reset();
  until(1);
  EXPECT_EQ(rec.heard, (std::vector<std::string>{"loaded rewardedVideo"}));

  // Forgotten during a show: the video still ends, nobody is told.
  auto viewer = std::make_unique<Recorder>();
  // This recorder has no game set, so only its texts are of use here.
  ads().show(kUnit, viewer.get());
  game->frame();
  EXPECT_EQ(viewer->heard.size(), 1u);
  ads().forget(viewer.get());
  viewer.reset();
  // With its listener gone, the video must still end and clear the showing state.
  ads().finishVideo();
  game->frames(5);
  EXPECT_FALSE(ads().isShowing());

  // Forgotten by a callback that is being delivered together with it.
  struct Forgetter : AdsLoadListener {
    Ads* ads; const void* other;
    void onAdLoaded(const std::string&) override { ads->forget(other); }
    void onAdFailedToLoad(const std::string&, AdsLoadError, const std::string&) override {}
  } forgetter;
  forgetter.ads = &ads();
  forgetter.other = &rec;
  rec.heard.clear();
  // Asked first, so the forgetter is called first and removes rec while rec's own callback is
  // already due. The 40 frames that follow outlast the load's 30.
  ads().load(kUnit, &forgetter);
  ads().load(kUnit, &rec);
  game->frames(40);
  EXPECT_TRUE(rec.heard.empty());
}

TEST(AdsModeNames, ParseTheCommandLineWords) {
  struct Case { const char* text; AdsMode mode; bool ok; };
  for (const Case& c : {Case{"ok", AdsMode::Ok, true}, Case{"offline", AdsMode::Offline, true},
                        Case{"nofill", AdsMode::NoFill, true}, Case{"showfail", AdsMode::ShowFail, true},
                        Case{"OFFLINE", AdsMode::Ok, false}, Case{"", AdsMode::Ok, false}}) {
    // Starts as the opposite of the expected result, so a parser that leaves the flag untouched
    // fails the case. Words are case-sensitive, and an unknown one gives Ok with the flag false.
    bool ok = !c.ok;
    EXPECT_EQ(Ads::parseMode(c.text, &ok), c.mode) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
}

TEST(AdsModeNames, TheGameTakesItsModeFromTheConfiguration) {
  // Declared before the game, so the folder outlives it.
  test::TempDir data;
  GameConfig cfg;
  cfg.dataDir = data.path();
  cfg.assetsDir = test::serviceAssets();
  cfg.adsMode = "nofill";
  Game game(cfg);
  // The mode is in force once the game is constructed, before any frame.
  EXPECT_EQ(game.ads().mode(), AdsMode::NoFill);
}

// The overlay drawn into a software renderer: nothing when idle, the video and its labels when showing.
TEST_F(AdsService, TheOverlayCoversTheScreenOnlyWhileShowing) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 540, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(r, nullptr);
  // Takes fractions of the surface: (0.5, 0.5) reads row 270, column 480. The pitch is in bytes,
  // so the row is found on a byte pointer before the cast to 32-bit pixels.
  auto pixel = [&](float fx, float fy) {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + int(fy * 540) * surface->pitch;
    return reinterpret_cast<const Uint32*>(row)[int(fx * 960)];
  };
  // In ARGB8888 red sits at shift 16, green at 8 and blue at 0.
  auto channel = [](Uint32 p, int shift) { return int((p >> shift) & 0xFF); };
  // A light grey whose channels add up to 600, far above the limit of 120 for the backdrop, so an
  // overlay that was not drawn cannot pass.
  SDL_SetRenderDrawColor(r, 200, 200, 200, 255);
  SDL_RenderClear(r);
  ads().render(r, 960, 540);
  EXPECT_EQ(pixel(0.1f, 0.9f), pixel(0.5f, 0.5f)) << "idle: nothing drawn";

  readyToShow();
  ads().show(kUnit, &rec);
  game->frames(30);
  SDL_RenderClear(r);
  ads().render(r, 960, 540);
  const Uint32 backdrop = pixel(0.05f, 0.95f);
  EXPECT_LT(channel(backdrop, 16) + channel(backdrop, 8) + channel(backdrop, 0), 120) << "dark backdrop";
  const Uint32 testLabel = pixel(0.03f, 0.09f);
  EXPECT_GT(channel(testLabel, 16), 2 * channel(testLabel, 8)) << "the red TEST AD box";
  const Uint32 skip = pixel(0.82f, 0.06f);
  EXPECT_GT(channel(skip, 0), channel(backdrop, 0) + 20) << "the skip button stands out";
  ads().skipVideo();
  // The renderer draws into the surface, so it goes first.
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace eg
