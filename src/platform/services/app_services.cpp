// Quit, the store page and screen captures.
#include "platform/services/app.h"

#include <SDL.h>

#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/render/render.h"
#include "platform/services/settings.h"

namespace eg {

namespace {
// Refuses ".." anywhere in the name, so "a..b.png" fails as well as "../b.png"; this keeps a
// capture inside the data folder.
bool plainFileName(const std::string& n) {
  if (n.empty() || n == "." || n.find("..") != std::string::npos) return false;
  for (char c : n)
    if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
  return true;
}
}  // namespace

AppServices::AppServices(Game& game) : game_(game) {}

void AppServices::quit() { game_.quit(); }

bool AppServices::openUrl(const std::string& url) {
  const std::string& store = game_.settings().storePageUrl;
  // The match is exact: the store address with an extra query or slash is refused, and an empty
  // setting refuses every address.
  if (store.empty() || url != store || !url.starts_with("https://")) {
    logWarning("refused to open \"" + url + "\": only the store page is opened");
    return false;
  }
  if (game_.config().headless) {
    logInfo("would open " + url);
    ++urlsOpened_;
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    logWarning("cannot open " + url + ": " + SDL_GetError());
    return false;
  }
  ++urlsOpened_;
  return true;
}

bool AppServices::captureScreen(const std::string& fileName) {
  if (!plainFileName(fileName)) {
    logWarning("refused to capture the screen to \"" + fileName + "\": expected a plain file name");
    return false;
  }
  if (!game_.renderer()) {
    logWarning("cannot capture the screen to " + fileName + ": nothing is drawn in this run");
    return false;
  }
  // Only queued here; the frame has to be drawn before afterRender() can save it, so true does not
  // yet mean a file exists.
  pendingCaptures_.push_back(fileName);
  return true;
}

void AppServices::afterRender() {
  if (pendingCaptures_.empty()) return;
  Renderer* r = game_.renderer();
  // With an error code the call does not throw; the result of each save below decides what is
  // counted.
  std::error_code ec;
  std::filesystem::create_directories(game_.dataDir(), ec);
  for (const std::string& name : pendingCaptures_) {
    const std::filesystem::path file = game_.dataDir() / name;
    if (r && r->saveScreenshot(file)) {
      ++capturesSaved_;
    } else {
      ++capturesFailed_;
      logError("cannot save the screen capture " + file.string());
    }
  }
  // Failed names go too, so a capture is tried once and not repeated every frame.
  pendingCaptures_.clear();
}

std::vector<std::string> AppServices::preferredLocales() const {
  // A list set by a test wins even when it is empty, which is why a flag is kept beside it.
  if (localesSet_ || game_.config().headless) return locales_;
  std::vector<std::string> out;
  if (SDL_Locale* list = SDL_GetPreferredLocales()) {
    // SDL ends the list with an entry whose language is null; the country may be null in a real
    // entry, giving "en" rather than "en-US".
    for (SDL_Locale* l = list; l->language; ++l)
      out.push_back(std::string(l->language) + (l->country ? std::string("-") + l->country : std::string()));
    SDL_free(list);
  }
  return out;
}

float AppServices::screenDpi() const {
  if (game_.config().headless || !SDL_WasInit(SDL_INIT_VIDEO)) return 0;
  float diagonal = 0;
  // Written as a negation so that NaN is rejected along with zero and negative values.
  if (SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) != 0 || !(diagonal > 0)) return 0;
  return diagonal;
}

}  // namespace eg
