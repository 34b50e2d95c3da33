// Animators: "State" picks the clip, keyed parts move, time scale 0 freezes; set files are checked.
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/anim.h"
#include "platform/assets/assets.h"
#include "platform/services/loop.h"
#include "platform/render/render.h"
#include "render_fixture.h"

namespace eg::test {
namespace {

// Clip 0 swaps two pictures every 0.1 s while its one-second key track turns the arm by 90
// degrees. Clip 1 moves and scales the hand over half a second, and clip 2 stops on its last
// picture. The angles and times expected below follow from these numbers.
const char* kSet = R"({"clips": {
  "0": {"frames": ["white_square", "test_arrow"], "frameRate": 10,
        "parts": {"Arm": [{"t": 0, "angle": 0}, {"t": 1, "angle": 90}]}},
  "1": {"frames": ["test_caption"], "length": 0.5,
        "parts": {"Arm/Hand": [{"t": 0, "position": [0, 0], "scale": 1}, {"t": 0.5, "position": [1, 0], "scale": [2, 3]}]}},
  "2": {"frames": ["white_square", "test_arrow", "white_circle"], "frameRate": 10, "loop": false}
}})";

// A game with Hero > Arm > Hand and an Animator on Hero. Part paths in the set start below the
// animator's object, hence "Arm" and "Arm/Hand".
struct AnimScene {
  Game game;
  std::unique_ptr<AnimSet> set;
  GameObject* hero;
  GameObject* arm;
  GameObject* hand;
  SpriteRenderer* renderer;
  Animator* animator;

  // The configuration is built in a lambda because game must be constructed in the initialiser
  // list.
  AnimScene() : game([] { GameConfig c; c.dataDir = tempDir("anim"); return c; }()) {
    std::vector<std::string> errors;
    set = parseAnimSet(nlohmann::json::parse(kSet), "hero", "anims/hero.json", game.assets(), errors);
    // The message is evaluated only if the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    Scene& s = game.emptyScene();
    hero = &s.newObject("Hero", nullptr);
    arm = &s.newObject("Arm", hero);
    hand = &s.newObject("Hand", arm);
    // The set keys only x and y, so this depth shows whether posing preserves z.
    hand->setLocalPosition({0, 0, 0.5f});
    renderer = static_cast<SpriteRenderer*>(&s.newComponent(*hero, "SpriteRenderer"));
    animator = static_cast<Animator*>(&s.newComponent(*hero, "Animator"));
    animator->animSet = set.get();
    // The objects made above wait for this call; by now the animator has its set.
    s.startNewObjects(*hero);
  }
  const Sprite* sprite(const char* n) { return game.assets().sprite(n); }
};

TEST(Animator, StatePicksTheClipAndItsSpriteFrames) {
  AnimScene a;
  a.game.frame();
  EXPECT_EQ(a.renderer->sprite, a.sprite("white_square"));
  a.game.frames(6);   // 7/60 s: second frame at 10 per second
  EXPECT_EQ(a.renderer->sprite, a.sprite("test_arrow"));
  a.game.frames(6);   // 13/60 s: cycles back
  EXPECT_EQ(a.renderer->sprite, a.sprite("white_square"));
  a.animator->setInteger("State", 1);
  EXPECT_EQ(a.animator->getInteger("State"), 1);
  // One frame after the change, the new clip's first picture must already be up.
  a.game.frame();
  EXPECT_EQ(a.renderer->sprite, a.sprite("test_caption"));
  a.animator->setInteger("State", 2);   // no loop: stays on the last frame
  // Clip 2 lasts 0.3 s, so a full second runs well past its end.
  a.game.frames(60);
  EXPECT_EQ(a.renderer->sprite, a.sprite("white_circle"));
  a.animator->setInteger("State", 7);   // no clip: the pose stays
  a.game.frames(3);
  EXPECT_EQ(a.renderer->sprite, a.sprite("white_circle"));
}

