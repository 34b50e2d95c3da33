// The final level: the king, the printers, the traps, the arrival, the win and the closing movie.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "app/autopilot/autopilot.h"
#include "bosses/king_controller.h"
#include "bosses/king_speaking.h"
#include "bosses/printer.h"
#include "bosses/scenario_10.h"
#include "bosses/security_gun_rotatable.h"
#include "bosses/state/scenario_10.h"
#include "bosses/traps.h"
#include "core/character.h"
#include "core/class_wide.h"
#include "core/names.h"
#include "core/screen_bounds.h"
#include "ground/enemy_ground.h"
#include "ground/ground_fixture.h"
#include "menus/state/page_of_menu_selection.h"
#include "platform/render/camera.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/store/prefs.h"
#include "platform/render/render.h"
#include "platform/render/ui.h"

namespace eg::test {
namespace {

// Plays the "Final" scene frame by frame and checks the king, printers, traps, gun, arrival, win
// and closing movie by reading component fields and shared state. load() starts a seeded game,
// writes the preferences, loads the scene and steps one frame, so a test begins with the script
// already running. The enemy forces and the hero's lives are shared values under state::, not
// fields of scene objects, so tests set them directly to force a win or measure a hit. Handlers
// such as onOverlapBegin are often called by hand with a tagged dummy. The screen shape test
// builds its own game, because it needs other window sizes and rendering.
class FinalTest : public GroundTest {
 protected:
  // Preferences go in after start() and before loadScene(), because the script takes NewSession at
  // entry and it already reads 0 when this returns. The reference belongs to the scene just
  // loaded, so take a new one after each call.
  Scenario_10& load(int progress = 11, int newSession = 0, uint64_t seed = 1, const char* language = "English") {
    start(seed);
    game().prefs().setInt(key::Progress, progress);
    game().prefs().setInt(key::NewSession, newSession);
    game().prefs().setString(key::GameLanguage, language);
    EXPECT_TRUE(game().loadScene("Final"));
    game().frame();
    return *scene().find("Scenario")->getComponent<Scenario_10>();
  }
  GameObject& hero() { return *scene().find(obj::Player); }
  SceneProbe probe() { return SceneProbe(game()); }
  KingController& king() { return probe().component<KingController>("Level Stuff/King"); }
  Printer& printer(const char* name) { return probe().component<Printer>(std::string("Level Stuff/") + name); }
  // Keeps the hero where a test puts him.
  void pin(Vec2 at) {
    // With simulation off, physics no longer moves him, so the position set next holds through
    // later frames.
    hero().getComponent<Rigidbody>()->setSimulated(false);
    hero().setPosition(at);
  }
  // The overlap handlers tested here tell bullets apart by tag, so a bare object without collider
  // or bullet script is enough.
  GameObject& shot(const char* tag) {
    GameObject& b = scene().createObject("Shot");
    b.setTag(tag);
    return b;
  }
};

TEST_F(FinalTest, TheArrivalComesOnlyAfterThePlayButton) {
  Scenario_10& s = load(11, 1);
  // Stage 0 is the arrival: the hero sleeps at x 12 until the script reaches stage 1. NewSession
  // is already cleared, so the next entry does not replay it.
  EXPECT_EQ(s.stage, 0);
  EXPECT_TRUE(state::Character::isSleep);
  EXPECT_EQ(game().prefs().getInt(key::NewSession), 0);
  EXPECT_NEAR(hero().position().x, 12, 0.1f);
  // The lambda lets one assertion hold the whole wait: up to 600 frames, ten seconds at 60 frames
  // a second, ending early once the stage changes.
  ASSERT_TRUE([&] { for (int i = 0; i < 60 * 10 && s.stage == 0; ++i) game().frame(); return s.stage == 1; }());
  EXPECT_FALSE(state::Character::isSleep);
  EXPECT_TRUE(probe().object("Level Stuff/Exclamation").activeSelf());
  EXPECT_FALSE(probe().object("Win Canvas/Logo").activeSelf());

  // The first entry changed shared values such as isSleep; without the reset they could decide the
  // outcome of the second.
  resetSharedState();
  Scenario_10& again = load(11, 0);
  EXPECT_EQ(again.stage, 1) << "entering again without the play button skips the arrival";
  EXPECT_NEAR(hero().position().x, 5.4f, 0.1f);
  EXPECT_NEAR(probe().object("Level Stuff/Flying Platform").position().x, 9.45f, 0.03f);
}

TEST_F(FinalTest, TheKingBombsOnlyAHeroRightBelowHimAndAtMostEveryTwoSeconds) {
  struct Case { float dx; bool bombed; };
  // The offsets bracket the edge of his reach: 0.6 to either side is bombed, while 1.0 to the
  // right and 2.5 to the left are not.
  for (const Case c : {Case{0.6f, true}, Case{-0.6f, true}, Case{1.0f, false}, Case{-2.5f, false}}) {
    load();
    pin(Vec2(king().object().position().x + c.dx, -2));
    // A bomb lives for many frames, so its serial is stored in a set and counts once. Starting
    // last at -10 makes the first gap at least ten seconds, so the first throw cannot pass for a
    // short interval.
    std::set<uint64_t> seen;
    int throws = 0;
    double last = -10, shortest = 1e9;
    bool throwing = false;
    for (int f = 0; f < 60 * 7; ++f) {
      game().frame();
      for (GameObject* b : scene().findAllWithTag(tag::AlienBomb)) seen.insert(b->serial());
      // Only the change of fire from false to true counts as a throw; the frames in which it stays
      // true belong to the same one.
      if (king().fire && !throwing) {
        ++throws;
        shortest = std::min(shortest, game().time().time() - last);
        last = game().time().time();
      }
      throwing = king().fire;
    }
    EXPECT_EQ(!seen.empty(), c.bombed) << c.dx;
    // In the two cases without bombs both sides are 0, so this also proves that no throw began
    // there.
    EXPECT_EQ(int(seen.size()), throws) << "one bomb a throw";
    if (throws > 1) {
      EXPECT_GE(shortest, 2.0) << c.dx;
    }
  }
}

TEST_F(FinalTest, HitsOnTheKingAndTheGunArePaidIntoTheForces) {
  load();
  struct Case { const char* tag; int king; int gun; bool gone; };
  // The two numbers are what the king and the gun lose to the same bullet. A round takes the
  // forces from 100 to 94 through the king, and from 100 to 96 through the gun. The rocket costs
  // 10 on both, yet the king's handler leaves it flying.
  const Case cases[] = {{tag::PlayerBullet, 2, 1, true}, {tag::PlayerBulletRound, 6, 4, true},
                        {tag::PlayerBulletRocket, 10, 10, false}, {tag::AlienBullet, 0, 0, false}};
  auto& gun = probe().component<SecurityGunRotatable>("Level Stuff/Rotating Gun");
  for (const Case& c : cases) {
    // King and gun draw on one shared pool, so it is refilled before each hit to keep the two
    // costs apart.
    state::Scenario_10::lives = 100;
    GameObject& b = shot(c.tag);
    king().onOverlapBegin(b);
    EXPECT_EQ(state::Scenario_10::lives, 100 - c.king) << c.tag;
    EXPECT_EQ(b.isDestroying(), c.gone) << c.tag;
    state::Scenario_10::lives = 100;
    // A new shot is needed here, as the king may already have marked the first one for
    // destruction.
    gun.onOverlapBegin(shot(c.tag));
    EXPECT_EQ(state::Scenario_10::lives, 100 - c.gun) << c.tag;
  }
}

TEST_F(FinalTest, APrintedSoldierFadesInOverThreeStrokesThenLivesAndPaysFour) {
  load();
  pin(Vec2(0, 6));   // out of everyone's way
  Printer& p = printer("Left Printer");
  // Only the left printer may work, so that no second soldier gets mixed into the checks.
  printer("Right Printer").power = false;
  p.copyRate = 0.1f;
  ASSERT_TRUE([&] { for (int i = 0; i < 600 && !p.spawned; ++i) game().frame(); return bool(p.spawned); }());
  GameObject* alien = p.spawned.get();
  auto* e = alien->getComponent<EnemyGround>();
  // Until the print is finished the soldier exists but is switched off and nearly transparent. Its
  // deathMode of 4 matches the price checked at the end, 50 - 4 = 46.
  EXPECT_FALSE(e->isOn);
  EXPECT_EQ(e->deathMode, 4);
  EXPECT_NEAR(alien->getComponentInChildren<SpriteRenderer>()->color.a, 0.2f, 1e-4);
  p.power = false;   // a print in progress still completes
  ASSERT_TRUE([&] { for (int i = 0; i < 600 && p.isOn; ++i) game().frame(); return !p.isOn; }());
  EXPECT_TRUE(e->isOn) << "the third stroke brings it to life";
  EXPECT_NEAR(alien->getComponentInChildren<SpriteRenderer>()->color.a, 1.0f, 1e-4);
  EXPECT_EQ(p.counter, 0);
  // Ten more seconds give a printer that ignored its missing power ample time to start again.
  game().frames(600);
  EXPECT_FALSE(p.isOn) << "no new print without power";
  state::Scenario_10::lives = 50;
  // Setting the lives to 0 stands in for a kill; the frames that follow let the soldier notice it
  // and pay the forces.
  e->lives = 0;
  game().frames(2);
  EXPECT_EQ(state::Scenario_10::lives, 46);
}

TEST_F(FinalTest, TheTrapsFollowTheirRules) {
  load();
  // The field swallows ordinary bullets of both sides and lets the heavy ones pass.
  auto& field = probe().component<Field>("Level Stuff/Field");
  struct Case { const char* tag; bool swallowed; };
  for (const Case c : {Case{tag::PlayerBullet, true}, Case{tag::AlienBullet, true},
                       Case{tag::PlayerBulletRound, false}, Case{tag::PlayerBulletRocket, false}}) {
    GameObject& b = shot(c.tag);
    field.onOverlapBegin(b);
    EXPECT_EQ(b.isDestroying(), c.swallowed) << c.tag;
  }
  // The switch works once.
  auto& sw = probe().component<Switch>("Level Stuff/Switch");
  sw.onOverlapBegin(hero());
  EXPECT_TRUE(sw.on);
  EXPECT_FALSE(probe().object("Level Stuff/Field").activeSelf());
  // The field is put back by hand. If the second touch still worked, it would switch the field off
  // again.
  probe().object("Level Stuff/Field").setActive(true);
  sw.onOverlapBegin(hero());
  EXPECT_TRUE(probe().object("Level Stuff/Field").activeSelf());

  // Iron balls roll the way their angle faces; 90 degrees rolls left.
  for (float angle : {0.0f, 90.0f, 180.0f}) {
    // Every ball starts at the same spot, which is why each is destroyed at the end of its pass.
    // Of the three angles only 0 counts as right; 90 and 180 must both give isRight false and no
    // positive speed.
    GameObject& ball = scene().clone(templ("iron_ball"), Vec3(0, -2.2f, 0), angle);
    game().frames(40);
    EXPECT_EQ(ball.getComponent<IronBallController>()->isRight, angle == 0) << angle;
    EXPECT_EQ(ball.getComponent<Rigidbody>()->velocity().x > 0, angle == 0) << angle;
    // Capped at 3 before each step; the step's push adds at most 50 N / 2 kg x 0.02 s.
    EXPECT_LE(std::fabs(ball.getComponent<Rigidbody>()->velocity().x), 3.51f);
    scene().destroy(ball);
  }
}

TEST_F(FinalTest, TheRotatingGunPatrolsUnlessTheHeroIsCloserThanFive) {
  load();
  auto& gun = probe().component<SecurityGunRotatable>("Level Stuff/Rotating Gun");
  GameObject& g = gun.object();
  pin(Vec2(g.position().x + 5, g.position().y));   // exactly 5: far
  float x0 = g.position().x;
  game().frames(30);
  EXPECT_GT(std::fabs(g.position().x - x0), 0.2f) << "patrols";
  // Placed by hand past the rail's end at 5.3, with the hero moved about 13 units away so that the
  // gun keeps patrolling instead of attacking.
  g.setPosition(Vec2(5.3f, g.position().y));
  pin(Vec2(-8, -2));
  game().frames(20);
  EXPECT_EQ(gun.direction, -1) << "outside the rail's end it turns back";
  // Two units across and one down is a distance of about 2.24, well inside the limit of 5.
  pin(Vec2(5.3f + 2, g.position().y - 1));
  float x1 = g.position().x;
  game().frames(60);
  EXPECT_NEAR(g.position().x, x1, 0.05f) << "stops to attack a near hero";
  EXPECT_GT(scene().countWithTag(tag::AlienBullet), 0);
}

TEST_F(FinalTest, TheWinWaitsForTheLastEnemyThenPlaysTheMovieAndReturnsToTheMap) {
  Scenario_10& s = load(11, 0, 1, "Russian");
  pin(Vec2(3, -2));
  GameObject& soldier = scene().clone(templ("enemy_soldier"), Vec3(-8, -1.8f, 0));
  // A soldier that is switched off stays where it is, so exactly this one enemy holds back the win
  // until the test removes it.
  soldier.getComponent<EnemyGround>()->isOn = false;
  // The forces may be driven below zero by one hit; the script must bring -30 back to 0 within a
  // frame. At 0 the printers lose power at once, but the king keeps his until the last enemy is
  // gone.
  state::Scenario_10::lives = -30;   // a large last hit
  game().frame();
  EXPECT_EQ(state::Scenario_10::lives, 0);
  EXPECT_FALSE(printer("Left Printer").power);
  EXPECT_FALSE(s.isWin) << "an enemy is left";
  EXPECT_TRUE(king().power);
  scene().destroy(soldier);
  game().frames(2);
  EXPECT_TRUE(s.isWin);
  EXPECT_FALSE(king().power);
  // Progress is stored at the moment of the win, before the movie, so leaving during the movie
  // would not lose it.
  EXPECT_EQ(game().prefs().getInt(key::Progress), 12);
  runFor(2.2);
  EXPECT_EQ(scene().find(obj::Player), nullptr) << "movie scene 1 takes the hero";
  EXPECT_TRUE(probe().object("Movie Scene 1").activeSelf());
  EXPECT_FALSE(probe().object("Level Stuff").activeSelf());
  // The caption sits outside "Level Stuff", which is switched off by now, so this reference stays
  // good for the rest of the movie.
  Text& caption = probe().component<Text>("Movie Window/Caption");
  EXPECT_EQ(caption.text, "Ты показал предводителю пришельцев, что Землю лучше не атаковать!");
  runFor(9.1);
  EXPECT_TRUE(probe().object("Movie Scene 2").activeSelf());
  // sceneNumber is not the number of the scene on show: it reads 3 while "Movie Scene 2" is
  // active, and 10 during "Movie Scene 6".
  EXPECT_EQ(s.sceneNumber, 3);
  // Each pass of the ship moves the movie on by one step; none is skipped.
  const float pass = (s.screen.right - s.screen.left + 10) / 4;
  // A pass is the screen width plus 10 units at 4 units a second; a width of 20 would give 30 / 4
  // = 7.5 s. The extra 0.3 s adds up to only 1.2 s over four passes, so every check lands shortly
  // after its step and a skipped or doubled one would show.
  for (int step : {5, 7, 9}) {
    runFor(pass + 0.3);
    EXPECT_EQ(s.sceneNumber, step) << "after a pass";
  }
  runFor(pass + 0.3);
  EXPECT_EQ(s.sceneNumber, 10);
  EXPECT_TRUE(probe().object("Movie Scene 6").activeSelf());
  EXPECT_EQ(caption.text, "Земля продолжает жить своей жизнью");
  // The last scene runs out first; the 120 frames after it leave time for the change to the menu.
  runFor(8.5);
  game().frames(120);
  EXPECT_EQ(scene().name(), "Menu");
  EXPECT_FALSE(state::PageOfMenuSelection::isNewSession) << "the menu opens on its level map";
}

TEST_F(FinalTest, ProgressTwelveStaysAndCoinsAreCreditedOnceAtTheWin) {
  // Progress is already 12 here, so the win must neither raise it to 13 nor write it back lower.
  Scenario_10& s = load(12);
  pin(Vec2(3, -2));
  hero().getComponent<Character>()->count = 4;
  // Credits are set after the load and before the win, which adds the hero's count: 10 + 4 = 14.
  // Crediting again during the movie would give 18.
  game().prefs().setInt(key::Credits, 10);
  state::Scenario_10::lives = 0;
  // Zero lives are not enough, as the win also waits until no enemy is left.
  for (GameObject* e : scene().findAllWithTag(tag::Enemy)) scene().destroy(*e);
  game().frames(3);
  ASSERT_TRUE(s.isWin);
  EXPECT_EQ(game().prefs().getInt(key::Progress), 12);
  EXPECT_EQ(game().prefs().getInt(key::Credits), 14);
  runFor(3);
  EXPECT_EQ(game().prefs().getInt(key::Credits), 14);
}

TEST_F(FinalTest, WithNoLanguageStoredTheCaptionsKeepTheWindowsText) {
  Scenario_10& s = load();
  // load() always stores a language, so the key has to be removed afterwards to reach the case
  // without one.
  game().prefs().deleteKey(key::GameLanguage);
  Text& caption = probe().component<Text>("Movie Window/Caption");
  // This marker stands for the scene's own text; any caption written by the movie would replace
  // it.
  caption.setText("…");
  pin(Vec2(3, -2));
  state::Scenario_10::lives = 0;
  // Long enough to cover the win and the start of the first movie scene, where a caption would be
  // set.
  runFor(2.5);
  ASSERT_TRUE(s.isWin);
  EXPECT_EQ(caption.text, "…");
}

// At every screen shape the hall ends at the picture's edges, also on the right where the hero
// came in from beyond the screen, and the forces bar clears the king's exclamation mark.
TEST(FinalShapes, TheHeroStaysOnThePictureAndTheForcesBarClearsTheMark) {
  struct Shape { const char* name; int w, h; };
  for (const Shape shape : {Shape{"4:3", 1440, 1080}, Shape{"16:9", 1920, 1080}, Shape{"21:9", 2520, 1080}}) {
    // Both ways in are walked: with the arrival from beyond the right edge, and placed straight
    // into the hall.
    for (int newSession : {1, 0}) {
      resetSharedState();
      state::Character::lives = 1000000;   // the hall's traps must not end the walk
      TestGame t("final-shapes");
      GameConfig cfg;
      cfg.width = shape.w;
      cfg.height = shape.h;
      // Rendering is on because the check of the mark reads the boxes the renderer laid out.
      cfg.render = true;
      Game& g = t.start(cfg);
      g.prefs().setString(key::GameLanguage, "English");
      g.prefs().setInt(key::NewSession, newSession);
      ASSERT_TRUE(g.loadScene("Final"));
      g.frames(2);
      auto& s = *g.scene().find("Scenario")->getComponent<Scenario_10>();
      for (int i = 0; i < 60 * 10 && s.stage == 0; ++i) g.frame();
      ASSERT_EQ(s.stage, 1) << shape.name;
      const Camera& cam = *g.scene().mainCamera();
      const ScreenBounds b = ScreenBounds::of(&cam);
      GameObject& hero = *g.scene().find(obj::Player);
      // Holds a key for the given time, then steps one more frame so that the release is seen
      // before the next walk. Returns where the hero ended up.
      auto walk = [&](Key k, double seconds) {
        g.input().setKey(k, true);
        for (int i = 0; i < int(60 * seconds); ++i) g.frame();
        g.input().setKey(k, false);
        g.frame();
        return hero.position().x;
      };
      const float x0 = hero.position().x;
      // The limit is the larger of his starting point and the edge less 0.4, plus 0.2 of slack.
      // With the edge at 8.9 and a start at 5.4 he must stay below 8.5 + 0.2 = 8.7.
      EXPECT_LT(walk(Key::D, 1), std::max(x0, b.right - 0.4f) + 0.2f) << shape.name << ": back out to the right";
      const float l = walk(Key::A, 7);
      EXPECT_GT(l - 0.4f, b.left) << shape.name;
      // Together with the check before it this puts him 0.4 to 1.2 units inside the edge, so a
      // hero stuck halfway fails as well.
      EXPECT_LT(l, b.left + 1.2f) << shape.name << ": he walked up to the left edge";
      // The right printer's foot stops him short of the edge on wide screens.
      EXPECT_LT(walk(Key::D, 7) + 0.4f, b.right) << shape.name << " came in " << newSession;
      // The bar's box from the canvas rules: reference pixels scaled to the viewport.
      const auto& bar = SceneProbe(g).component<Slider>("UI/Scenario Canvas/Health Bar");
      const float vx = cam.viewport.x * float(shape.w), vw = float(cam.pixelWidth()), vh = float(cam.pixelHeight());
      // The viewport is measured from the bottom of the window and the layout from the top, hence
      // the flip. A viewport with y 0.1 and height 0.8 begins 0.1 of the window's height from the
      // top.
      const float top = (1 - cam.viewport.y - cam.viewport.h) * float(shape.h);
      // The smaller ratio wins, so the 1920 x 1080 reference fits both ways. A viewport of 1440 x
      // 1080 gives min(1, 0.75) = 0.75.
      const float u = std::min(vh / 1080, vw / 1920);
      const Vec3 at = bar.object().localPosition();
      const float cx = vx + bar.anchor.x * vw + at.x * u, cy = top + (1 - bar.anchor.y) * vh - at.y * u;
      const float bw = bar.size.x * u, bh = bar.size.y * u;
      bool seen = false;
      for (const Renderer::Laid& l : g.renderer()->layout()) {
        if (l.object->name() != "Exclamation") continue;
        seen = true;
        // Two boxes are apart when one lies wholly past any of the other's four sides. The mark is
        // given by its top left corner, the bar by its centre, so half the bar's size is added or
        // taken off.
        const bool apart = l.y > cy + bh / 2 || l.y + l.h < cy - bh / 2 || l.x > cx + bw / 2 || l.x + l.w < cx - bw / 2;
        EXPECT_TRUE(apart) << shape.name << ": the mark at " << l.x << "," << l.y << " meets the bar";
      }
      // Without this the loop would pass even if no mark had been drawn.
      EXPECT_TRUE(seen) << shape.name;
    }
  }
}

TEST_F(FinalTest, KingSpeakingShowsExactlyOneMouth) {
  load();
  GameObject& a = scene().createObject("A");
  GameObject& b = scene().createObject("B");
  KingSpeaking::OneActive({&a, &b}, 1);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_TRUE(b.activeSelf());
  // The first call switched A off, so this shows that the chosen object is switched on, not merely
  // left alone.
  KingSpeaking::OneActive({&a}, 0);
  EXPECT_TRUE(a.activeSelf());
}

TEST_F(FinalTest, AutopilotWinsFromProgressElevenOnEverySeedAndSitsThroughTheMovie) {
  const int kSeeds = 10;
  int wins = 0;
  for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
    resetSharedState();
    // Entering with newSession 1 makes each run include the arrival. The pointer is good only
    // while "Final" is loaded.
    Scenario_10* script = &load(11, 1, seed);
    installAutopilot(game());
    double winAt = 0;
    bool won = false, map = false;
    for (int f = 0; f < 60 * 240; ++f) {
      game().frame();
      // This check must stay ahead of the use of script, which goes away together with its scene.
      if (scene().name() != "Final") { map = scene().name() == "Menu"; break; }
      if (!won && script->isWin) {
        won = true;
        winAt = game().time().time();
        EXPECT_EQ(game().prefs().getInt(key::Progress), 12) << "seed " << seed;
      }
      // A dead hero ends the run with map still false, so it counts as lost even if the win came
      // first.
      if (state::Character::lives <= 0) break;
    }
    std::printf("[ seed %llu ] %s in %.1f s of game time, %s\n", (unsigned long long)seed, won ? "won" : "lost",
                winAt, map ? "then the movie and the level map" : "no map");
    wins += won && map;
  }
  EXPECT_EQ(wins, kSeeds);
}

}  // namespace
}  // namespace eg::test
