// Input logs: a recorded run replays to the very same state, the run log kept in the data folder
// does too, and a damaged log names its line.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

#include "app_test_support.h"

namespace eg {
namespace {

using test::quoted;

// A script of random input for Level 1: keys held for random spans and random taps anywhere.
std::string randomScript(unsigned seed) {
  // The seed alone decides the script, so a failing seed can be run again with the same input.
  std::mt19937 rng(seed);
  auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  const char* keys[] = {"A", "D", "Space", "Keypad0", "Keypad1", "Escape"};
  // The tap comes before all the random input, whose first event is at 0.55 at the earliest: 0.5
  // plus a gap of at least 0.05.
  std::vector<std::pair<double, std::string>> events{{0.3, "tap \"Ok Button\""}};
  double t = 0.5;
  for (int i = 0; i < 40; ++i) {
    t += uniform(0.05, 0.6);
    std::ostringstream down, up;
    if (rng() % 4 == 0) {
      double x = uniform(0, 1), y = uniform(0, 1);
      down << "touch 1 down " << x << " " << y;
      up << "touch 1 up " << x << " " << y;
      events.push_back({t, down.str()});
      events.push_back({t + 0.1, up.str()});
      // Moves past the release, so the next event starts after finger 1 is up and two touches of
      // that finger never overlap.
      t += 0.1;
    } else {
      const char* k = keys[rng() % 6];
      events.push_back({t, std::string("key ") + k + " down"});
      // Here t stays put, so a key may be held across later events. Several keys can be down at
      // once, and the same key can be pressed again before its release.
      events.push_back({t + uniform(0.05, 1.5), std::string("key ") + k + " up"});
    }
  }
  // The script parser refuses a time earlier than the one before. A key pressed at 1.0 and
  // released at 2.2 is listed ahead of an event at 1.3, so the list must be sorted. The stable
  // sort keeps equal times in the order they were added.
  std::stable_sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::ostringstream s;
  // The stream writes six significant digits. Rounding can make two close times equal but cannot
  // swap them, so the order survives.
  for (auto& [time, text] : events) s << time << " " << text << "\n";
  return s.str();
}

struct ReplayRun {
  test::TempDir dir{"replay"};
  std::filesystem::path file(const std::string& name) const { return dir / name; }
  void write(const std::string& name, const std::string& text) const { std::ofstream(file(name)) << text; }
  std::string read(const std::string& name) const { return test::readFile(file(name)); }
};

TEST(Replay, ARecordedLevelWithRandomInputEndsInTheSameState) {
  for (unsigned seed : {1u, 2u}) {
    ReplayRun t;
    t.write("random.txt", randomScript(seed));
    auto rec = test::runBinary("--headless --scene Level_1 --seed " + std::to_string(seed) + " --pref GameLanguage=English" +
                               " --data-dir " + quoted(t.file("data")) + " --script " + quoted(t.file("random.txt")) +
                               " --seconds 25 --record " + quoted(t.file("run.log")) + " --dump-state " + quoted(t.file("recorded.json")));
    ASSERT_EQ(rec.code, 0) << rec.output;
    // Replayed twice from one log, so a replay that changed the log or left something behind would
    // show in the second dump.
    for (const char* name : {"first.json", "second.json"}) {
      auto rep = test::runBinary("--headless --replay " + quoted(t.file("run.log")) + " --dump-state " + quoted(t.file(name)));
      ASSERT_EQ(rep.code, 0) << rep.output;
      // The dumps are compared as text, so one differing digit anywhere in the state fails the
      // test.
      EXPECT_EQ(t.read(name), t.read("recorded.json")) << "seed " << seed << ", " << name;
    }
    // The player's own store is not where a replay plays.
    EXPECT_FALSE(std::filesystem::exists(t.file("data") / "input_log.txt")) << "--record writes only its file";
  }
}

TEST(Replay, TheSpaceLevelFlownByTheAutopilotReplaysToo) {
  ReplayRun t;
  auto rec = test::runBinary("--headless --scene Level_6 --seed 4 --autoplay --data-dir " + quoted(t.file("data")) +
                             " --seconds 15 --record " + quoted(t.file("run.log")) + " --dump-state " + quoted(t.file("recorded.json")));
  ASSERT_EQ(rec.code, 0) << rec.output;
  // Scene, seed and --autoplay are not repeated here; the log has to supply all that the run
  // needs.
  auto rep = test::runBinary("--headless --replay " + quoted(t.file("run.log")) + " --dump-state " + quoted(t.file("replayed.json")));
  ASSERT_EQ(rep.code, 0) << rep.output;
  EXPECT_EQ(t.read("replayed.json"), t.read("recorded.json"));
}

TEST(Replay, EveryRunKeepsItsLogInTheDataFolder) {
  ReplayRun t;
  const std::string data = " --data-dir " + quoted(t.file("data"));
  // Without --record the log goes to input_log.txt in the data folder. The dump taken here is what
  // the replay must reach after another run has used the same folder.
  auto first = test::runBinary("--headless --scene Level_1 --autoplay --seed 3 --seconds 8" + data + " --dump-state " + quoted(t.file("first.json")));
  ASSERT_EQ(first.code, 0) << first.output;
  ASSERT_TRUE(std::filesystem::exists(t.file("data") / "input_log.txt"));
  // A different scene and length, so replaying this run's log by mistake could not give the first
  // run's state.
  auto second = test::runBinary("--headless --scene Menu --frames 5" + data);
  ASSERT_EQ(second.code, 0) << second.output;
  // The run before is kept beside the newest one, and still plays.
  ASSERT_TRUE(std::filesystem::exists(t.file("data") / "input_log_previous.txt"));
  auto rep = test::runBinary("--headless --replay " + quoted(t.file("data") / "input_log_previous.txt") + " --dump-state " + quoted(t.file("replayed.json")));
  ASSERT_EQ(rep.code, 0) << rep.output;
  EXPECT_EQ(t.read("replayed.json"), t.read("first.json"));
}

TEST(Replay, ADamagedLogNamesItsLine) {
  ReplayRun t;
  auto rec = test::runBinary("--headless --scene Level_1 --seed 1 --autoplay --seconds 3 --data-dir " + quoted(t.file("data")) +
                             " --record " + quoted(t.file("run.log")));
  ASSERT_EQ(rec.code, 0) << rec.output;
  std::istringstream in(t.read("run.log"));
  std::string line, out;
  int n = 0, damaged = 0;
  while (std::getline(in, line)) {
    ++n;
    // Only the first key event is damaged. The text before it is kept and the rest of the line
    // replaced; all lines are written back, so the numbering still matches the recorded log.
    if (!damaged && line.find(" key-") != std::string::npos) {
      line = line.substr(0, line.find(" key-")) + " key-sideways 3";
      damaged = n;
    }
    out += line + "\n";
  }
  ASSERT_GT(damaged, 0) << "the autopilot pressed no key";
  t.write("damaged.log", out);
  auto rep = test::runBinary("--headless --replay " + quoted(t.file("damaged.log")));
  EXPECT_NE(rep.code, 0);
  EXPECT_NE(rep.output.find("damaged.log:" + std::to_string(damaged) + ": unknown event \"key-sideways\""), std::string::npos) << rep.output;
  // A replay takes its start from the log alone.
  auto mixed = test::runBinary("--headless --replay " + quoted(t.file("run.log")) + " --scene Menu");
  // This log is the undamaged one, so the refusal can only come from the added --scene.
  EXPECT_NE(mixed.code, 0);
  EXPECT_NE(mixed.output.find("--replay takes"), std::string::npos) << mixed.output;
}

}  // namespace
}  // namespace eg