TEST(Animator, KeyedPartsInterpolateAndLoop) {
  AnimScene a;
  a.game.frames(30);
  // 30 frames are 0.5 s, half of the turn from 0 to 90.
  EXPECT_NEAR(a.arm->localAngle(), 45, 0.01);
  a.game.frames(45);   // 75/60 s: looped a second into the clip
  // 75 frames are 1.25 s; less one loop that leaves 0.25 s, or 22.5 degrees.
  EXPECT_NEAR(a.arm->localAngle(), 22.5, 0.01);
  a.animator->setInteger("State", 1);
  a.game.frames(15);   // a quarter second of a half-second loop
  EXPECT_NEAR(a.hand->localPosition().x, 0.5, 1e-3);
  EXPECT_FLOAT_EQ(a.hand->localPosition().z, 0.5f) << "depth is kept";
  // Halfway between the keys. The single number 1 in the first key stands for both axes, so x goes
  // from 1 to 2 and y from 1 to 3.
  EXPECT_NEAR(a.hand->localScale().x, 1.5, 1e-3);
  EXPECT_NEAR(a.hand->localScale().y, 2.0, 1e-3);
  EXPECT_NEAR(a.arm->localAngle(), 22.5, 0.01) << "parts of other clips are left alone";
}

TEST(Animator, StateChangeRestartsTheClipAndTheSameValueDoesNot) {
  AnimScene a;
  a.game.frames(30);
  a.animator->setInteger("State", 0);
  // Setting the value it already has leaves the clip at 0.5 s.
  EXPECT_NEAR(a.animator->clipTime(), 0.5, 1e-4);
  a.animator->setInteger("State", 1);
  a.animator->setInteger("State", 0);
  // No frame ran between the two changes, yet leaving state 0 and coming back restarts the clip.
  EXPECT_EQ(a.animator->clipTime(), 0);
  a.game.frames(6);
  // Six frames are 0.1 s, a tenth of 90 degrees.
  EXPECT_NEAR(a.arm->localAngle(), 9, 0.01);
}

TEST(Animator, FreezesAtTimeScaleZeroAndFollowsSpeed) {
  AnimScene a;
  a.game.frames(12);
  const float angle = a.arm->localAngle();
  a.game.time().setTimeScale(0);
  a.game.frames(30);
  EXPECT_FLOAT_EQ(a.arm->localAngle(), angle);
  a.game.time().setTimeScale(1);
  a.animator->speed = 2;
  // Speed 2 turns 0.1 s of frames into 0.2 s of clip, which adds 18 degrees.
  a.game.frames(6);   // 0.2 s of clip time
  EXPECT_NEAR(a.arm->localAngle(), angle + 18, 0.01);
}

TEST(Animator, SwappingTheSetPlaysTheNewOne) {
  AnimScene a;
  std::vector<std::string> errors;
  auto other = parseAnimSet(nlohmann::json::parse(R"({"clips": {"0": {"frames": ["white_circle"],
      "parts": {"Arm": [{"t": 0, "angle": 180}, {"t": 2, "angle": 180}]}}}})"), "other", "anims/other.json", a.game.assets(), errors);
  ASSERT_TRUE(other && errors.empty());
  a.game.frames(10);
  // State stays 0 through the swap, so the next frame plays clip 0 of the new set.
  a.animator->setAnimSet(other.get());
  a.game.frame();
  EXPECT_EQ(a.renderer->sprite, a.sprite("white_circle"));
  EXPECT_FLOAT_EQ(a.arm->localAngle(), 180);
}

TEST(Animator, InactiveAnimatorDoesNotAdvance) {
  AnimScene a;
  a.game.frames(6);
  // The size counts only animators that are currently active, so hiding the hero takes it to 0.
  EXPECT_EQ(a.game.animation().size(), 1u);
  a.hero->setActive(false);
  EXPECT_EQ(a.game.animation().size(), 0u);
  a.game.frames(30);
  a.hero->setActive(true);
  // Neither the 30 hidden frames nor being switched on again changes the clip time; it is still
  // the first six frames' 0.1 s.
  EXPECT_NEAR(a.animator->clipTime(), 0.1, 1e-4);
}

