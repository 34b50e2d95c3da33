#include "app/web_page.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/script_player.h"
#include "app/state_dump.h"
#include "platform/services/loop.h"
#include "platform/render/render.h"

namespace eg {
namespace {
Game* page = nullptr;
}

void webPageAttach(Game& game) { page = &game; }
void webPageDetach() { page = nullptr; }

}  // namespace eg

extern "C" {

// JSON: the scene, run time and screen size; with a name, where a finger would press that object.
EMSCRIPTEN_KEEPALIVE const char* eg_web_probe(const char* name) {
  static std::string out;
  nlohmann::json j = nlohmann::json::object();
  eg::Game* game = eg::page;
  j["running"] = game != nullptr;
  if (game) {
    j["scene"] = game->hasScene() ? game->scene().name() : "";
    j["time"] = game->time().unscaledTime();
    j["frames"] = game->time().frameCount();
    j["width"] = game->screenWidth();
    j["height"] = game->screenHeight();
    const eg::Rect safe = game->safeArea();
    j["safe"] = {safe.x, safe.y, safe.w, safe.h};
    if (name && *name) {
      eg::Vec2 p;
      std::string why;
      bool found = eg::pressPointOf(*game, name, p, why);
      j["found"] = found;
      if (found) {
        j["x"] = p.x;
        j["y"] = p.y;
      }
    }
  }
  out = j.dump();
  return out.c_str();
}

// Writes the same state dump as --dump-state; 1 on success.
EMSCRIPTEN_KEEPALIVE int eg_web_dump(const char* file) {
  if (!eg::page || !file) return 0;
  std::string error;
  return eg::writeStateDump(*eg::page, file, error) ? 1 : 0;
}

// The page's safe-area insets (a notch, rounded corners) in the game's screen pixels.
EMSCRIPTEN_KEEPALIVE void eg_web_safe_insets(int left, int top, int right, int bottom) {
  if (eg::page) eg::page->setSafeInsets(left, top, right, bottom);
}

}  // extern "C"

#endif
