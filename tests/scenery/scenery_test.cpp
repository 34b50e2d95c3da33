// The scenery animations: each one's rhythm in frames of game time, pupils that stay in their
// own face, smoke puffs that loop, and the chimney that waits for the scrolling city.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "city/vehicle_spawner.h"
#include "platform/assets/assets.h"
#include "platform/services/loop.h"
#include "platform/base/random.h"
#include "platform/render/render.h"
#include "platform/scene/shared_state.h"
#include "scenery/blink.h"
#include "scenery/breath.h"
#include "scenery/flashing_light.h"
#include "scenery/pupils.h"
#include "scenery/signal_flickering.h"
#include "scenery/smoke.h"
#include "scenery/smoke_emitter.h"
#include "support/test_game.h"

namespace eg::test {
namespace {

// One step of game time, also the unit of tolerance: a change is seen only at the end of a frame,
// so timings are allowed one and a half frames.
constexpr double kFrame = 1.0 / 60;

class SceneryTest : public ::testing::Test {
 protected:
  // Shared state lies outside the game object and would carry over from one test to the next, so
  // it is reset on both sides of a test. The fixed seed makes the random pauses repeatable.
  void SetUp() override {
    resetSharedState();
    GameConfig cfg;
    cfg.seed = 5;
    game_.start(cfg);
    game_->emptyScene("Scenery");
  }
  void TearDown() override {
    // The game goes first, so that its components are gone before the state they share is reset.
    game_.game.reset();
    resetSharedState();
  }
  Game& game() { return *game_; }
  Scene& scene() { return game_->scene(); }

  // Finds puffs by their Smoke component among the untagged objects; a puff with a tag of its own
  // would not be counted.
  int puffs() {
    int n = 0;
    for (GameObject* o : scene().findAllWithTag("Untagged")) n += o->getComponent<Smoke>() != nullptr;
    return n;
  }
  template <class B>
  B& add(GameObject& o) { return *static_cast<B*>(o.addComponent(typeName<B>())); }
  // Declared without a general body, so a component used with add() needs its own specialisation
  // below, or the test does not link.
  template <class B> static const char* typeName();

  // Game times at which probe() changes its value, over the given seconds.
  std::vector<std::pair<double, bool>> changes(const std::function<bool()>& probe, double seconds) {
    // The starting value is not recorded, only departures from it. The probe is read once after
    // each frame, so a flip there and back within one frame goes unseen.
    std::vector<std::pair<double, bool>> out;
    bool last = probe();
    for (int i = 0; i < int(seconds * 60); ++i) {
      game().frame();
      bool now = probe();
      if (now != last) out.push_back({game().time().time(), now});
      last = now;
    }
    return out;
  }

