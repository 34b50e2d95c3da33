// The real game binary, headless: prefs from the command line, state dumps, scripts, failures.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app_test_support.h"

namespace eg {
namespace {

using test::quoted;

// Launches the game binary through runBinary and judges it from outside, by its exit code, its
// printed text and the files it leaves. BinaryRun gives a test its own temporary directory: base()
// builds the start of a headless command line and dump() reads back JSON written there. The data
// directory stays the same for the life of one BinaryRun, so a second run finds the prefs stored
// by the first, and the order of runs matters where a test makes two. The window and help tests
// build their arguments without base().
std::string fixtureScene() { return quoted(std::filesystem::path(EG_TEST_FIXTURES) / "empty.json"); }

struct BinaryRun {
  test::TempDir dir;
  // The string ends in a space, so callers can append their options directly.
  std::string base() const {
    return "--headless --data-dir " + quoted(dir / "data") + " --scene " + fixtureScene() + " ";
  }
  // With exceptions turned off, text that is not JSON gives a discarded value, which fails a
  // test's is_object() check instead of ending the test with a throw.
  nlohmann::json dump(const std::string& name) const {
    return nlohmann::json::parse(test::readFile(dir / name), nullptr, false);
  }
};

TEST(Binary, PrefsFromTheCommandLineAreStoredAndDeleted) {
  BinaryRun t;
  // One pref of each form: a whole number, a fraction, a word, and a key that itself ends in an
  // underscore.
  auto r = test::runBinary(t.base() + "--pref Credits=12 --pref Volume=0.5 --pref GameLanguage=Russian " +
                           "--pref Scores_=7 --frames 3 --dump-state " + quoted(t.dir / "first.json"));
  ASSERT_EQ(r.code, 0) << r.output;
  auto j = t.dump("first.json");
  ASSERT_TRUE(j.is_object()) << test::readFile(t.dir / "first.json");
  EXPECT_EQ(j["prefs"]["Credits"], 12);
  // The JSON library holds 12 and 12.0 equal, so the comparison above would also pass for a
  // fraction; the stored type needs its own check.
  EXPECT_TRUE(j["prefs"]["Credits"].is_number_integer());
  EXPECT_DOUBLE_EQ(j["prefs"]["Volume"].get<double>(), 0.5);
  EXPECT_EQ(j["prefs"]["GameLanguage"], "Russian");
  EXPECT_EQ(j["prefs"]["Scores_"], 7);
  EXPECT_EQ(j["timeScale"], 1.0);
  // The whole array is compared, so an extra active object fails as well as a missing one.
  EXPECT_EQ(j["objects"], nlohmann::json::array({"Main Camera"}));
  EXPECT_EQ(j["tags"]["Untagged"], 1);
  EXPECT_TRUE(j["shared"].is_object());
  // Each active object's world place, and the world rectangle the camera shows (16:9 here).
  ASSERT_EQ(j["placed"].size(), 1u);
  EXPECT_EQ(j["placed"][0]["name"], "Main Camera");
  EXPECT_DOUBLE_EQ(j["placed"][0]["x"].get<double>(), 0);
  // Half the view's height is 5, so half its width is 5 * 16 / 9 = 8.889 on either side of a
  // camera at x 0.
  EXPECT_NEAR(j["camera"]["left"].get<double>(), -8.889, 0.01);
  EXPECT_NEAR(j["camera"]["right"].get<double>(), 8.889, 0.01);
  EXPECT_NEAR(j["camera"]["bottom"].get<double>(), -5, 0.01);
  EXPECT_NEAR(j["camera"]["top"].get<double>(), 5, 0.01);

  // The store persists; "KEY=" deletes.
  r = test::runBinary(t.base() + "--pref Scores_= --frames 1 --dump-state " + quoted(t.dir / "second.json"));
  ASSERT_EQ(r.code, 0) << r.output;
  j = t.dump("second.json");
  EXPECT_FALSE(j["prefs"].contains("Scores_"));
  // This run's command line does not mention Credits, so the 12 can only come from the store.
  EXPECT_EQ(j["prefs"]["Credits"], 12);
}

TEST(Binary, ScriptDumpsAndAwaits) {
  BinaryRun t;
  auto script = t.dir.write("run.txt",
                            "# waits for the camera, then dumps twice\n"
                            "0 await \"Main Camera\" 1\n"
                            "0.1 key D down\n"
                            "+0.1 dump " + (t.dir / "during.json").string() + "\n");
  // No --frames is given, so the run has to end without a frame limit for runBinary to return. The
  // script writes during.json and --dump-state writes end.json; with two names, neither dump can
  // stand in for the other.
  auto r = test::runBinary(t.base() + "--script " + quoted(script) + " --dump-state " + quoted(t.dir / "end.json"));
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_TRUE(t.dump("during.json").is_object());
  EXPECT_TRUE(t.dump("end.json").is_object());
}

TEST(Binary, FailuresEndWithANonZeroCodeAndAReason) {
  BinaryRun t;
  // `env` is what the command runs under, empty for nothing special; `says` is text the output
  // must contain.
  struct Case { std::string args; std::string env; std::string says; };
  auto timeout = t.dir.write("timeout.txt", "0 await \"Nobody Here\" 0.2\n");
  // The first line is valid and the second is not, so the expected "bad.txt:2:" proves that lines
  // count from 1 and that the faulty one is named.
  auto badLine = t.dir.write("bad.txt", "0 key D down\n1 key D sideways\n");
  // The last row is run again below as cases[4]; a row inserted before it shifts that index. It
  // unsets both display variables, so it also finds no display on a developer's desktop.
  const Case cases[] = {
      {t.base() + "--script " + quoted(timeout), "", "\"Nobody Here\""},
      {t.base() + "--script " + quoted(badLine), "", "bad.txt:2:"},
      {"--headless --data-dir " + quoted(t.dir / "data") + " --scene No_Such_Scene --frames 1", "", "No_Such_Scene"},
      {"--frames 1 --bogus", "", "unknown option"},
      {"--data-dir " + quoted(t.dir / "data") + " --frames 1", "env -u DISPLAY -u WAYLAND_DISPLAY", "--headless"},
  };
  for (auto& c : cases) {
    auto r = test::runBinary(c.args, c.env);
    EXPECT_NE(r.code, 0) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
  }
  // No display: one line that says so.
  auto r = test::runBinary(cases[4].args, cases[4].env);
  EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

// In a window the back buffer is gone once shown: the last frame is drawn again to be taken.
TEST(Binary, AWindowedRunSavesItsLastFrame) {
  BinaryRun t;
  // There is no --headless here: SDL's offscreen and dummy drivers replace the screen and the
  // sound card, and the timeout ends a run that hangs.
  auto r = test::runBinary("--data-dir " + quoted(t.dir / "data") + " --scene Menu --frames 4 --size 320x180 --screenshot " +
                               quoted(t.dir / "window.png"),
                           // A window brings in the desktop's libraries (D-Bus, GL loaders), whose
                           // leaks are not the game's.
                           "DISPLAY=:99 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 timeout 60");
  ASSERT_EQ(r.code, 0) << r.output;
  const std::string png = test::readFile(t.dir / "window.png");
  // This must stop the test on an empty file, because substr(1, 3) below throws when the string is
  // shorter than its start.
  ASSERT_GT(png.size(), 1000u) << r.output;
  // A PNG file opens with one non-text byte, so the letters start at index 1.
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST(Binary, HelpAndVersionAnswerAndExit) {
  auto help = test::runBinary("--help");
  EXPECT_EQ(help.code, 0) << help.output;
  for (const char* part : {"usage: earthguard", "--replay FILE", "play a recorded input log again", "--version"})
    EXPECT_NE(help.output.find(part), std::string::npos) << part << "\n" << help.output;
  auto version = test::runBinary("--version");
  EXPECT_EQ(version.code, 0) << version.output;
  // Only the major version is fixed; the rest may change without touching the test.
  EXPECT_TRUE(version.output.starts_with("earthguard 1.")) << version.output;
  EXPECT_EQ(std::count(version.output.begin(), version.output.end(), '\n'), 1) << version.output;
  // An unknown option: the reason and the usage, exit 2.
  auto bad = test::runBinary("--frobnicate");
  EXPECT_EQ(bad.code, 2) << bad.output;
  // Matching from the start means nothing may be printed ahead of the reason, and the usage must
  // follow on the next line.
  EXPECT_TRUE(bad.output.starts_with("earthguard: unknown option \"--frobnicate\"\nusage: earthguard")) << bad.output;
}

}  // namespace
}  // namespace eg