// Single-key tracks are posed once and then trusted until someone else writes a part.
const char* kStillSet = R"({"clips": {
  "0": {"parts": {"Arm": [{"t": 0, "angle": 30}], "Arm/Hand": [{"t": 0, "position": [1, 2]}]}},
  "1": {"parts": {"Arm": [{"t": 0, "angle": 60}]}}
}})";

TEST(Animator, StillPosesComeBackAfterAnyOtherWrite) {
  AnimScene a;
  std::vector<std::string> errors;
  auto still = parseAnimSet(nlohmann::json::parse(kStillSet), "still", "anims/still.json", a.game.assets(), errors);
  ASSERT_TRUE(still && errors.empty());
  a.animator->setAnimSet(still.get());
  struct Write { const char* what; std::function<void(AnimScene&)> write; };
  // Each entry changes a posed part by a different route. Reparenting comes last because the hand
  // stays under the hero afterwards.
  const Write writes[] = {
      {"local angle", [](AnimScene& s) { s.arm->setLocalAngle(5); }},
      {"rotate", [](AnimScene& s) { s.arm->rotate(1); }},
      {"local position", [](AnimScene& s) { s.hand->setLocalPosition({0, 0, 0.5f}); }},
      {"world position", [](AnimScene& s) { s.hand->setPosition(Vec3(7, 7, 0.5f)); }},
      {"translate", [](AnimScene& s) { s.hand->translate({1, 0, 0}); }},
      {"new parent", [](AnimScene& s) { s.hand->setParent(s.hero); }},
  };
  for (const Write& w : writes) {
    // Lets the pose be applied and left alone before the write, so that the single frame after it
    // has to notice the change.
    a.game.frames(2);
    w.write(a);
    a.game.frame();
    EXPECT_FLOAT_EQ(a.arm->localAngle(), 30) << w.what;
    // Holds after reparenting too, when "Arm/Hand" no longer leads to the hand, so the part is
    // remembered as an object and not looked up by path each frame.
    EXPECT_FLOAT_EQ(a.hand->localPosition().x, 1) << w.what;
    EXPECT_FLOAT_EQ(a.hand->localPosition().y, 2) << w.what;
  }
  a.animator->setInteger("State", 1);
  a.game.frame();
  EXPECT_FLOAT_EQ(a.arm->localAngle(), 60);
  a.animator->setInteger("State", 0);   // back to a clip whose pose was taken away meanwhile
  a.game.frame();
  EXPECT_FLOAT_EQ(a.arm->localAngle(), 30);
  a.animator->setAnimSet(a.set.get());   // and a set that moves the arm again
  a.game.frames(30);
  // 45 degrees is exactly 0.5 s, so swapping the set must also have restarted the clip time.
  EXPECT_NEAR(a.arm->localAngle(), 45, 0.01);
}

TEST(Animator, PartPosedByTwoAnimatorsTakesTheLastOnesPoseEveryFrame) {
  AnimScene a;
  std::vector<std::string> errors;
  // The hero's set holds the arm where the arm's own set wants it, then turns it.
  auto turn = parseAnimSet(nlohmann::json::parse(R"({"clips": {"0": {"parts": {"Arm": [
      {"t": 0, "angle": 0}, {"t": 0.5, "angle": 0}, {"t": 1, "angle": 90}]}}}})"), "turn", "anims/turn.json", a.game.assets(), errors);
  // The path "." means the animator's own object, here the arm.
  auto hold = parseAnimSet(nlohmann::json::parse(R"({"clips": {"0": {"parts": {".": [{"t": 0, "angle": 0}]}}}})"),
                           "hold", "anims/hold.json", a.game.assets(), errors);
  ASSERT_TRUE(turn && hold && errors.empty());
  a.animator->setAnimSet(turn.get());
  a.game.frame();
  // The arm's own animator comes later, so it has the last word on the arm's angle.
  auto* own = static_cast<Animator*>(a.arm->addComponent("Animator"));
  ASSERT_NE(own, nullptr);
  own->animSet = hold.get();
  // For the first half second both sets want angle 0, so an unneeded write could be skipped
  // unnoticed. From then on the hero's set turns the arm, and the arm's own animator must put it
  // back each time. 80 frames also run past the loop at 1 s.
  for (int i = 0; i < 80; ++i) {
    a.game.frame();
    EXPECT_FLOAT_EQ(a.arm->localAngle(), 0) << "frame " << i;
  }
}

