#pragma once
// Where the desktop window was: its size, position and full screen, kept beside the preference
// store (in window.json, not among the game's keys) and restored at the next start.
#include <filesystem>
#include <optional>

namespace eg {

struct WindowPlace {
  int x = 0, y = 0, w = 1920, h = 1080;   // the windowed frame, also while in full screen
  bool fullscreen = false;
};

// Nothing when the file is missing or damaged (the window then opens as configured).
std::optional<WindowPlace> loadWindowPlace(const std::filesystem::path& dataDir);
bool saveWindowPlace(const std::filesystem::path& dataDir, const WindowPlace& place);
// A place whose window would open off every display, or tiny, is not used.
bool usableWindowPlace(const WindowPlace& place, int displayCount, const int (*bounds)[4]);

}  // namespace eg
