// Playing a script into a headless game: keys and touches reach the input at their time, taps
// press over an object and lift a frame later, awaits hold back what follows.
#include <gtest/gtest.h>

#include <vector>

#include "app/script_player.h"
#include "app_test_support.h"
#include "platform/scene/behaviour.h"
#include "platform/render/camera.h"
#include "platform/input/input.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"

namespace eg {
namespace {

// Runs a real headless game whose script player is updated just before each frame, while a
// recorder component copies what the input reports during that frame. Each test builds the game
// from a script text, runs a number of frames, then looks up single frames by number and compares
// them with the script's times. Objects that a script names have to be created by the test before
// the frames that need them.
struct Seen {
  uint64_t frame;
  bool keyD;
  std::vector<Touch> touches;
  bool away;
};

class ScriptRecorder : public Behaviour {
 public:
  std::vector<Seen> seen;
  void everyFrame() override {
    seen.push_back({game().time().frameCount(), game().input().key(Key::D), game().input().touches(), game().input().away()});
  }
};

struct ScriptGame {
  // Declared before the game and so destroyed after it, because the game is given this folder's
  // path.
  test::TempDir data;
  std::unique_ptr<Game> game;
  ScriptRecorder* rec = nullptr;
  std::unique_ptr<ScriptPlayer> player;
  explicit ScriptGame(const char* script) {
    GameConfig cfg;
    cfg.dataDir = data.path();
    cfg.width = 1600;
    cfg.height = 900;
    game = std::make_unique<Game>(cfg);
    // The component below is created by its name, so the type is registered first; the cast relies
    // on that name yielding a ScriptRecorder.
    game->registry().add<ScriptRecorder>("ScriptRecorder");
    Scene& s = game->emptyScene();
    rec = static_cast<ScriptRecorder*>(s.createObject("Recorder").addComponent("ScriptRecorder"));
    InputScript parsed;
    std::vector<std::string> errors;
    // A constructor can't use ASSERT, so a script that doesn't parse marks the test failed and
    // construction still carries on.
    EXPECT_TRUE(parseScript(script, "test.txt", parsed, errors)) << ::testing::PrintToString(errors);
    player = std::make_unique<ScriptPlayer>(std::move(parsed));
    // The hook keeps a pointer to this ScriptGame, which must therefore stay where it was built
    // for as long as frames run.
    game->beforeFrame = [this](Game& g) { player->update(g); };
  }
  // A missing frame fails the test and yields an empty record, so check the touch count or use
  // at(0) before reading a touch. The reference points into the recorder's vector, which may
  // reallocate when more frames run.
  const Seen& at(uint64_t frame) const {
    for (auto& s : rec->seen) if (s.frame == frame) return s;
    static Seen none{};
    ADD_FAILURE() << "frame " << frame << " not recorded";
    return none;
  }
};

TEST(ScriptPlayer, KeysAndTouchesArriveAtTheirTime) {
  // Frame n runs at n/60 s of run time.
  ScriptGame t("0.05 key D down\n0.05 touch 2 down 0.25 0.5\n+0.05 key D up\n0.1 touch 2 up 0.5 1\n");
  t.game->frames(8);
  EXPECT_FALSE(t.at(2).keyD);
  EXPECT_TRUE(t.at(3).keyD);
  EXPECT_TRUE(t.at(5).keyD);
  // The "+0.05" counts from the event before it: 0.05 + 0.05 = 0.1 s, which is frame 6.
  EXPECT_FALSE(t.at(6).keyD);
  ASSERT_EQ(t.at(3).touches.size(), 1u);
  EXPECT_EQ(t.at(3).touches[0].fingerId, 2);
  EXPECT_EQ(t.at(3).touches[0].phase, TouchPhase::Began);
  // Script positions are fractions of the screen: 0.25 x 1600 = 400 and 0.5 x 900 = 450.
  EXPECT_EQ(t.at(3).touches[0].position, (Vec2{400, 450}));
  ASSERT_EQ(t.at(6).touches.size(), 1u);
  EXPECT_EQ(t.at(6).touches[0].phase, TouchPhase::Ended);
  EXPECT_EQ(t.at(6).touches[0].position, (Vec2{800, 900}));
  EXPECT_TRUE(t.player->finished());
  EXPECT_NEAR(t.player->lastEventTime(), 6.0 / 60, 1e-6);
}

// The window lines send what the window sends: the player looks away, and back.
TEST(ScriptPlayer, WindowFocusLinesReachTheInputAsTheWindowsEvents) {
  ScriptGame t("0.05 window focus-lost\n0.1 window focus-gained\n");
  t.game->frames(8);
  EXPECT_FALSE(t.at(2).away);
  EXPECT_TRUE(t.at(3).away);
  EXPECT_TRUE(t.at(5).away);
  EXPECT_FALSE(t.at(6).away);
}

TEST(ScriptPlayer, TapPressesOverTheColliderAndLiftsNextFrame) {
  ScriptGame t("0 tap \"Button\"\n0.1 hold \"Button\" 0.1\n");
  GameObject& b = t.game->scene().createObject("Button");
  b.setPosition(Vec3{2, 1, 0});
  // The offset moves the collider's centre to (3, 1), away from the object's own position (2, 1),
  // so a tap aimed at the object's origin would fail the position checks.
  static_cast<BoxCollider*>(b.addComponent("BoxCollider"))->offset = {1, 0};
  Vec3 expected = t.game->scene().mainCamera()->worldToScreen({3, 1, 0});
  t.game->frames(20);
  auto& down = t.at(1).touches;
  ASSERT_EQ(down.size(), 1u);
  EXPECT_GE(down[0].fingerId, 900);
  EXPECT_EQ(down[0].phase, TouchPhase::Began);
  EXPECT_NEAR(down[0].position.x, expected.x, 1e-3);
  EXPECT_NEAR(down[0].position.y, expected.y, 1e-3);
  ASSERT_EQ(t.at(2).touches.size(), 1u);
  EXPECT_EQ(t.at(2).touches[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(t.at(3).touches.empty());
  // The hold from 0.1 s (frame 6) lasts 0.1 s: lifted in frame 12.
  EXPECT_EQ(t.at(6).touches.at(0).phase, TouchPhase::Began);
  EXPECT_NE(t.at(6).touches.at(0).fingerId, down[0].fingerId);
  EXPECT_EQ(t.at(11).touches.at(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(t.at(12).touches.at(0).phase, TouchPhase::Ended);
  EXPECT_FALSE(t.player->failed()) << t.player->failure();
}

TEST(ScriptPlayer, AwaitHoldsBackLaterEventsAndTimesOut) {
  ScriptGame t("0 await \"Door\" 1\n+0.05 key D down\n0.2 await \"Never\" 0.5\n0.3 key D up\n");
  t.game->frames(10);
  // Ten frames are about 0.17 s, well within the await's limit of 1 s; without the await the key
  // would be down from frame 3.
  for (auto& s : t.rec->seen) EXPECT_FALSE(s.keyD) << s.frame;
  GameObject& door = t.game->scene().createObject("Door");
  t.game->frames(5);   // seen at frame 11; the key goes 0.05 s later, in frame 14
  EXPECT_FALSE(t.at(13).keyD);
  EXPECT_TRUE(t.at(14).keyD);
  (void)door;
  // The second await gives up after 0.5 s, or 30 frames, so 60 more run past its end.
  t.game->frames(60);
  ASSERT_TRUE(t.player->failed());
  EXPECT_NE(t.player->failure().find("test.txt:3:"), std::string::npos) << t.player->failure();
  EXPECT_NE(t.player->failure().find("\"Never\""), std::string::npos) << t.player->failure();
  EXPECT_TRUE(t.rec->seen.back().keyD);   // nothing after the failed await was played
}

}  // namespace
}  // namespace eg
