// Song files: what their notes compile to, what a mistake in one says, and that a bad theme is
// skipped at run time with one logged line while every good one plays.
#include "platform/audio/song.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/audio/sound_synth.h"
#include "platform/base/log.h"
#include "support/temp_dir.h"

namespace eg {
namespace {

using nlohmann::json;

// Builds small songs as JSON, compiles them against these shared instruments and compares notes,
// times and error texts with values worked out by hand. The MusicLibrary tests then go through
// files: themes.json maps scenes and cues to theme names, and a theme is compiled from its own
// file when asked for. The last test runs the same library over the game's real music folder.
const char* const kInstruments = R"({"lead": {"wave": "pulse", "octave": 4}, "kick": {"wave": "sine", "freq": 50, "oneShot": true}})";

// One section of one bar, in which track "t" plays pattern "p"; a pattern set without "p"
// therefore fails at the track. The text in more is spliced in front of "kit", so it must be whole
// keys ending in a comma and a space.
json songWith(const std::string& patterns, const std::string& chords = "Am:4", const std::string& more = "") {
  return json::parse(R"({"tempo": 120, )" + more + R"("kit": {"k": "kick"}, "patterns": )" + patterns +
                     R"(, "sections": {"a": {"bars": 1, "chords": ")" + chords + R"(", "tracks": {"t": "p"}}}, "order": ["a"]})");
}

// Lengths count sixteenths and default to 1, so the notes start at steps 0, 4, 6, 7, 8 and 12 and
// fill the 16 steps of the bar. Over Am, @0, @1 and @2 give A, C and E, the + lifts @0 an octave
// to 880, and @c sounds the three tones together, which makes eight notes from six tokens.
TEST(Song, NotesAndChordTonesCompileToTheirPitchesAndTimes) {
  const json shared = json::parse(kInstruments);
  Song song;
  std::vector<std::string> errors;
  ASSERT_TRUE(compileSong(songWith(R"({"p": {"instrument": "lead", "notes": "A4:4 @0:2 @1 @2 @0+:4! @c:4?"}})", "Am:4", R"("swing": 0.5, )"),
                          &shared, "music/x.json", song, errors))
      << errors.front();
  // A beat at 120 lasts half a second, so a quarter of it is 0.125 s; times in the song are whole
  // samples.
  const double step = 0.125 * kSampleRate;   // a sixteenth at 120
  std::vector<float> freqs;
  for (auto& n : song.notes) freqs.push_back(n.freq);
  const std::vector<float> want = {440.0f, 440.0f, 523.25f, 659.26f, 880.0f, 440.0f, 523.25f, 659.26f};
  ASSERT_EQ(freqs.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(freqs[i], want[i], 0.1f) << i;
  EXPECT_EQ(song.notes[1].at, uint32_t(std::llround(4 * step)));
  EXPECT_EQ(song.notes[2].at, uint32_t(std::llround(6 * step)));
  // This note is on step 7. A swing of 0.5 moves it to 7.5, while the even steps 4 and 6 above
  // stay where they are.
  EXPECT_EQ(song.notes[3].at, uint32_t(std::llround(7.5 * step))) << "an odd step swung half a step late";
  // Index 4 is the note marked "!", and index 5 is the first of the chord marked "?".
  EXPECT_FLOAT_EQ(song.notes[4].velocity, 1.0f);
  EXPECT_FLOAT_EQ(song.notes[5].velocity, 0.5f);
  EXPECT_EQ(song.length, uint32_t(std::llround(16 * step)));

  // Drums keep their own pitch; a section's transpose moves every other note.
  Song drums;
  ASSERT_TRUE(compileSong(songWith(R"({"p": {"grid": "k..K"}})"), &shared, "music/x.json", drums, errors));
  // Four grid steps fit four times into the 16-step bar, with two hits each time.
  ASSERT_EQ(drums.notes.size(), 8u) << "the grid repeats through the bar";
  EXPECT_FLOAT_EQ(drums.notes[0].freq, 50);
  // The second hit is the capital K, which plays at full velocity.
  EXPECT_FLOAT_EQ(drums.notes[1].velocity, 1.0f);
}

// Tokens and grid steps are counted from 1 in the messages: "Q9" is token 2 of "A4 Q9", and 'z' is
// step 3 of "k.z.".
TEST(Song, EachMistakeNamesTheFileAndTheEntry) {
  const json shared = json::parse(kInstruments);
  struct Case { std::string patterns, chords, more, expected; };
  const Case cases[] = {
      {R"({"p": {"instrument": "lead", "notes": "A4 Q9"}})", "Am:4", "", "music/x.json: /patterns/p/notes: token 2 \"Q9\": expected a note"},
      {R"({"p": {"instrument": "lead", "notes": "A4:x"}})", "Am:4", "", "music/x.json: /patterns/p/notes: token 1 \"A4:x\": expected a length"},
      {R"({"p": {"instrument": "violin", "notes": "A4"}})", "Am:4", "", "music/x.json: /patterns/p/instrument: expected the name of an instrument"},
      {R"({"p": {"grid": "k.z."}})", "Am:4", "", "music/x.json: /patterns/p/grid: step 3 'z' is not a letter of the kit"},
      {R"({"p": {"instrument": "lead", "notes": "@1"}})", "Hm7:4", "", "music/x.json: /sections/a/chords: \"Hm7:4\": expected a chord"},
      {R"({"q": {"instrument": "lead", "notes": "A4"}})", "Am:4", "", "music/x.json: /sections/a/tracks/t: no pattern \"p\""},
      {R"({"p": {"instrument": "lead", "notes": "A4"}})", "Am:4", R"("tempo": 900, )", "music/x.json: /tempo: expected beats a minute"},
      {R"({"p": {"instrument": "lead", "notes": "A4"}})", "Am:4", R"("instruments": {"lead": {"cutoff": -3}}, )",
       "music/x.json: /instruments/lead/cutoff: expected a number from 20 to 20000"},
      {R"({"p": {"instrument": "lead", "notes": "A4"}})", "Am:4", R"("instruments": {"lead": {"wobble": 1}}, )",
       "music/x.json: /instruments/lead/wobble: unknown instrument param"},
      {R"({"p": {"instrument": "lead", "notes": "A4"}})", "Am:4", R"("tempoo": 1, )", "music/x.json: /tempoo: unknown song key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    std::string text = songWith(c.patterns, c.chords).dump();
    json j = json::parse(text);
    if (!c.more.empty()) {
      // Drops the trailing comma and space so the text parses as an object of its own. A non-empty
      // more must therefore have at least those two characters.
      json extra = json::parse("{" + c.more.substr(0, c.more.size() - 2) + "}");
      // Assigning replaces a key the song already has, so tempo 900 takes the place of 120 instead
      // of standing beside it.
      for (auto& [k, v] : extra.items()) j[k] = v;
    }
    Song song;
    std::vector<std::string> errors;
    EXPECT_FALSE(compileSong(j, &shared, "music/x.json", song, errors));
    // Only one error has to start with the expected text; a mistake may bring others with it.
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.starts_with(c.expected); }))
        << (errors.empty() ? "no error" : errors.front());
  }
}

// The three themes cover the outcomes: "good" compiles, "bad" has a wrong second token, and "gone"
// is named in themes.json but has no file.
TEST(MusicLibrary, ABadThemeIsLoggedOnceAndSkippedWhileTheOthersPlay) {
  test::TempDir dir("music");
  dir.write("themes.json", R"({"scenes": {"Menu": "good", "Level_1": "bad", "Level_2": "gone"}, "cues": {"end": "good"}})");
  dir.write("instruments.json", kInstruments);
  dir.write("good.json", songWith(R"({"p": {"instrument": "lead", "notes": "A4:16"}})").dump());
  dir.write("bad.json", songWith(R"({"p": {"instrument": "lead", "notes": "A4:16 X"}})").dump());
  MusicLibrary lib(dir.path());
  EXPECT_EQ(lib.themeOf("Menu"), "good");
  // Looking up a name does not need the theme to compile; the failure shows only when song() is
  // asked for it.
  EXPECT_EQ(lib.themeOf("Level_1"), "bad");
  EXPECT_EQ(lib.themeOf("Intro"), "");
  EXPECT_EQ(lib.themeOfCue("end"), "good");
  // Capturing starts before the first song() call, because the failure is logged on that first
  // request and not repeated.
  LogCapture log;
  EXPECT_NE(lib.song("good"), nullptr);
  EXPECT_EQ(lib.song("bad"), nullptr);
  // The count is kept and compared after a second request, so the test holds however many lines
  // the first failure wrote.
  const int lines = log.count("(the theme is skipped)");
  EXPECT_GE(lines, 1);
  EXPECT_EQ(lib.song("bad"), nullptr);
  EXPECT_EQ(log.count("(the theme is skipped)"), lines) << "logged once";
  EXPECT_EQ(log.count("music/bad.json: /patterns/p/notes: token 2 \"X\""), 1);
  EXPECT_EQ(lib.song("gone"), nullptr);
  EXPECT_EQ(log.count("music/gone.json: /: no such theme"), 1);

  std::vector<std::string> problems;
  // check() collects problems into the list whatever has been logged before, so "bad" and "gone"
  // appear here again.
  lib.check(problems);
  auto has = [&](const std::string& part) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& e) { return e.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(has("music/bad.json: /patterns/p/notes: token 2"));
  EXPECT_TRUE(has("music/gone.json: /: no such theme"));
  EXPECT_FALSE(has("good.json"));
}

TEST(MusicLibrary, TheGamesThemesAreEachAMinuteOrMoreAndEveryFamilyHasOne) {
  MusicLibrary lib(std::filesystem::path(EG_SOURCE_ASSETS) / "music");
  std::vector<std::string> problems;
  lib.check(problems);
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  for (const char* theme : {"menu", "intro", "street", "boss", "space", "chase", "final", "movie", "challenges"}) {
    SCOPED_TRACE(theme);
    const Song* song = lib.song(theme);
    // Stops here on a missing theme, since the next lines read through the pointer.
    ASSERT_NE(song, nullptr);
    EXPECT_GE(song->seconds(), 60.0);
    EXPECT_GT(song->notes.size(), 200u);
  }
  EXPECT_EQ(lib.themeOf("Level_2"), lib.themeOf("Level_1"));
  EXPECT_EQ(lib.themeOfCue("closingMovie"), "movie");
}

}  // namespace
}  // namespace eg
