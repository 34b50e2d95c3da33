// Pictures kept on disk between starts: what comes back is exactly what the rasteriser makes, a
// file that does not check out is never used (and is made again), and the cache stays inside its
// folder, or keeps nothing when it cannot write there.
#include <gtest/gtest.h>
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/assets/assets.h"
#include "platform/base/random.h"
#include "platform/render/raster_cache.h"
#include "platform/render/render.h"
#include "platform/render/renderer_impl.h"
#include "render_fixture.h"
#include "support/temp_dir.h"

namespace eg::test {
namespace {

namespace fs = std::filesystem;

std::vector<uint32_t> pixelsOf(SDL_Surface* s) {
  std::vector<uint32_t> px;
  if (!s) return px;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
    px.insert(px.end(), row, row + s->w);
  }
  return px;
}

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Clear bands, flat runs, a gradient and noise: every kind of stretch the file's runs meet.
std::vector<uint32_t> picture(int w, int h) {
  std::vector<uint32_t> px(size_t(w) * size_t(h));
  uint32_t noise = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t& p = px[size_t(y) * size_t(w) + size_t(x)];
      if (y < h / 4) p = 0;
      else if (y < h / 2) p = x < w / 2 ? 0xff204060u : 0x80ffffffu;
      else if (y < 3 * h / 4) p = 0xff000000u | uint32_t(x * 255 / w) << 16 | uint32_t(y * 255 / h);
      else p = noise = noise * 1664525u + 1013904223u;
    }
  return px;
}

TEST(RasterCache, FilesGiveBackTheExactPixelsOfEveryKindOfPicture) {
  const std::string key = RasterCache::keyFor("<svg/>", 37, 23);
  for (auto [w, h] : {std::pair{1, 1}, {37, 23}, {64, 64}, {300, 7}}) {
    const std::vector<uint32_t> px = picture(w, h);
    const std::string file = RasterCache::encode(key, px.data(), w, h, w);
    std::vector<uint32_t> back(px.size(), 0xdeadbeefu);
    ASSERT_TRUE(RasterCache::decode(file, key, w, h, back.data())) << w << "x" << h;
    EXPECT_EQ(back, px) << w << "x" << h;
  }
  // Rows apart by more than their width (a surface's pitch) are stored without the gap.
  const std::vector<uint32_t> wide = picture(40, 10);
  std::vector<uint32_t> padded(48 * 10, 0x12345678u);
  for (int y = 0; y < 10; ++y) std::memcpy(&padded[size_t(y) * 48], &wide[size_t(y) * 40], 40 * 4);
  std::vector<uint32_t> back(wide.size());
  ASSERT_TRUE(RasterCache::decode(RasterCache::encode(key, padded.data(), 40, 10, 48), key, 40, 10, back.data()));
  EXPECT_EQ(back, wide);
}

