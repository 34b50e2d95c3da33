#pragma once
// Application services: quit, open the store page, save a screen capture.
#include <filesystem>
#include <string>
#include <utility>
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
  // The system user's languages, best first, as "ru-RU" or "en" (SDL's preferred locales). A
  // headless run has none unless a test sets them, so its first start does not depend on the machine.
  std::vector<std::string> preferredLocales() const;
  void setPreferredLocales(std::vector<std::string> locales) {
    locales_ = std::move(locales);
    localesSet_ = true;
  }
  // Files the player moves by hand (file_exchange.cpp): only a browser needs them, where the data
  // folder is out of reach; elsewhere they do nothing and return false. A download offers a file
  // of the data folder under that name; an upload, once the player picked one, is written to the
  // given path and counted.
  bool canExchangeFiles() const;
  bool offerDownload(const std::filesystem::path& file, const std::string& name);
  bool askForUpload(const std::filesystem::path& file);
  int uploadsReceived() const;

  // The screen's density in dots per inch, or 0 when the platform does not say (headless runs).
  float screenDpi() const;
  int urlsOpened() const { return urlsOpened_; }
  int capturesSaved() const { return capturesSaved_; }
  // Captures that could not be written (logged each time); the run ends with a failure code.
  int capturesFailed() const { return capturesFailed_; }

  // Frame loop, right after drawing: writes the captures asked for before this frame.
  void afterRender();

 private:
  Game& game_;
  int urlsOpened_ = 0;
  int capturesSaved_ = 0;
  int capturesFailed_ = 0;
  std::vector<std::string> pendingCaptures_;
  std::vector<std::string> locales_;
  bool localesSet_ = false;
};

}  // namespace eg
