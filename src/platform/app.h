#pragma once
// Application services: quit, open the store page, save a screen capture.
#include <string>

namespace eg {

class Game;

class AppServices {
 public:
  explicit AppServices(Game& game);
  void quit();
  // Only the https store page address from the settings is opened; anything else is refused.
  bool openUrl(const std::string& url);
  // Saves the next rendered frame to a PNG of that name in the data folder.
  bool captureScreen(const std::string& fileName);
  int urlsOpened() const { return urlsOpened_; }

 private:
  Game& game_;
  int urlsOpened_ = 0;
};

}  // namespace eg