TEST(RasterCache, ADamagedTruncatedOrForeignFileIsNeverTaken) {
  const int w = 50, h = 40;
  const std::vector<uint32_t> px = picture(w, h);
  const std::string key = RasterCache::keyFor("<svg>one</svg>", w, h);
  const std::string good = RasterCache::encode(key, px.data(), w, h, w);
  const size_t header = 8 + 4 + 4 + key.size() + 4 + 4 + 8 + 8;
  ASSERT_GT(good.size(), header + 16);
  auto flipped = [&](size_t at) {
    std::string b = good;
    b[at] = char(b[at] ^ 0x20);
    return b;
  };
  auto cut = [&](size_t n) { return good.substr(0, n); };
  struct Case { const char* what; std::string bytes; std::string key; int w, h; };
  Random random(7);
  std::string junk(good.size(), '\0');
  for (char& c : junk) c = char(random.range(0, 255));
  const std::vector<Case> cases = {
      {"an empty file", "", key, w, h},
      {"the magic alone", cut(8), key, w, h},
      {"cut inside the key", cut(20), key, w, h},
      {"the header without pixels", cut(header), key, w, h},
      {"cut in the middle of the pixels", cut(header + (good.size() - header) / 2), key, w, h},
      {"the last byte missing", cut(good.size() - 1), key, w, h},
      {"a byte more at the end", good + "x", key, w, h},
      {"a flipped magic byte", flipped(0), key, w, h},
      {"a flipped format byte", flipped(8), key, w, h},
      {"a flipped key byte", flipped(20), key, w, h},
      {"a flipped size byte", flipped(16 + key.size()), key, w, h},
      {"a flipped length byte", flipped(24 + key.size()), key, w, h},
      {"a flipped checksum byte", flipped(32 + key.size()), key, w, h},
      {"a flipped pixel byte", flipped(header + 5), key, w, h},
      {"a flipped last byte", flipped(good.size() - 1), key, w, h},
      {"another SVG's file", good, RasterCache::keyFor("<svg>two</svg>", w, h), w, h},
      {"another size's file", good, RasterCache::keyFor("<svg>one</svg>", w + 1, h), w + 1, h},
      {"the same key asked at another size", good, key, w, h + 1},
      {"noise", junk, key, w, h},
      {"a text file", "not a picture at all\n", key, w, h},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> out(size_t(c.w) * size_t(c.h));
    EXPECT_FALSE(RasterCache::decode(c.bytes, c.key, c.w, c.h, out.data())) << c.what;
  }
  // A file whose checksum is right but whose runs overflow the picture (a foreign writer's) too.
  std::string overflow = good.substr(0, header);
  const uint32_t run[2] = {0x80000000u | uint32_t(w * h + 1), 0};
  overflow.append(reinterpret_cast<const char*>(run), sizeof run);
  const uint64_t length = sizeof run, sum = RasterCache::checksum(run, sizeof run);
  std::memcpy(&overflow[header - 16], &length, 8);
  std::memcpy(&overflow[header - 8], &sum, 8);
  std::vector<uint32_t> out(size_t(w) * size_t(h));
  EXPECT_FALSE(RasterCache::decode(overflow, key, w, h, out.data())) << "a run past the picture's end";
}

struct Sprites {
  Game game{renderConfig(320, 180, "raster_cache")};
  const Sprite* sprite(const char* name) {
    const Sprite* s = game.assets().sprite(name);
    EXPECT_TRUE(s) << name;
    return s;
  }
};

TEST(RasterCache, PicturesFromTheCacheEqualFreshOnesAndABadFileIsMadeAgain) {
  Sprites g;
  TempDir folder("raster-cache-pictures");
  RasterCache cache(folder / "cache");
  // A gradient backdrop, a picture with clear parts and one with a caption baked over it.
  for (const char* name : {"menu_backdrop", "menu_coin", "settings_minus"}) {
    const Sprite* s = g.sprite(name);
    if (!s) continue;
    const float ppu = 40;
    SDL_Surface* fresh = Renderer::rasterise(*s, ppu);
    ASSERT_TRUE(fresh) << name;
    const std::vector<uint32_t> want = pixelsOf(fresh);
    SDL_FreeSurface(fresh);

    SDL_Surface* made = Renderer::rasterise(*s, ppu, &cache);   // kept on the way
    EXPECT_EQ(pixelsOf(made), want) << name << ": made through the cache";
    SDL_FreeSurface(made);
    std::string text = readAll(s->svg);
    const fs::path file = cache.fileFor(text, rasterWidth(*s, ppu), rasterHeight(*s, ppu));
    ASSERT_TRUE(fs::is_regular_file(file)) << name;
    SDL_Surface* kept = cache.load(text, rasterWidth(*s, ppu), rasterHeight(*s, ppu));
    ASSERT_TRUE(kept) << name;
    SDL_FreeSurface(kept);
    SDL_Surface* again = Renderer::rasterise(*s, ppu, &cache);
    EXPECT_EQ(pixelsOf(again), want) << name << ": from the cache";
    SDL_FreeSurface(again);

    // Damaged in place: not taken, the picture is made afresh and the file put right.
    std::string bytes = readAll(file);
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x55);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_FALSE(cache.load(text, rasterWidth(*s, ppu), rasterHeight(*s, ppu))) << name;
    SDL_Surface* remade = Renderer::rasterise(*s, ppu, &cache);
    EXPECT_EQ(pixelsOf(remade), want) << name << ": made again over a damaged file";
    SDL_FreeSurface(remade);
    SDL_Surface* fixed = cache.load(text, rasterWidth(*s, ppu), rasterHeight(*s, ppu));
    EXPECT_TRUE(fixed) << name << ": the damaged file was replaced";
    SDL_FreeSurface(fixed);
  }
}

