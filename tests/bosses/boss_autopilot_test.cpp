// The boss levels played through by the autopilot from the map's entry values: each is won on
// every seed, "Progress" is raised at the right moment, a higher stored value is kept, and the
// level ends in the advertising window or on the way to the menu.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/app_test_support.h"
#include "app/autopilot/autopilot.h"
#include "bosses/boss_fixture.h"
#include "bosses/scenario_4.h"
#include "bosses/scenario_5.h"
#include "bosses/ufo_alien_controller.h"
#include "core/scene_loader.h"

namespace eg::test {
namespace {

struct Outcome {
  bool won = false;       // "Progress" reached its new value while the level ran
  bool early = false;     // "Progress" changed before the level declared it
  bool exited = false;    // advertising window, or the loader on its way to "Menu"
  double wonAt = 0;
  int progress = 0;
};

class BossAutopilotTest : public BossTest {
 protected:
  // Plays the level to its end; written tells when the level has declared its progress.
  Outcome play(const std::string& level, int progress, uint64_t seed, std::function<bool()> written,
               double limit = 180) {
    load(level, progress, seed);
    installAutopilot(game());
    Outcome out;
    for (int f = 0; f < int(60 * limit); ++f) {
      game().frame();
      if (scene().name() != level) { out.exited = scene().name() == "Menu"; break; }
      if (!out.won && written()) { out.won = true; out.wonAt = game().time().time(); }
      if (!out.won && game().prefs().getInt("Progress") != progress) out.early = true;
      if (scene().find("Ad Window")) out.exited = true;
      for (auto* o : scene().findAllWithTag("Untagged"))
        if (auto* l = o->getComponent<SceneLoader>(); l && l->sceneName == "Menu") out.exited = true;
      if (out.exited) break;
    }
    out.progress = game().prefs().getInt("Progress");
    return out;
  }

  void everySeed(const std::string& level, int before, int after, std::function<bool()> written) {
    int wins = 0;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
      Outcome o = play(level, before, seed, written);
      std::printf("[ %s seed %llu ] %s at %.1f s of game time\n", level.c_str(), (unsigned long long)seed,
                  o.won ? "won" : "lost", o.wonAt);
      EXPECT_TRUE(o.won) << "seed " << seed;
      EXPECT_TRUE(o.exited) << "seed " << seed;
      EXPECT_FALSE(o.early) << "seed " << seed;
      EXPECT_EQ(o.progress, o.won ? after : before) << "seed " << seed;
      wins += o.won;
    }
    std::printf("[ %s ] %d of 10 seeds won\n", level.c_str(), wins);
    // A higher stored value is kept.
    Outcome high = play(level, 9, 1, written);
    EXPECT_TRUE(high.exited);
    EXPECT_EQ(high.progress, 9);
  }
};

TEST_F(BossAutopilotTest, WinsTheMothershipOnEverySeedAndSavesFiveAtTheWalkOut) {
  everySeed("Level_3", 4, 5, [&] {
    auto* ship = probe().find("UFO Alien") ? probe().object("UFO Alien").getComponent<UFOAlienController>() : nullptr;
    return ship && ship->isWin;
  });
}

TEST_F(BossAutopilotTest, WinsTheBigRobotOnEverySeedAndSavesSix) {
  everySeed("Level_4", 5, 6, [&] {
    auto* script = probe().find("Scenario") ? probe().object("Scenario").getComponent<Scenario_4>() : nullptr;
    return script && script->isWin;
  });
}

TEST_F(BossAutopilotTest, WinsTheSpaceportOnEverySeedBoardsAndSavesSevenAfterTheTakeOff) {
  everySeed("Level_5", 6, 7, [&] {
    auto* script = probe().find("Scenario") ? probe().object("Scenario").getComponent<Scenario_5>() : nullptr;
    return script && script->isWin;
  });
}

// The same through the command line: the game binary from a fresh store, played by --autoplay.
TEST(BossLevelsBinary, TheAutopilotWinsEachFromTheCommandLine) {
  struct Case { const char* level; int before, after; double seconds; };
  for (const Case& c : {Case{"Level_3", 4, 5, 20}, Case{"Level_4", 5, 6, 150}, Case{"Level_5", 6, 7, 110}}) {
    SCOPED_TRACE(c.level);
    TempDir dir("boss_binary");
    auto r = runBinary(std::string("--headless --autoplay --seed 3 --scene ") + c.level + " --data-dir " +
                       quoted(dir / "data") + " --pref Progress=" + std::to_string(c.before) + " --seconds " +
                       std::to_string(c.seconds) + " --dump-state " + quoted(dir / "end.json"));
    ASSERT_EQ(r.code, 0) << r.output;
    auto end = nlohmann::json::parse(readFile(dir / "end.json"), nullptr, false);
    ASSERT_TRUE(end.is_object());
    EXPECT_EQ(end["prefs"]["Progress"], c.after);
    EXPECT_TRUE(end["scene"] == "Menu" || end["timeScale"] == 0.0) << "it ends on the map or in the advertising window";
  }
}

}  // namespace
}  // namespace eg::test
