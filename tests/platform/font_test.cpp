// The game font covers every text the game shows, in English and Russian, and wraps lines.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "platform/assets/assets.h"
#include "platform/assets/strings.h"
#include "platform/render/font.h"

namespace eg {
namespace {

namespace fs = std::filesystem;

// Decodes UTF-8 into code points. The lead byte gives the length (below 0x80 one byte, 110xxxxx
// two, 1110xxxx three, else four) and its low bits; each following byte adds six more. The bytes
// D0 A1 give (0x10 << 6) | 0x21 = 0x421. The input is taken to be valid UTF-8: nothing is reported
// for a malformed sequence.
std::vector<char32_t> codepoints(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    // The bound on i + k keeps a sequence cut off at the end of the string from reading past it.
    for (int k = 1; k < n && i + size_t(k) < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3F);
    out.push_back(cp);
    i += size_t(n);
  }
  return out;
}

// Collects string values at any depth. Iterating over an object yields its values, so its keys are
// not collected; numbers, booleans and nulls add nothing.
void stringsIn(const nlohmann::json& j, std::vector<std::string>& out) {
  if (j.is_string()) out.push_back(j.get<std::string>());
  else if (j.is_array() || j.is_object())
    for (auto& e : j) stringsIn(e, out);
}

// Every character not provided by either game font, with where it was found.
std::vector<std::string> missingGlyphs(const std::vector<std::pair<std::string, std::string>>& texts) {
  std::vector<std::string> missing;
  // Taken before the first cached font is fetched and held until the last glyph query.
  FontLock lock;
  for (bool bold : {true, false}) {
    TTF_Font* font = cachedFont(bold, 32);
    // A font that fails to load counts as a missing entry; otherwise the callers' check for an
    // empty list would pass with nothing examined.
    if (!font) { missing.push_back("no font at " + fontPath(bold).string()); continue; }
    // Characters below 0x20, such as newlines, are skipped since they need no glyph.
    for (auto& [where, text] : texts)
      for (char32_t cp : codepoints(text))
        if (cp >= 0x20 && !TTF_GlyphIsProvided32(font, Uint32(cp)))
          missing.push_back(where + ": U+" + std::to_string(uint32_t(cp)) + (bold ? " (bold)" : " (regular)") + " in \"" + text + "\"");
  }
  return missing;
}

TEST(Font, FilesAreFoundNextToTheBinaryOrInTheBuild) {
  for (bool bold : {true, false}) EXPECT_TRUE(fs::is_regular_file(fontPath(bold))) << fontPath(bold);
}

TEST(Font, ProvidesEveryCharacterOfEveryTextInTheAssets) {
  std::vector<std::pair<std::string, std::string>> texts;
  size_t files = 0;
  for (auto& e : fs::recursive_directory_iterator(EG_SOURCE_ASSETS)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    std::string err;
    nlohmann::json j = Assets::readJson(e.path(), err);
    // Stops the test at the first file that cannot be read, naming it.
    ASSERT_TRUE(err.empty()) << e.path() << ": " << err;
    std::vector<std::string> strings;
    stringsIn(j, strings);
    for (auto& s : strings) texts.emplace_back(fs::relative(e.path(), EG_SOURCE_ASSETS).string(), s);
    ++files;
  }
  // With no files found, the list of missing glyphs would be empty and the test would pass without
  // checking a thing.
  EXPECT_GT(files, 0u);
  auto missing = missingGlyphs(texts);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first: " << missing.front();
}

TEST(Font, ProvidesEveryCharacterOfEveryLanguagesTable) {
  StringTables tables;
  tables.load(std::string(EG_SOURCE_ASSETS) + "/strings");
  ASSERT_TRUE(tables.errors().empty()) << tables.errors().front();
  std::vector<std::pair<std::string, std::string>> texts;
  bool cyrillic = false;
  for (auto& t : tables.tables())
    for (auto& [key, words] : t.texts) {
      // U+0400 to U+04FF is the Cyrillic block; the flag proves that Russian text was among what
      // was checked.
      for (char32_t cp : codepoints(words)) cyrillic |= cp >= 0x400 && cp <= 0x4FF;
      texts.emplace_back(t.file + ": " + key, words);
    }
  EXPECT_GE(tables.tables().size(), 2u);
  EXPECT_GT(texts.size(), 100u);
  EXPECT_TRUE(cyrillic);
  auto missing = missingGlyphs(texts);
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first: " << missing.front();
}

TEST(Font, WrapsAtSpacesWithinTheWidthAndBreaksAtNewlines) {
  FontLock lock;
  TTF_Font* font = cachedFont(true, 30);
  ASSERT_TRUE(font);
  // Measures with the same font that wraps, so the widths can be compared with the limit.
  auto width = [&](const std::string& s) { int w = 0, h = 0; TTF_SizeUTF8(font, s.c_str(), &w, &h); return w; };
  // A wrap of 0 sets no limit. The line counts are lower bounds because the exact number depends
  // on the font's glyph widths.
  struct Case { std::string text; int wrap; size_t minLines; } cases[] = {
      {"ВЫ НАБРАЛИ 120 ОЧКОВ", 0, 1},
      {"ВЫ НАБРАЛИ 120 ОЧКОВ", 200, 2},
      {"Take control of an alien spaceship and attack the alien planet", 300, 3},
      {"Welcome to \n Challenges mode", 2000, 2},
      {"Supercalifragilistic", 50, 1},   // a word wider than the limit keeps its line
      {"", 100, 1},
  };
  for (auto& c : cases) {
    std::vector<std::string> lines;
    wrapLines(font, c.text, c.wrap, lines);
    EXPECT_GE(lines.size(), c.minLines) << c.text;
    // Wrapping may drop spaces and newlines, so both sides are compared without them.
    std::string words, joined;
    for (char ch : c.text) if (ch != ' ' && ch != '\n') words += ch;
    for (auto& l : lines) {
      // A line without a space is a single word, which may be wider than the limit.
      if (c.wrap > 0 && l.find(' ') != std::string::npos) { EXPECT_LE(width(l), c.wrap) << l; }
      for (char ch : l) if (ch != ' ') joined += ch;
    }
    EXPECT_EQ(joined, words) << "no character lost or added: " << c.text;
  }
}

TEST(Font, RasterHasGlyphsAndAnOutlineOfTheSameSize) {
  TextRaster r = rasteriseText("ИГРА ПРОИГРАНА!\nGAME OVER!", true, 40, 0, TextAlignment::Center, 3);
  ASSERT_TRUE(r.fill && r.outline);
  EXPECT_EQ(r.fill->w, r.outline->w);
  EXPECT_EQ(r.fill->h, r.outline->h);
  EXPECT_EQ(r.pad, 3);
  // Two lines at size 40 must come out taller than 80 pixels.
  EXPECT_GT(r.fill->h, 2 * 40) << "two lines";
  EXPECT_FALSE(rasteriseText("", true, 40, 0, TextAlignment::Left, 0).fill);
}

// One font per weight serves every size and outline: set to another size and back, it draws
// the same pixels it drew at first.
TEST(Font, AResizedFontDrawsWhatItDrewBeforeAtTheSameSize) {
  auto pixels = [](SDL_Surface* s) {
    std::vector<uint32_t> px;
    if (!s) return px;
    for (int y = 0; y < s->h; ++y) {
      // Rows are pitch bytes apart, which can be more than w * 4, so each row is located by pitch
      // and w pixels are copied from it.
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
      px.insert(px.end(), row, row + s->w);
    }
    return px;
  };
  struct Look { bool bold; int size, outline; };
  const Look looks[] = {{true, 40, 3}, {true, 96, 7}, {false, 25, 0}, {true, 40, 4}, {false, 61, 2}};
  const char* text = "SCORE 120\nСЧЁТ 120";
  std::vector<std::vector<uint32_t>> first;
  for (const Look& l : looks) {
    TextRaster r = rasteriseText(text, l.bold, l.size, 0, TextAlignment::Center, l.outline);
    ASSERT_TRUE(r.fill);
    // Two entries per look: the fill at 2 * i, the outline at 2 * i + 1.
    first.push_back(pixels(r.fill));
    first.push_back(pixels(r.outline));
  }
  // Drawing in reverse brings the bold font back to 40 px with outline 3 straight after 96 px with
  // outline 7, so a setting left over from the other size would show. The index is tested before
  // it is decremented, so the body sees 4 down to 0 without the unsigned value wrapping.
  for (size_t i = std::size(looks); i-- > 0;) {
    const Look& l = looks[i];
    TextRaster r = rasteriseText(text, l.bold, l.size, 0, TextAlignment::Center, l.outline);
    EXPECT_EQ(pixels(r.fill), first[2 * i]) << "fill at " << l.size << " px, bold " << l.bold;
    EXPECT_EQ(pixels(r.outline), first[2 * i + 1]) << "outline " << l.outline << " at " << l.size << " px";
  }
}

}  // namespace
}  // namespace eg
