// The command line: option values, their errors, and the typing of --pref values.
#include <gtest/gtest.h>

#include <vector>

#include "app/options.h"

namespace eg {
namespace {

// Takes the list by value, so the program name can be put in front, where main's argv has it,
// while the caller's list stays as it was for the messages.
bool parse(std::vector<const char*> args, Options& o, std::string& error) {
  args.insert(args.begin(), "earthguard");
  // Unlike main's argv, no null pointer follows the last argument: the count alone marks the end.
  return parseOptions(int(args.size()), args.data(), o, error);
}

TEST(PrefAssignment, ValuesAreTypedByTheirForm) {
  struct Case { const char* text; const char* key; int kind; Prefs::Value value; };   // kind: 0 int, 1 float, 2 string
  // Digits with an optional minus make an int, and a decimal point is what makes a float: "1.5e2"
  // is 150.0f, but "1e5" stays a string, as does "+5". Text that is not wholly a number, like
  // "12abc", is kept whole. Only the first equals sign splits, so "Path=a=b" gives the value
  // "a=b".
  const Case cases[] = {
      {"Credits=12", "Credits", 0, 12},
      {"Credits=-3", "Credits", 0, -3},
      {"Credits=007", "Credits", 0, 7},
      {"Volume=0.5", "Volume", 1, 0.5f},
      {"Volume=-2.", "Volume", 1, -2.0f},
      {"Volume=.25", "Volume", 1, 0.25f},
      {"Volume=1.5e2", "Volume", 1, 150.0f},
      {"GameLanguage=Russian", "GameLanguage", 2, std::string("Russian")},
      {"Name=12abc", "Name", 2, std::string("12abc")},
      {"Name=1e5", "Name", 2, std::string("1e5")},
      {"Name=1.2.3", "Name", 2, std::string("1.2.3")},
      {"Name=+5", "Name", 2, std::string("+5")},
      {"Name=-", "Name", 2, std::string("-")},
      {"Path=a=b", "Path", 2, std::string("a=b")},
  };
  for (auto& c : cases) {
    PrefAssignment a;
    std::string error;
    ASSERT_TRUE(parsePrefAssignment(c.text, a, error)) << c.text << ": " << error;
    EXPECT_EQ(a.key, c.key) << c.text;
    // Stops the test here if there is no value, because the next lines dereference the optional.
    ASSERT_TRUE(a.value.has_value()) << c.text;
    EXPECT_EQ(int(a.value->index()), c.kind) << c.text;
    EXPECT_EQ(*a.value, c.value) << c.text;
  }
}

TEST(PrefAssignment, EmptyValueDeletesAndBadFormsAreRefused) {
  PrefAssignment a;
  std::string error;
  ASSERT_TRUE(parsePrefAssignment("Scores_=", a, error));
  EXPECT_EQ(a.key, "Scores_");
  EXPECT_FALSE(a.value.has_value());
  // The last two have the form of a number but do not fit: 99999999999 is beyond a 32-bit int and
  // 1.0e99 beyond a float. They are errors and do not fall back to strings.
  for (const char* bad : {"NoEquals", "=5", "Big=99999999999", "Huge=1.0e99"}) {
    // Emptied each time, or the message of the form before would satisfy the check below.
    error.clear();
    EXPECT_FALSE(parsePrefAssignment(bad, a, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(PrefAssignment, ApplyWritesAndDeletesInOrder) {
  Prefs store;
  std::vector<PrefAssignment> list;
  std::string error;
  // The order matters twice: "Old=1" is written and then deleted by "Old=", and the later
  // "Credits=6" wins over "Credits=5".
  for (const char* t : {"Credits=5", "Ratio=0.5", "Name=x", "Old=1", "Old=", "Credits=6"}) {
    PrefAssignment a;
    ASSERT_TRUE(parsePrefAssignment(t, a, error));
    list.push_back(a);
  }
  EXPECT_TRUE(applyPrefs(store, list));
  EXPECT_EQ(store.getInt("Credits"), 6);
  EXPECT_FLOAT_EQ(store.getFloat("Ratio"), 0.5f);
  EXPECT_EQ(store.getString("Name"), "x");
  EXPECT_FALSE(store.hasKey("Old"));
}

TEST(Options, EveryOptionLandsInTheConfig) {
  Options o;
  std::string error;
  ASSERT_TRUE(parse({"--headless", "--scene", "Level_1", "--data-dir", "d", "--seed", "9", "--size", "1280x720",
                     "--safe-area", "10,0,1260,720", "--frames", "30", "--script", "s.txt", "--dump-state", "out.json",
                     "--screenshot", "shot.png", "--pref", "Credits=3", "--dev", "--ads", "offline", "--autoplay",
                     "--verbose"},
                    o, error))
      << error;
  EXPECT_TRUE(o.config.headless);
  EXPECT_EQ(o.scene, "Level_1");
  EXPECT_EQ(o.config.dataDir, "d");
  EXPECT_EQ(o.config.seed, 9u);
  EXPECT_EQ(o.config.width, 1280);
  EXPECT_EQ(o.config.height, 720);
  ASSERT_TRUE(o.config.safeArea.has_value());
  // The outer parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(*o.config.safeArea, (std::array<int, 4>{10, 0, 1260, 720}));
  EXPECT_EQ(o.frames, 30);
  EXPECT_FALSE(o.seconds.has_value());
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.dumpState, "out.json");
  EXPECT_EQ(o.screenshot, "shot.png");
  ASSERT_EQ(o.prefs.size(), 1u);
  EXPECT_TRUE(o.config.developerMode);
  EXPECT_EQ(o.config.adsMode, "offline");
  EXPECT_TRUE(o.config.autoplay);
  EXPECT_TRUE(o.verbose);

  // The same Options is used again on purpose: headless was true from the long command line, so
  // this holds only if parsing starts from the defaults. The next parse relies on that too, as a
  // frame count and --seconds are refused together.
  ASSERT_TRUE(parse({}, o, error));
  EXPECT_FALSE(o.config.headless);   // a window unless asked otherwise
  ASSERT_TRUE(parse({"--seconds", "2.5"}, o, error));
  EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
}

TEST(Options, BadArgumentsAreRefusedWithAReason) {
  const std::vector<std::vector<const char*>> bad = {
      {"--bogus"},
      {"--scene"},
      {"--seed", "-1"},
      {"--seed", "x"},
      {"--size", "1920"},
      {"--size", "0x10"},
      {"--size", "axb"},
      {"--safe-area", "1,2,3"},
      {"--safe-area", "0,0,0,10"},
      {"--seconds", "-1"},
      {"--frames", "1.5"},
      {"--frames", "10", "--seconds", "1"},
      {"--pref", "novalue"},
      {"--ads", "sometimes"},
      // An empty file name is refused like an empty scene name, not silently ignored.
      {"--scene", ""},
      {"--script", ""},
      {"--dump-state", ""},
      {"--screenshot", ""},
      // Plain decimals only: strtod alone reads "0x10" as 16 seconds.
      {"--seconds", "0x10"},
      {"--seconds", "inf"},
      {"--seconds", "nan"},
      {"--seconds", " 5"},
      {"--seconds", "1e999"},
      {"--seed", "+5"},
      {"--seed", " 5"},
      {"--frames", "0x10"},
      // Beyond what a texture holds.
      {"--size", "20000x20000"},
      {"--size", "1920x9000"},
      {"--replay", "run.log", "--dev"},
      {"--replay", "run.log", "--record", "again.log"},
  };
  for (auto& args : bad) {
    Options o;
    std::string error;
    // Copied into strings because gtest prints a const char* with its address as well as its text.
    const std::string shown = ::testing::PrintToString(std::vector<std::string>(args.begin(), args.end()));
    EXPECT_FALSE(parse(args, o, error)) << shown;
    EXPECT_FALSE(error.empty()) << shown;
  }
}

// A value left out is named by its option, not taken from the next option.
TEST(Options, AMissingValueNamesItsOption) {
  struct Case { std::vector<const char*> args; const char* says; };
  // An argument that begins with two dashes is not taken as a value, and the message names it
  // after "before". When the command line simply ends, as with "--replay", that part is left out.
  const Case cases[] = {
      {{"--scene", "--data-dir", "x"}, "--scene needs a value (NAME) before \"--data-dir\""},
      {{"--data-dir", "--headless"}, "--data-dir needs a value (DIR) before \"--headless\""},
      {{"--headless", "--replay"}, "--replay needs a value (FILE)"},
      {{"--pref", "--frames", "3"}, "--pref needs a value (KEY=VALUE) before \"--frames\""},
      {{"--frames", "--seconds", "2"}, "--frames needs a value (N) before \"--seconds\""},
      {{"--scene", "-h"}, ""},   // a single dash may begin a value: it is the scene's name
  };
  for (auto& c : cases) {
    Options o;
    std::string error;
    const bool ok = parse(c.args, o, error);
    const std::string shown = ::testing::PrintToString(std::vector<std::string>(c.args.begin(), c.args.end()));
    // An empty text marks a row that must parse.
    if (!*c.says) {
      EXPECT_TRUE(ok) << shown << ": " << error;
      continue;
    }
    EXPECT_FALSE(ok) << shown;
    EXPECT_EQ(error, c.says) << shown;
  }
}

// Every option of the table parses and is told in --help with its meaning; the usage lines name
// every option too.
TEST(Options, TheHelpTellsEveryOption) {
  const std::string help = helpText(), usage = usageText();
  for (const OptionSpec& spec : optionTable()) {
    // An option without a value has a null there, so its form is the bare name; otherwise it is
    // like "--scene NAME".
    const std::string form = std::string(spec.name) + (spec.value ? std::string(" ") + spec.value : "");
    EXPECT_NE(usage.find("[" + form + "]"), std::string::npos) << form << "\n" << usage;
    // The spaces on both sides make the whole form match, not the beginning of a longer one.
    EXPECT_NE(help.find("  " + form + " "), std::string::npos) << form;
    EXPECT_NE(help.find(spec.meaning), std::string::npos) << form;
    // An empty meaning would pass the search above, since find() of an empty string succeeds at 0;
    // the length check catches it.
    EXPECT_GT(std::string(spec.meaning).size(), 10u) << form;
  }
  // Measures the usage line by line: with a newline at 80 the first line is 80 long and the next
  // begins at 81.
  for (size_t at = 0, next; (next = usage.find('\n', at)) != std::string::npos; at = next + 1)
    EXPECT_LE(next - at, 100u) << usage;
}

}  // namespace
}  // namespace eg
