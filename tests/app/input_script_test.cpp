// The input script parser: every event form, and every kind of bad line with its number.
#include <gtest/gtest.h>

#include "app/input_script.h"

namespace eg {
namespace {

TEST(InputScript, ParsesEveryEventForm) {
  const char* text =
      "# a comment, then a blank line\n"
      "\n"
      "0 key D down\n"
      "0.5 key Keypad1 up\n"
      "+0.25 touch 3 down 0.25 0.75\n"
      "  +0   touch 3 move 1 0\r\n"
      "1 touch 3 up 0 1\n"
      "1.5 tap \"Jump Button\"\n"
      "2 hold \"Right\" 1.5\n"
      "2 await \"Win \\\"Text\\\"\" 10\n"
      "3 screenshot shot.png\n"
      "3 dump state.json\n"
      "4 window focus-lost\n"
      "5 window focus-gained\n";
  InputScript s;
  std::vector<std::string> errors;
  ASSERT_TRUE(parseScript(text, "level.txt", s, errors)) << ::testing::PrintToString(errors);
  ASSERT_EQ(s.events.size(), 12u);
  auto& e = s.events;
  EXPECT_EQ(e[0].line, 3);
  EXPECT_EQ(e[0].action, ScriptAction::Key);
  EXPECT_EQ(e[0].key, Key::D);
  EXPECT_TRUE(e[0].down);
  EXPECT_EQ(e[1].key, Key::Keypad1);
  EXPECT_FALSE(e[1].down);
  // "+0.25" keeps its own value and sets relative. The parser does not add it to the 0.5 of the
  // event before, which would make the time 0.75.
  EXPECT_TRUE(e[2].relative);
  EXPECT_DOUBLE_EQ(e[2].time, 0.25);
  EXPECT_EQ(e[2].action, ScriptAction::Touch);
  EXPECT_EQ(e[2].finger, 3);
  EXPECT_EQ(e[2].touch, TouchAction::Down);
  // Exact comparison works here, as 0.25 and 0.75 have exact binary values.
  EXPECT_EQ(e[2].at, (Vec2{0.25f, 0.75f}));
  EXPECT_EQ(e[3].touch, TouchAction::Move);
  EXPECT_EQ(e[4].touch, TouchAction::Up);
  EXPECT_EQ(e[5].action, ScriptAction::Tap);
  EXPECT_EQ(e[5].text, "Jump Button");
  EXPECT_EQ(e[6].action, ScriptAction::Hold);
  EXPECT_DOUBLE_EQ(e[6].seconds, 1.5);
  EXPECT_EQ(e[7].action, ScriptAction::Await);
  EXPECT_EQ(e[7].text, "Win \"Text\"");
  EXPECT_DOUBLE_EQ(e[7].seconds, 10);
  EXPECT_EQ(e[8].action, ScriptAction::Screenshot);
  EXPECT_EQ(e[8].text, "shot.png");
  EXPECT_EQ(e[9].action, ScriptAction::Dump);
  EXPECT_EQ(e[10].action, ScriptAction::Window);
  // For a window event, down means that the focus is lost.
  EXPECT_TRUE(e[10].down);
  EXPECT_FALSE(e[11].down);
  EXPECT_EQ(s.highestFinger(), 3);
  EXPECT_TRUE(s.has(ScriptAction::Screenshot));
}

TEST(InputScript, EveryBadLineIsReportedWithItsNumber) {
  struct Case { const char* line; const char* says; };
  const Case cases[] = {
      {"x key D down", "expected a time"},
      {"-1 key D down", "expected a time"},
      {"++1 key D down", "expected a time"},
      {"1", "expected \"<time> <event>"},
      {"1 jump", "unknown event \"jump\""},
      {"1 key Q down", "unknown key \"Q\""},
      {"1 key D pressed", "key action must be down or up"},
      {"1 key D", "key expects"},
      {"1 touch 1 down 0.5", "touch expects"},
      {"1 touch one down 0.5 0.5", "touch id"},
      {"1 touch 1 press 0.5 0.5", "touch phase"},
      {"1 touch 1 down 1.5 0.5", "fractions of the screen"},
      {"1 touch 1 down 0.5 y", "fractions of the screen"},
      {"1 tap Button", "in double quotes"},
      {"1 tap \"Button", "unterminated"},
      {"1 tap \"\"", "empty object name"},
      {"1 tap \"A\" \"B\"", "tap expects"},
      {"1 hold \"A\"", "hold expects"},
      {"1 hold \"A\" -2", "hold length"},
      {"1 await \"A\" soon", "timeout"},
      {"1 screenshot", "screenshot expects"},
      {"1 dump a.json b.json", "dump expects"},
      {"1 window", "window expects"},
      {"1 window closed", "focus-lost or focus-gained"},
  };
  // A good line in front, so case i stands on line i + 2.
  std::string text = "1 key D down\n";
  for (auto& c : cases) text += std::string(c.line) + "\n";
  text += "3 key D up\n2 key D down\n";   // the last line goes back in time
  InputScript s;
  std::vector<std::string> errors;
  EXPECT_FALSE(parseScript(text, "bad.txt", s, errors));
  // One error for each bad line, 24 + 1 = 25: parsing goes on after a fault, and the good lines
  // add nothing. The count is asserted because the loop below indexes errors by case.
  ASSERT_EQ(errors.size(), std::size(cases) + 1) << ::testing::PrintToString(errors);
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string prefix = "bad.txt:" + std::to_string(i + 2) + ": ";
    // rfind(prefix, 0) can match only at position 0, so this is a "starts with" test.
    EXPECT_EQ(errors[i].rfind(prefix, 0), 0u) << errors[i];
    EXPECT_NE(errors[i].find(cases[i].says), std::string::npos) << cases[i].line << " -> " << errors[i];
  }
  EXPECT_NE(errors.back().find("bad.txt:" + std::to_string(std::size(cases) + 3) + ": time 2 is earlier"),
            std::string::npos)
      << errors.back();
}

}  // namespace
}  // namespace eg
