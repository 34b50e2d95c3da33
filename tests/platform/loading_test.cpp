/*
 * Steps a running game frame by frame through asynchronous scene loads and checks what the game
 * can see meanwhile: progress, the scene in place, the busy flag and the log. loadAsync hands back
 * an operation to poll, and the load moves on only as the test calls frame(). Each test builds its
 * own games, so nothing carries over between them. The cases cover success, failure, competing
 * requests, closing the game in mid-load and sprite rasters.
 */
#include "platform/scene/loading.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/assets/assets.h"
#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/render/render.h"
#include "platform/service_test_game.h"

namespace eg {
namespace {

using test::ServiceGame;

struct Observed {
  std::vector<float> progress;   // seen by the game in each frame before the scene changed
  // Stays -1 if the load fails or the frames run out. Two unfinished loads would therefore compare
  // equal, so callers check done() as well.
  int framesToDone = -1;
};

// Runs frames until the load is done or failed, noting the progress each frame sees.
Observed watch(Game& game, const LoadOperation& op, int maxFrames = 120) {
  Observed o;
  // Progress is read before the frame runs: a load that finishes in frame 3 leaves three entries
  // and framesToDone 3. The frame limit ends the loop for a load that never settles.
  for (int i = 1; i <= maxFrames && !op.done() && !op.failed(); ++i) {
    o.progress.push_back(op.progress());
    game.frame();
    if (op.done()) o.framesToDone = i;
  }
  return o;
}

class Loading : public ::testing::TestWithParam<std::string> {};

TEST_P(Loading, ProgressRisesOverSeveralFramesThenTheNewSceneReplacesTheOld) {
  ServiceGame game;
  ASSERT_TRUE(game->loadScene("loading_start"));
  auto op = game->loading().loadAsync(GetParam());
  ASSERT_TRUE(op);
  EXPECT_TRUE(game->loading().busy());
  EXPECT_FALSE(op->failed());

  std::vector<std::string> scenesWhileLoading;
  Observed o;
  for (int i = 1; i <= 60 && !op->done(); ++i) {
    o.progress.push_back(op->progress());
    scenesWhileLoading.push_back(game->scene().name());
    game->frame();
    // Set on every pass, unlike in watch(); the assertion on done() below makes the last value the
    // finishing frame.
    o.framesToDone = i;
  }
  ASSERT_TRUE(op->done());
  EXPECT_FALSE(op->failed());
  EXPECT_FALSE(game->loading().busy());

  // Visible for a few frames, never backwards, ending at 0.9; short all the same.
  int between = 0;
  for (size_t i = 0; i < o.progress.size(); ++i) {
    if (i) {
      EXPECT_GE(o.progress[i], o.progress[i - 1]);
    }
    // Adds one for each value strictly inside the range: 0, 0.3, 0.6, 0.9 would count 2.
    between += o.progress[i] > 0 && o.progress[i] < 0.9f;
  }
  EXPECT_GE(between, 2);
  EXPECT_FLOAT_EQ(o.progress.back(), 0.9f) << "one frame shows the load complete";
  // Progress stays at 0.9 after the change of scene, so completion must be read from done(), not
  // from progress reaching 1.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_LE(o.framesToDone, 10);
  for (auto& s : scenesWhileLoading) EXPECT_EQ(s, "loading_start") << "the old scene goes on while loading";

  Scene& scene = game->scene();
  // The scene takes its name from the request as given, so one loaded by path is named by that
  // path.
  EXPECT_EQ(scene.name(), GetParam());
  EXPECT_EQ(scene.find("Start Marker"), nullptr);
  ASSERT_NE(scene.find("Left Crate"), nullptr);
  EXPECT_NE(scene.find("Left Crate")->child("Marker"), nullptr) << "templates placed by templates";
  ASSERT_NE(scene.find("Speaker"), nullptr);
  EXPECT_TRUE(scene.find("Speaker")->getComponent<AudioSource>()->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(ByNameOrPath, Loading,
                         ::testing::Values("loading_target",
                                           (test::serviceAssets() / "scenes" / "loading_target.json").string()));

TEST(LoadingPace, TheSameFramesWhateverTheTimeScale) {
  ServiceGame running, frozen;
  // Scaled time stands still here while frames go on, so a load paced by scaled time would never
  // finish.
  frozen->time().setTimeScale(0);
  auto a = running->loading().loadAsync("loading_target");
  auto b = frozen->loading().loadAsync("loading_target");
  Observed oa = watch(*running, *a), ob = watch(*frozen, *b);
  EXPECT_TRUE(a->done());
  EXPECT_TRUE(b->done());
  // Compared exactly: the pace may depend on the count of frames, not on how long the reading
  // takes.
  EXPECT_EQ(oa.progress, ob.progress);
  EXPECT_EQ(oa.framesToDone, ob.framesToDone);
}

TEST(LoadingFailure, AMissingSceneIsALoggedErrorAndTheSceneGoesOn) {
  ServiceGame game;
  ASSERT_TRUE(game->loadScene("loading_start"));
  LogCapture log;
  auto op = game->loading().loadAsync("no_such_scene");
  ASSERT_TRUE(op);
  // Already failed before any frame has run, yet the operation is not null, so callers can poll it
  // as usual.
  EXPECT_TRUE(op->failed());
  EXPECT_TRUE(log.contains("error: cannot load scene \"no_such_scene\""));
  EXPECT_FALSE(game->loading().busy());
  game->frames(20);
  EXPECT_FALSE(op->done());
  EXPECT_EQ(game->scene().name(), "loading_start");
  EXPECT_NE(game->scene().find("Start Marker"), nullptr);
}

TEST(LoadingFailure, ASceneThatCannotBeReadFailsAfterItsFramesAndTheSceneGoesOn) {
  ServiceGame game;
  ASSERT_TRUE(game->loadScene("loading_start"));
  LogCapture log;
  auto op = game->loading().loadAsync("loading_broken");
  ASSERT_FALSE(op->failed()) << "the file exists; reading it is the loader's work";
  watch(*game, *op, 30);
  EXPECT_TRUE(op->failed());
  EXPECT_FALSE(op->done());
  EXPECT_TRUE(log.contains("scenes/loading_broken.json")) << (log.lines().empty() ? "" : log.lines().back());
  EXPECT_EQ(game->scene().name(), "loading_start");
  // The loader is free again.
  auto next = game->loading().loadAsync("loading_target");
  watch(*game, *next);
  EXPECT_TRUE(next->done());
}

TEST(LoadingRequests, OneLoadAtATime) {
  ServiceGame game;
  ASSERT_TRUE(game->loadScene("loading_start"));
  LogCapture log;
  auto first = game->loading().loadAsync("loading_target");
  // Puts the first load under way, so both requests below arrive in the middle of it.
  game->frame();
  EXPECT_EQ(game->loading().loadAsync("loading_target"), first) << "the same scene again: the same load";
  auto other = game->loading().loadAsync("loading_start");
  EXPECT_TRUE(other->failed()) << "another scene while busy is refused";
  EXPECT_TRUE(log.contains("while \"loading_target\" is loading"));
  watch(*game, *first);
  EXPECT_TRUE(first->done());
  EXPECT_EQ(game->scene().name(), "loading_target");
}

TEST(LoadingShutdown, AGameClosedDuringALoadStopsItsWorker) {
  for (int frames : {0, 1, 3}) {
    ServiceGame game;
    auto op = game->loading().loadAsync("loading_target");
    game->frames(frames);
    // The test still holds the operation after the game is gone, so it must stay readable and must
    // not claim success.
    game.game.reset();
    EXPECT_FALSE(op->done()) << frames;
  }
}

TEST(LoadingWithRenderer, SpritesOfTheNewSceneArriveRasterised) {
  ServiceGame game(true);
  ASSERT_NE(game->renderer(), nullptr);
  ASSERT_TRUE(game->loadScene("loading_start"));
  const Sprite* box = game->assets().sprite("fixture_box");
  ASSERT_NE(box, nullptr);
  const float ppu = game->renderer()->pixelsPerUnit();
  // Without this check, a raster made before the load would let the final one pass for nothing.
  EXPECT_FALSE(game->renderer()->hasRaster(*box, ppu));
  auto op = game->loading().loadAsync("loading_target");
  Observed o = watch(*game, *op);
  ASSERT_TRUE(op->done());
  EXPECT_TRUE(game->renderer()->hasRaster(*box, ppu));
  EXPECT_LE(o.framesToDone, 10);
}

}  // namespace
}  // namespace eg
