/*
 * Builds one JSON object from the game's current state and writes it out as indented text. The
 * game is only read, and without a scene the lists come out empty and the scene name blank.
 */
#include "app/state_dump.h"

#include <map>

#include "platform/assets/file_write.h"
#include "platform/render/camera.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "platform/scene/shared_state.h"

namespace eg {

nlohmann::json stateDump(Game& game) {
  nlohmann::json j;
  j["scene"] = game.hasScene() ? game.scene().name() : "";
  j["timeScale"] = game.time().timeScale();
  j["prefs"] = game.prefs().toJson();
  j["shared"] = dumpSharedState();
  std::map<std::string, int> tags;
  nlohmann::json objects = nlohmann::json::array(), placed = nlohmann::json::array();
  if (game.hasScene())
    for (auto& o : game.scene().objects()) {
      // One filter for all three collections, so the tag counts, "objects" and "placed" describe
      // the same set, the two lists in the same order. Objects sharing a name each get their own
      // entry.
      if (!o->activeInHierarchy() || o->isDestroying()) continue;
      ++tags[o->tag()];
      objects.push_back(o->name());
      const Vec3 p = o->position();
      placed.push_back({{"name", o->name()}, {"x", p.x}, {"y", p.y}});
    }
  j["tags"] = tags;
  j["objects"] = std::move(objects);
  // Where each of them is in the world, beside what the main camera shows of it: together
  // they tell what is on screen.
  j["placed"] = std::move(placed);
  // With no scene or no main camera the "camera" key is left out, so a reader must allow for its
  // absence.
  if (const Camera* cam = game.hasScene() ? game.scene().mainCamera() : nullptr) {
    const Vec3 a = cam->viewportToWorld({0, 0, 0}), b = cam->viewportToWorld({1, 1, 0});
    j["camera"] = {{"left", a.x}, {"bottom", a.y}, {"right", b.x}, {"top", b.y}};
  }
  return j;
}

bool writeStateDump(Game& game, const std::filesystem::path& file, std::string& error) {
  std::string why;
  if (writeOutputFile(file, stateDump(game).dump(2) + "\n", why)) return true;
  error = "cannot write the state dump " + why;
  return false;
}

}  // namespace eg