TEST(RasterCache, KeepsToItsFolderAndItsBudgetAndKeepsNothingWhereItCannotWrite) {
  Sprites g;
  const Sprite* s = g.sprite("menu_coin");
  ASSERT_TRUE(s);
  SDL_Surface* fresh = Renderer::rasterise(*s, 60);
  ASSERT_TRUE(fresh);
  const std::vector<uint32_t> want = pixelsOf(fresh);
  const std::string text = readAll(s->svg);

  TempDir outside("raster-cache-outside"), data("raster-cache-data");
  struct Place { const char* what; std::function<fs::path()> make; };
  const std::vector<Place> places = {
      // A link in the cache folder's place would lead out of the data folder.
      {"a link to another folder", [&] {
         fs::create_directory_symlink(outside.path(), data / "linked");
         return data / "linked";
       }},
      {"a file in the folder's place", [&] { return data.write("file", "x"); }},
      {"a folder under a file (nothing can be made there)", [&] { return data.write("plain", "x") / "cache"; }},
  };
  for (const Place& p : places) {
    RasterCache cache(p.make());
    EXPECT_FALSE(cache.store(text, fresh)) << p.what;
    SDL_Surface* drawn = Renderer::rasterise(*s, 60, &cache);
    EXPECT_EQ(pixelsOf(drawn), want) << p.what << ": the picture is still made";
    SDL_FreeSurface(drawn);
    EXPECT_TRUE(fs::is_empty(outside.path())) << p.what;
  }

  // Bounded: older pictures go as new ones come; the newest stays.
  RasterCache small(data / "small", 4 * uint64_t(fresh->w) * uint64_t(fresh->h) * 4);
  uint64_t most = 0;
  for (int i = 0; i < 12; ++i) {
    const std::string other = text + "<!-- " + std::to_string(i) + " -->";
    ASSERT_TRUE(small.store(other, fresh)) << i;
    uint64_t bytes = 0;
    for (const auto& e : fs::directory_iterator(data / "small")) bytes += e.file_size();
    most = std::max(most, bytes);
    EXPECT_TRUE(fs::exists(small.fileFor(other, fresh->w, fresh->h))) << i;
  }
  EXPECT_LE(most, 4 * uint64_t(fresh->w) * uint64_t(fresh->h) * 4 + 4096);
  SDL_FreeSurface(fresh);
}

// Whole frames: a start that fills the cache, one that reads it and one that cannot keep anything
// show the same picture, and every file the cache writes is in the data folder.
TEST(RasterCache, AStartFromTheCacheOrWithoutOneShowsTheSameFrame) {
  TempDir data("raster-cache-starts"), again("raster-cache-again"), blocked("raster-cache-blocked");
  auto frame = [](const fs::path& folder) {
    GameConfig cfg = renderConfig(480, 270, "raster_cache_start");
    cfg.dataDir = folder;
    Game game(cfg);
    EXPECT_TRUE(game.loadScene("Menu"));
    game.frame();
    return framePixels(game);
  };
  auto files = [](const fs::path& folder) {
    std::vector<fs::path> v;
    for (const auto& e : fs::recursive_directory_iterator(folder)) v.push_back(e.path().filename());
    std::sort(v.begin(), v.end());
    return v;
  };
  const std::vector<uint32_t> first = frame(data.path());
  ASSERT_FALSE(first.empty());
  const fs::path kept = data / kRasterCacheFolder;
  ASSERT_TRUE(fs::is_directory(kept));
  EXPECT_FALSE(fs::is_empty(kept)) << "the first start keeps its pictures";
  // Another start with those pictures and no saved game of its own (the menu of a first start
  // again): every picture comes from the cache, none is added.
  fs::copy(kept, again / kRasterCacheFolder);
  EXPECT_EQ(frame(again.path()), first) << "a start from the cache";
  EXPECT_EQ(files(again / kRasterCacheFolder), files(kept));
  // A data folder the cache cannot write to (its folder's place taken by a file).
  blocked.write(kRasterCacheFolder, "not a folder");
  EXPECT_EQ(frame(blocked.path()), first) << "a start that keeps nothing";
  EXPECT_EQ(readAll(blocked / kRasterCacheFolder), "not a folder");
  // A read-only data folder (the system's refusal means nothing to the superuser).
  if (::geteuid() != 0) {
    TempDir readOnly("raster-cache-read-only");
    fs::permissions(readOnly.path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(frame(readOnly.path()), first) << "a start in a read-only folder";
    fs::permissions(readOnly.path(), fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(readOnly / kRasterCacheFolder));
  }
}

}  // namespace
}  // namespace eg::test
