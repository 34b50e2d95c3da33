// The string tables: which table a language or a system locale reads, and what a broken folder
// reports.
#include <gtest/gtest.h>

#include "platform/assets/strings.h"
#include "support/temp_dir.h"

namespace eg {
namespace {

// Loads six string files, three of them with mistakes, and checks which tables remain, how they
// are looked up and what is reported. A table can be asked for by language, with or without the
// fallback, or by a list of system locales in order of preference.
TEST(StringTables, FallbackFirstLocalesByPreferenceAndBrokenFilesNamed) {
  test::TempDir dir("strings");
  dir.write("a_pt.json", R"({"language": "Portuguese", "locales": ["pt", "pt-BR"], "texts": {"hi": "olá"}})");
  dir.write("b_pt_pt.json", R"({"language": "European Portuguese", "locales": ["PT_pt"], "texts": {"hi": "olá!"}})");
  dir.write("en.json", R"(// comments are allowed
      {"language": "English", "locales": ["en"], "fallback": true, "texts": {"hi": "hello", "score": "{0} POINTS, {0}!"}})");
  dir.write("x_twice.json", R"({"language": "English", "texts": {}})");
  dir.write("y_broken.json", R"({"language": "Broken", "texts": )");
  dir.write("z_second_fallback.json", R"({"language": "Zed", "fallback": true, "texts": {"hi": 3}})");
  StringTables t;
  t.load(dir.path().string());

  // x_twice repeats a language and y_broken does not parse, so neither becomes a table.
  // z_second_fallback does: it loses only its fallback claim and its one bad text.
  ASSERT_EQ(t.tables().size(), 4u);
  // "en.json" sorts after the two Portuguese files, so the first place comes from the fallback
  // flag and not from the file name.
  EXPECT_EQ(t.fallback()->language, "English") << "the fallback goes first";
  EXPECT_EQ(t.tableOrFallback("Klingon")->language, "English");
  EXPECT_EQ(t.tableOrFallback("")->language, "English");
  EXPECT_EQ(t.table("Klingon"), nullptr);
  EXPECT_EQ(*t.table("Portuguese")->find("hi"), "olá");
  EXPECT_EQ(t.table("Zed")->find("hi"), nullptr) << "a text that is not a string is left out";

  // A null expected means that no table matches: forLocales does not hand out the fallback itself.
  // Case and the choice of "_" or "-" do not matter, so "pt-PT" finds "PT_pt". "pt-AO" is listed
  // nowhere and is cut to "pt"; "EN-us" is reached after "fr" finds nothing.
  struct Case { std::vector<std::string> locales; const char* expected; };
  const Case cases[] = {
      {{"pt_BR"}, "Portuguese"},
      {{"pt-PT"}, "European Portuguese"},   // the whole locale before its language alone
      {{"pt-AO"}, "Portuguese"},
      {{"fr", "EN-us"}, "English"},
      {{"fr"}, nullptr},
      {{}, nullptr},
  };
  for (const auto& c : cases) {
    const StringTable* found = t.forLocales(c.locales);
    if (c.expected) EXPECT_TRUE(found && found->language == c.expected) << ::testing::PrintToString(c.locales);
    else EXPECT_EQ(found, nullptr) << ::testing::PrintToString(c.locales);
  }

  const std::vector<std::string> expected = {
      "strings/x_twice.json: /language: \"English\" has a table already",
      "strings/y_broken.json: /: ",
      "strings/z_second_fallback.json: /texts/hi: expected a string",
      "strings/z_second_fallback.json: /fallback: only one table can be the fallback",
  };
  for (auto& want : expected) {
    bool seen = false;
    // Compares only the start, which leaves the parser's own wording after "/: " open.
    for (auto& e : t.errors()) seen |= e.rfind(want, 0) == 0;
    EXPECT_TRUE(seen) << want << "\n" << ::testing::PrintToString(t.errors());
  }
  EXPECT_EQ(t.errors().size(), expected.size()) << ::testing::PrintToString(t.errors());
  EXPECT_EQ(fillText(*t.fallback()->find("score"), "12"), "12 POINTS, 12!");
}

}  // namespace
}  // namespace eg
