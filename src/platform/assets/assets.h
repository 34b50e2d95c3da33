#pragma once
// The asset folder: scenes, templates, sprites, animation sets and sounds, by name.
// Everything is parsed once and cached; lookups of unknown names return null.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eg {

class Sprite;
class AnimSet;
class SoundClip;
class Settings;
class StringTables;

// A parsed object template (assets/templates/NAME.json), validated when first loaded.
struct TemplateData {
  std::string name;
  std::string file;        // for messages: "templates/NAME.json"
  nlohmann::json root;     // the object
};

struct SceneData {
  std::string name;
  std::string file;        // "scenes/NAME.json"
  nlohmann::json objects;  // array of objects and template placements
};

class Assets {
 public:
  explicit Assets(std::filesystem::path root);
  ~Assets();
  const std::filesystem::path& root() const { return root_; }

  // Parsed on first use; null (with the reason in lastError) when missing or not valid JSON.
  const SceneData* scene(const std::string& name);
  const TemplateData* templ(const std::string& name);
  bool sceneExists(const std::string& name) const;

  // Sprites, animation sets and sounds; defined by the render and audio services.
  const Sprite* sprite(const std::string& name);
  const AnimSet* anim(const std::string& name);
  const SoundClip* sound(const std::string& name);

  // The string tables of strings/ (strings.h), read on first use.
  const StringTables& strings();

  std::vector<std::string> sceneNames() const;
  std::vector<std::string> templateNames() const;
  // A copy, under the lock: the background loader may be writing it.
  std::string lastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
  }

  // Reads a JSON file with comments (json_file.h); on failure returns null json and sets error.
  static nlohmann::json readJson(const std::filesystem::path& file, std::string& error);

  // Catalogues of sprites, animation sets and sounds (asset_catalogues.h), filled by their services.
  struct Catalogues;
  Catalogues& catalogues() { return *catalogues_; }
  // Every problem in every sprite, animation and sound file; for the asset checker.
  void checkCatalogues(std::vector<std::string>& errors);
  std::recursive_mutex& mutex() { return mutex_; }   // the background loader shares the caches

 private:
  std::filesystem::path root_;
  std::map<std::string, std::unique_ptr<SceneData>> scenes_;
  std::map<std::string, std::unique_ptr<TemplateData>> templates_;
  std::unique_ptr<Catalogues> catalogues_;
  std::unique_ptr<StringTables> strings_;
  std::string lastError_;
  mutable std::recursive_mutex mutex_;
};

}  // namespace eg