// A faulty set and the beginning of the first message it must cause.
struct BadSet { const char* json; const char* error; };

TEST(AnimCatalogue, ReportsTheFileAndPathOfEveryProblem) {
  GameConfig c;
  c.dataDir = tempDir("anim_errors");
  Game game(c);
  const BadSet cases[] = {
      {R"({"clips": {"0": {"frames": ["no_such_sprite"]}}})", "anims/t.json: /clips/0/frames/0: unknown sprite \"no_such_sprite\""},
      {R"({"clips": {"run": {}}})", "anims/t.json: /clips/run: a clip key is a whole \"State\" value"},
      {R"({"clips": {"1": {"frameRate": 0}}})", "anims/t.json: /clips/1/frameRate: expected a positive"},
      {R"({"clips": {"1": {"speed": 2}}})", "anims/t.json: /clips/1/speed: unknown clip key"},
      {R"({"clips": {"1": {"parts": {"Arm": [{"t": 0, "angel": 3}]}}}})", "anims/t.json: /clips/1/parts/Arm/0/angel: unknown key property"},
      {R"({"clips": {"1": {"parts": {"Arm": [{"angle": 3}]}}}})", "anims/t.json: /clips/1/parts/Arm/0/t: expected a time"},
      {R"({"clips": {"1": {"parts": {"Arm": [{"t": 0, "angle": 3}, {"t": 1, "position": [0, 1]}]}}}})",
       "anims/t.json: /clips/1/parts/Arm/1: every key of a part must name the same properties"},
      {R"({"clips": {"1": {"parts": {"Arm": [{"t": 1, "angle": 3}, {"t": 0.5, "angle": 1}]}}}})",
       "anims/t.json: /clips/1/parts/Arm/1/t: key times must not decrease"},
      {R"({"clips": {"1": {"parts": {"Arm": [{"t": 0, "position": 3}]}}}})", "anims/t.json: /clips/1/parts/Arm/0/position: expected [x, y]"},
      {R"({"clip": {}})", "anims/t.json: /clips: expected"},
  };
  for (const BadSet& b : cases) {
    std::vector<std::string> errors;
    parseAnimSet(nlohmann::json::parse(b.json), "t", "anims/t.json", game.assets(), errors);
    // An ASSERT, because front() below needs at least one error.
    ASSERT_FALSE(errors.empty()) << b.json;
    // rfind with position 0 can match only at the very start, so this is a prefix test and the
    // message's ending is free to vary.
    EXPECT_EQ(errors.front().rfind(b.error, 0), 0u) << "got: " << errors.front() << "\nwant: " << b.error;
  }
}

TEST(AnimCatalogue, ClipLengthDefaultsToTheLastKeyOrTheFrames) {
  GameConfig c;
  c.dataDir = tempDir("anim_length");
  Game game(c);
  std::vector<std::string> errors;
  auto set = parseAnimSet(nlohmann::json::parse(R"({"clips": {
      "0": {"parts": {"A": [{"t": 0, "angle": 0}, {"t": 0.8, "angle": 1}]}},
      "1": {"frames": ["white_square", "white_circle", "test_arrow", "white_square"], "frameRate": 8},
      "2": {"frames": ["white_square"], "length": 3}}})"), "s", "anims/s.json", game.assets(), errors);
  ASSERT_TRUE(set && errors.empty());
  EXPECT_FLOAT_EQ(set->clip(0)->length, 0.8f);
  // Four frames at 8 per second last 0.5 s.
  EXPECT_FLOAT_EQ(set->clip(1)->length, 0.5f);
  // A stated length wins over the one the frames would give.
  EXPECT_FLOAT_EQ(set->clip(2)->length, 3.0f);
  EXPECT_EQ(set->clip(3), nullptr);
}

}  // namespace
}  // namespace eg::test
