#pragma once
// Application services: quit, open the store page, save a screen capture.
#include <string>
#include <vector>

namespace eg {

class Game;

class AppServices {
 public:
  explicit AppServices(Game& game);
  void quit();
  // Only the https store page address from the settings is opened; anything else is refused.
  // Headless runs log the address instead of opening it.
  bool openUrl(const std::string& url);
  // Saves the next rendered frame to a PNG of that name in the data folder. The name must be a
  // plain file name; without a renderer nothing can be captured. True when the capture is queued.
  bool captureScreen(const std::string& fileName);
  // The screen's density in dots per inch, or 0 when the platform does not say (headless runs).
  float screenDpi() const;
  int urlsOpened() const { return urlsOpened_; }
  int capturesSaved() const { return capturesSaved_; }

  // Frame loop, right after drawing: writes the captures asked for before this frame.
  void afterRender();

 private:
  Game& game_;
  int urlsOpened_ = 0;
  int capturesSaved_ = 0;
  std::vector<std::string> pendingCaptures_;
};

}  // namespace eg