 private:
  TestGame game_{"scenery"};
};

template <> const char* SceneryTest::typeName<Blink>() { return "Blink"; }
template <> const char* SceneryTest::typeName<Breath>() { return "Breath"; }
template <> const char* SceneryTest::typeName<Pupils>() { return "Pupils"; }
template <> const char* SceneryTest::typeName<FlashingLight>() { return "FlashingLight"; }
template <> const char* SceneryTest::typeName<SignalFlickering>() { return "SignalFlickering"; }
template <> const char* SceneryTest::typeName<Smoke>() { return "Smoke"; }
template <> const char* SceneryTest::typeName<SmokeEmitter>() { return "SmokeEmitter"; }
template <> const char* SceneryTest::typeName<VehicleSpawner>() { return "VehicleSpawner"; }

// Every on/off look of the family: its first change, and how long each look holds.
struct Rhythm {
  // Also chooses the component that KeepsItsBeat builds, so a new name needs its own branch there;
  // otherwise it falls through to SignalFlickering.
  const char* name;
  bool firstOn;            // the look of the first change
  double first;            // seconds to the first change
  bool briefLook;          // the look that holds briefly
  double brief;            // its length
  double longMin, longMax; // the range of the other look
};
void PrintTo(const Rhythm& r, std::ostream* os) { *os << r.name; }

class SceneryRhythm : public SceneryTest, public ::testing::WithParamInterface<Rhythm> {};

// The look set by change i holds until change i + 1, so the final change has no length and is left
// out. For Blink, on at 1.0 and off at 1.1 gives a brief look of 0.1; the wait until the next
// change is checked against 1 to 3 seconds.
TEST_P(SceneryRhythm, KeepsItsBeat) {
  const Rhythm& r = GetParam();
  const std::string name = r.name;
  GameObject& host = scene().createObject("Host");
  GameObject& light = scene().createObject("Light", &host);
  light.setActive(false);
  std::function<bool()> probe = [&] { return light.activeSelf(); };
  // Only the addresses matter, to tell which picture is shown. They are static because the
  // renderer keeps pointing at them until TearDown, after this function has returned.
  static Sprite on, off;
  if (name == "Blink") {
    add<Blink>(host).eyesBlink = &light;
  } else if (name == "FlashingLight") {
    host.addComponent("SpriteRenderer");
    auto* sr = host.getComponent<SpriteRenderer>();
    // Starting on the lit picture makes the first swap, at 0.25 s, a change to the dark one.
    sr->sprite = &on;
    auto& f = add<FlashingLight>(host);
    f.lightOn = &on;
    f.lightOff = &off;
    probe = [sr] { return sr->sprite == &on; };
  } else {
    auto& s = add<SignalFlickering>(host);
    s.redLight = &light;
    s.inverse = name == "SignalFlickering inverted";
  }
  // The slowest beat is 4 + 0.5 seconds, so 30 seconds hold at least six rounds of two changes,
  // well over the 8 asked for.
  auto seen = changes(probe, 30);
  ASSERT_GE(seen.size(), 8u) << name;
  EXPECT_NEAR(seen[0].first, r.first, 1.5 * kFrame) << name;
  EXPECT_EQ(seen[0].second, r.firstOn) << name;
  int longs = 0;
  for (size_t i = 0; i + 1 < seen.size(); ++i) {
    double held = seen[i + 1].first - seen[i].first;
    if (seen[i].second == r.briefLook) {
      EXPECT_NEAR(held, r.brief, 1.5 * kFrame) << name << ", change " << i;
    } else {
      ++longs;
      EXPECT_GE(held, r.longMin - 1.5 * kFrame) << name << ", change " << i;
      EXPECT_LE(held, r.longMax + 1.5 * kFrame) << name << ", change " << i;
    }
  }
  // Makes sure the range check above really ran on several long looks.
  EXPECT_GT(longs, 2) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Lights, SceneryRhythm,
    ::testing::Values(
        // Eyes close after 1 s for 0.1 s, then stay open 1 to 3 s.
        Rhythm{"Blink", true, 1.0, true, 0.1, 1.0, 3.0},
        // A warning light swaps looks every 0.25 s, starting with the dark one.
        Rhythm{"FlashingLight", false, 0.25, false, 0.25, 0.25, 0.25},
        // A signal lights after 1.5 s for 0.5 s, then stays dark 1 to 4 s.
        Rhythm{"SignalFlickering", true, 1.5, true, 0.5, 1.0, 4.0},
        // Inverted, it stays lit 1 to 4 s and goes dark for 0.5 s.
        Rhythm{"SignalFlickering inverted", true, 1.5, false, 0.5, 1.0, 4.0}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in a parameter's name, so the space
      // in the inverted case is replaced.
      std::string n = info.param.name;
      for (char& c : n) if (c == ' ') c = '_';
      return n;
    });

// The face goes off after half a second, before the first blink is due at 1 s. If switching off
// lost the pending blink for good, the five seconds after switching on would show no change.
TEST_F(SceneryTest, BlinkingGoesOnAfterTheFaceIsSwitchedOffAndOnAgain) {
  GameObject& face = scene().createObject("Face");
  GameObject& eyes = scene().createObject("Eyes", &face);
  eyes.setActive(false);
  add<Blink>(face).eyesBlink = &eyes;
  game().frames(30);
  face.setActive(false);
  game().frames(30);
  face.setActive(true);
  EXPECT_FALSE(changes([&] { return eyes.activeSelf(); }, 5).empty());
}

// The phase grows by 0.15 a second and turns at 0.3, so it rises for two seconds and falls for
// two. At 1 s the height is 0.7 + 0.15 = 0.85, and at 3 s the phase 0.45 folds back to 0.15 and
// gives 0.85 again. Eight seconds cover two full swings.
TEST_F(SceneryTest, BreathingSwingsTheHeightBetweenItsBoundsEveryFourSeconds) {
  GameObject& body = scene().createObject("Body");
  body.setLocalScale({1.3f, 1});
  add<Breath>(body);
  // Started outside the possible range, so the first frame replaces both.
  float lo = 10, hi = -10;
  for (int i = 0; i < 60 * 8; ++i) {
    game().frame();
    double t = game().time().time();
    float want = 0.7f + Breath::PingPong(float(t) * 0.15f, 0.3f);
    ASSERT_NEAR(body.localScale().y, want, 1e-4f) << "at " << t;
    EXPECT_FLOAT_EQ(body.localScale().x, 1.3f);
    lo = std::min(lo, body.localScale().y);
    hi = std::max(hi, body.localScale().y);
  }
  EXPECT_NEAR(lo, 0.7f, 0.01f);
  EXPECT_NEAR(hi, 1.0f, 0.01f);
  EXPECT_NEAR(Breath::PingPong(0.3f, 0.3f), 0.3f, 1e-6f);
  EXPECT_NEAR(Breath::PingPong(0.6f, 0.3f), 0.0f, 1e-6f);
  EXPECT_NEAR(Breath::PingPong(0.45f, 0.3f), 0.15f, 1e-6f);
}

// A face far from the middle of the screen, and one that walks: the pupils glance about their
// own place in it, within 0.06 k either side.
TEST_F(SceneryTest, PupilsGlanceAroundTheirOwnPlaceInAFaceAnywhere) {
  GameObject& face = scene().createObject("Face");
  face.setPosition(Vec3(6, 2, 0));
  GameObject& pupils = scene().createObject("Pupils", &face);
  pupils.setLocalPosition({0.1f, 0.2f, 0});
  // With k at 3 the reach is 0.06 * 3 = 0.18 around the resting x of 0.1, so targets lie between
  // -0.08 and 0.28.
  add<Pupils>(pupils).k = 3;
  auto& p = *pupils.getComponent<Pupils>();
  float minX = 1, maxX = -1;
  for (int i = 0; i < 60 * 20; ++i) {
    // Over 1200 frames the face walks 24 units. A target kept in world coordinates would soon
    // leave the local range checked below.
    face.translate(Vec3(0.02f, 0, 0), Space::World);
    game().frame();
    Vec3 local = pupils.localPosition();
    EXPECT_GE(p.target.x, 0.1f - 0.18f - 1e-5f);
    EXPECT_LE(p.target.x, 0.1f + 0.18f + 1e-5f);
    EXPECT_NEAR(local.y, 0.2f, 1e-5f);
    minX = std::min(minX, local.x);
    maxX = std::max(maxX, local.x);
  }
  EXPECT_LT(minX, 0.05f) << "it glances both ways";
  EXPECT_GT(maxX, 0.15f);
  // The face is neither turned nor scaled, so the world distance between the two equals the local
  // offset.
  EXPECT_NEAR(pupils.position().x - face.position().x, pupils.localPosition().x, 1e-4f);
}

TEST_F(SceneryTest, APlainPuffRisesGrowsFadesAndStartsAgainEverySecond) {
  GameObject& puff = scene().createObject("Puff");
  puff.setPosition(Vec3(2, -1, 0));
  puff.addComponent("SpriteRenderer");
  add<Smoke>(puff);
  auto* sr = puff.getComponent<SpriteRenderer>();
  // Each frame adds 0.1 * 0.25 = 0.025, so two frames make 0.15.
  game().frames(2);   // from 0.1 on its first frame, 15 / 60 of the growth step per frame
  EXPECT_NEAR(puff.localScale().x, 0.1f + 2 * 0.1f * 0.25f, 1e-4f);
  // 29 frames in all, still inside the first second, so height and fading can be checked before
  // the restart.
  game().frames(27);
  EXPECT_NEAR(puff.position().y, -1 + 29.0f / 60, 0.02f) << "1 unit a second";
  EXPECT_LT(sr->color.a, 0.5f);
  EXPECT_NEAR(puff.position().x, 2, 1e-5f);
  // 62 frames in all, about two past the restart: it has risen only some 0.03 and its size is back
  // near 0.15, under the limits below.
  game().frames(33);
  // Past one second it started again at its birth place, opaque and small.
  EXPECT_LT(puff.position().y, -1 + 0.1f);
  EXPECT_GT(sr->color.a, 0.9f);
  EXPECT_LT(puff.localScale().x, 0.2f);
}

TEST_F(SceneryTest, FactorySmokeDriftsSidewaysWithoutFading) {
  GameObject& puff = scene().createObject("Puff");
  puff.addComponent("SpriteRenderer");
  auto& s = add<Smoke>(puff);
  s.isFactory = true;
  s.rate = 5;
  // Just past the second at which a plain puff starts again; this one must still be a third of a
  // unit along.
  game().frames(61);
  EXPECT_NEAR(puff.position().x, 1.0f / 3, 0.02f);
  EXPECT_GE(s.verticalSpeed, 0.2f);
  EXPECT_LE(s.verticalSpeed, 0.6f);
  // The rising speed is drawn at random from 0.2 to 0.6, so the height after a second is compared
  // with the speed actually drawn.
  EXPECT_NEAR(puff.position().y, s.verticalSpeed, 0.02f);
  EXPECT_FLOAT_EQ(puff.getComponent<SpriteRenderer>()->color.a, 1);
}

struct EmitterCase {
  int amount;
  bool shift, launch;
  // Puffs are numbered from 0 to amount inclusive, so this is amount + 1 when the chimney smokes
  // and 0 while it waits.
  int puffsAfterTwoSeconds;
};
void PrintTo(const EmitterCase& c, std::ostream* os) {
  *os << "amount " << c.amount << (c.shift ? ", city scrolling" : "") << (c.launch ? ", launched" : "");
}

class SmokeEmitterPuffs : public SceneryTest, public ::testing::WithParamInterface<EmitterCase> {};

TEST_P(SmokeEmitterPuffs, MakesPuffsZeroToAmountUnlessTheCityScrolls) {
  const EmitterCase& c = GetParam();
  state::VehicleSpawner::transportShift = c.shift;
  // The spawner is switched off but has to be present: the scrolling flag holds a chimney back
  // only in a scene that has one, as the test of a street without it shows.
  add<VehicleSpawner>(scene().createObject("Traffic")).isOn = false;   // the city's traffic tells
  GameObject& chimney = scene().createObject("Chimney");
  chimney.setPosition(Vec3(1, 2, 0));
  auto& e = add<SmokeEmitter>(chimney);
  e.smokePrefab = Template(game().assets().templ("smoke_puff"));
  ASSERT_TRUE(e.smokePrefab);
  e.amount = uint8_t(c.amount);
  e.launch = c.launch;
  game().frames(120);
  EXPECT_EQ(puffs(), c.puffsAfterTwoSeconds);
  // Two more seconds are ample for three puffs at 0.3 s apart, so the count must reach its end at
  // amount + 1. The launched chimney is left out, having ignored the flag from the start.
  if (c.shift && !c.launch) {
    state::VehicleSpawner::transportShift = false;   // the scrolling stops: now it smokes
    game().frames(120);
    EXPECT_EQ(int(e.count), c.amount + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Chimneys, SmokeEmitterPuffs,
                         ::testing::Values(EmitterCase{2, false, false, 3}, EmitterCase{0, false, false, 1},
                                           EmitterCase{2, true, false, 0}, EmitterCase{2, true, true, 3}));

TEST_F(SceneryTest, AChimneyInAStreetWithoutFlyingTrafficHasNoScrollingCityToWaitFor) {
  // The flag is set, yet there is no VehicleSpawner in the scene, so the default three puffs must
  // come without waiting.
  state::VehicleSpawner::transportShift = true;
  GameObject& chimney = scene().createObject("Chimney");
  auto& e = add<SmokeEmitter>(chimney);
  e.smokePrefab = Template(game().assets().templ("smoke_puff"));
  game().frames(120);
  EXPECT_EQ(puffs(), 3);
}

// The highest amount the field holds still ends: puffs 0 to 255 and no more.
TEST_F(SceneryTest, AnEmitterOfTheLargestAmountStopsAfterItsLastPuff) {
  state::VehicleSpawner::transportShift = false;
  GameObject& chimney = scene().createObject("Chimney");
  auto& e = add<SmokeEmitter>(chimney);
  e.smokePrefab = Template(game().assets().templ("smoke_puff"));
  // The edge of eight bits: a counter of that width compared with 255 would wrap to 0 and never
  // get past it, making puffs without end.
  e.amount = 255;
  // With no pause between puffs, 300 frames leave room for 256 even at one a frame, and 44 more in
  // which a surplus would show.
  e.rate = 0;
  game().frames(300);
  EXPECT_EQ(puffs(), 256);
}

TEST_F(SceneryTest, EmitterPuffsComeARateApartFromTheChimney) {
  state::VehicleSpawner::transportShift = false;
  GameObject& chimney = scene().createObject("Chimney");
  chimney.setPosition(Vec3(-3, 1, 0));
  auto& e = add<SmokeEmitter>(chimney);
  e.smokePrefab = Template(game().assets().templ("smoke_puff"));
  std::vector<double> at;
  int count = 0;
  // 90 frames are 1.5 seconds, enough for three puffs 0.3 s apart. A time is noted in the frame
  // where the count moves, so two puffs in one frame would be noted once and fail the size check.
  for (int i = 0; i < 90; ++i) {
    game().frame();
    if (e.count != count) at.push_back(game().time().time());
    count = e.count;
  }
  ASSERT_EQ(at.size(), 3u);
  EXPECT_NEAR(at[1] - at[0], 0.3, 1.5 * kFrame);
  EXPECT_NEAR(at[2] - at[1], 0.3, 1.5 * kFrame);
  for (GameObject* o : scene().findAllWithTag("Untagged"))
    if (auto* puff = o->getComponent<Smoke>()) {
      EXPECT_NEAR(puff->startPosition.x, -3, 1e-5f);
    }
}

// Decoration draws from generators of its own: a seeded run plays the same with it or without.
TEST_F(SceneryTest, AnimationsLeaveTheGamesRandomDrawsAlone) {
  // Plays a game of its own from a fixed seed for 600 frames and returns the next number its
  // generator gives. A single draw taken by an animation would shift the sequence and change that
  // number.
  auto drawAfterTenSeconds = [](bool animated) {
    TestGame g("scenery-draws");
    GameConfig cfg;
    cfg.seed = 17;
    g.start(cfg);
    Scene& s = g->emptyScene("Draws");
    if (animated) {
      GameObject& face = s.createObject("Face");
      GameObject& eyes = s.createObject("Eyes", &face);
      static_cast<Blink*>(face.addComponent("Blink"))->eyesBlink = &eyes;
      static_cast<SignalFlickering*>(face.addComponent("SignalFlickering"))->redLight = &eyes;
      s.createObject("Pupils", &face).addComponent("Pupils");
      GameObject& puff = s.createObject("Puff");
      puff.addComponent("SpriteRenderer");
      puff.addComponent("Smoke");
    }
    g->frames(600);
    return g->random().range(0, 1 << 30);
  };
  EXPECT_EQ(drawAfterTenSeconds(true), drawAfterTenSeconds(false));
}

}  // namespace
}  // namespace eg::test
