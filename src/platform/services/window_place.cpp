/*
 * Keeps the window's frame in a small JSON file and judges whether a frame still suits the
 * displays. Loading takes all five values or none and checks only their types, so sizes and
 * positions need usableWindowPlace before use.
 */
#include "platform/services/window_place.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace eg {

namespace {
constexpr const char* kFile = "window.json";
constexpr int kSmallest = 320;
}  // namespace

std::optional<WindowPlace> loadWindowPlace(const std::filesystem::path& dataDir) {
  std::ifstream in(dataDir / kFile, std::ios::binary);
  if (!in) return std::nullopt;
  // With exceptions off, broken text gives a discarded value, which is not an object and so fails
  // the next test.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  WindowPlace p;
  for (auto [key, field] : {std::pair{"x", &p.x}, {"y", &p.y}, {"width", &p.w}, {"height", &p.h}}) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    *field = it->get<int>();
  }
  auto full = j.find("fullscreen");
  if (full == j.end() || !full->is_boolean()) return std::nullopt;
  p.fullscreen = full->get<bool>();
  return p;
}

bool saveWindowPlace(const std::filesystem::path& dataDir, const WindowPlace& p) {
  nlohmann::json j{{"x", p.x}, {"y", p.y}, {"width", p.w}, {"height", p.h}, {"fullscreen", p.fullscreen}};
  const auto file = dataDir / kFile, temp = dataDir / "window.json.tmp";
  {
    // The inner block closes the stream, writing out its buffer, before the rename.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!(out << j.dump(1) << '\n')) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  return !ec;
}

bool usableWindowPlace(const WindowPlace& p, int displayCount, const int (*bounds)[4]) {
  // The least height is 320 * 9 / 16 = 180.
  if (p.w < kSmallest || p.h < kSmallest * 9 / 16) return false;
  // Its title bar must be on some display, or the player could not move it back.
  for (int i = 0; i < displayCount; ++i) {
    const int* b = bounds[i];
    // On a 1920 by 1080 display at 0, 0, a window 1920 wide passes with x from -1879 to 1879 and y
    // from 0 to 1039.
    const bool across = p.x + p.w > b[0] + 40 && p.x < b[0] + b[2] - 40;
    const bool top = p.y >= b[1] && p.y < b[1] + b[3] - 40;
    if (across && top && p.w <= b[2] * 2 && p.h <= b[3] * 2) return true;
  }
  return false;
}

}  // namespace eg
