/*
 * Finds game data under one root folder and hands out pointers to what it keeps. Scenes and
 * templates are read from JSON one by one on first request and cached by name; sprites, animations
 * and sounds are looked up in catalogues, loaded as a whole when first needed, as are the string
 * tables. These lookups work under mutex_. A scene or template that can't be had gives null and
 * leaves the reason in lastError_.
 */
#include "platform/assets/assets.h"

#include "platform/assets/catalogues.h"
#include "platform/assets/json_file.h"
#include "platform/assets/strings.h"

namespace eg {

namespace fs = std::filesystem;

Assets::Assets(fs::path root) : root_(std::move(root)), catalogues_(std::make_unique<Catalogues>()) {}
Assets::~Assets() = default;

nlohmann::json Assets::readJson(const fs::path& file, std::string& error) { return readJsonFile(file, error); }

namespace {
// A scene name is a name under scenes/, or a path to a .json file (test fixtures).
fs::path scenePath(const fs::path& root, const std::string& name, std::string& label) {
  // A bare ".json" is five characters long and so is not taken as a path.
  if (name.size() > 5 && name.ends_with(".json")) {
    label = fs::path(name).filename().string();
    return fs::path(name);
  }
  label = "scenes/" + name + ".json";
  return root / "scenes" / (name + ".json");
}

// Refuses anything that isn't a single file name, so the path built from it stays in its own
// folder. A name with two dots in a row, such as "a..b", is refused too.
bool validName(const std::string& n) {
  if (n.empty() || n.find("..") != std::string::npos) return false;
  for (char c : n) if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}
}  // namespace

bool Assets::sceneExists(const std::string& name) const {
  std::string label;
  if (!name.ends_with(".json") && !validName(name)) return false;
  // With an error code the file test answers false on a file system error instead of throwing.
  std::error_code ec;
  return fs::is_regular_file(scenePath(root_, name, label), ec);
}

const SceneData* Assets::scene(const std::string& name) {
  std::lock_guard lock(mutex_);
  // A scene read once is served from memory, so a later change to its file isn't seen.
  if (auto it = scenes_.find(name); it != scenes_.end()) return it->second.get();
  if (!name.ends_with(".json") && !validName(name)) { lastError_ = "bad scene name"; return nullptr; }
  std::string label, error;
  fs::path p = scenePath(root_, name, label);
  nlohmann::json j = readJson(p, error);
  if (j.is_null()) { lastError_ = label + ": " + error; return nullptr; }
  auto d = std::make_unique<SceneData>();
  d->name = name;
  d->file = label;
  // Two layouts are accepted: an object with an "objects" member, or a bare array that is itself
  // the object list.
  if (j.is_object() && j.contains("objects")) d->objects = j["objects"];
  else if (j.is_array()) d->objects = j;
  else { lastError_ = label + ": expected {\"objects\": [...]}"; return nullptr; }
  // Taken before the move, which leaves d empty. The map owns the data through a unique_ptr, so
  // this address stays the same when the map grows. Failures return earlier and aren't cached, so
  // the next request tries again.
  auto* raw = d.get();
  scenes_[name] = std::move(d);
  return raw;
}

const TemplateData* Assets::templ(const std::string& name) {
  std::lock_guard lock(mutex_);
  if (auto it = templates_.find(name); it != templates_.end()) return it->second.get();
  if (!validName(name)) { lastError_ = "bad template name"; return nullptr; }
  std::string error;
  fs::path p = root_ / "templates" / (name + ".json");
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) { lastError_ = "no template " + name; return nullptr; }
  nlohmann::json j = readJson(p, error);
  // Covers both a failed read and valid JSON of the wrong kind; an empty error text tells the
  // second case.
  if (!j.is_object()) { lastError_ = "templates/" + name + ".json: " + (error.empty() ? "expected an object" : error); return nullptr; }
  auto d = std::make_unique<TemplateData>();
  d->name = name;
  d->file = "templates/" + name + ".json";
  d->root = std::move(j);
  auto* raw = d.get();
  templates_[name] = std::move(d);
  return raw;
}

// A missing folder gives an empty list. The directory is walked in no specified order, so sorting
// makes the result repeatable. The extension is dropped, giving names that scene() and templ()
// take.
static std::vector<std::string> jsonNames(const fs::path& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  for (auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> Assets::sceneNames() const { return jsonNames(root_ / "scenes"); }
std::vector<std::string> Assets::templateNames() const { return jsonNames(root_ / "templates"); }

const Sprite* Assets::sprite(const std::string& name) {
  std::lock_guard lock(mutex_);
  // The loader runs with mutex_ held, so other threads wait until the catalogue is in.
  if (!catalogues_->spritesLoaded) loadSpriteCatalogue(*this);
  auto it = catalogues_->sprites.find(name);
  return it == catalogues_->sprites.end() ? nullptr : it->second.get();
}

const AnimSet* Assets::anim(const std::string& name) {
  std::lock_guard lock(mutex_);
  if (!catalogues_->animsLoaded) loadAnimCatalogue(*this);
  auto it = catalogues_->anims.find(name);
  return it == catalogues_->anims.end() ? nullptr : it->second.get();
}

const SoundClip* Assets::sound(const std::string& name) {
  std::lock_guard lock(mutex_);
  if (!catalogues_->soundsLoaded) loadSoundCatalogue(*this);
  auto it = catalogues_->sounds.find(name);
  return it == catalogues_->sounds.end() ? nullptr : it->second.get();
}

const StringTables& Assets::strings() {
  std::lock_guard lock(mutex_);
  if (!strings_) {
    strings_ = std::make_unique<StringTables>();
    strings_->load((root_ / "strings").string());
  }
  return *strings_;
}

// Loads whatever catalogues no lookup has needed yet, so that their errors are known too, and
// appends to the list without clearing what the caller has in it.
void Assets::checkCatalogues(std::vector<std::string>& errors) {
  std::lock_guard lock(mutex_);
  if (!catalogues_->spritesLoaded) loadSpriteCatalogue(*this);
  if (!catalogues_->animsLoaded) loadAnimCatalogue(*this);
  if (!catalogues_->soundsLoaded) loadSoundCatalogue(*this);
  for (auto* v : {&catalogues_->spriteErrors, &catalogues_->animErrors, &catalogues_->soundErrors})
    errors.insert(errors.end(), v->begin(), v->end());
}

}  // namespace eg
