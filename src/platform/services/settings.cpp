/*
 * Reads the game's settings from one JSON object, laying what it finds over the defaults, so an
 * absent key is no error. Problems go into the caller's list and reading moves on to the next key;
 * a file that cannot be read or holds no object ends it early with the defaults. Layers are read
 * before ignored collisions, because those pairs name layers and become bits in the collision
 * masks by layer number.
 */
#include "platform/services/settings.h"

#include <algorithm>
#include <functional>

#include <nlohmann/json.hpp>
#include <regex>

#include "platform/assets/json_file.h"
#include "platform/assets/json_values.h"

namespace eg {

int Settings::layerIndex(const std::string& name) const {
  // The first match wins, so of two layers with the same name only the earlier can be found by it.
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == name) return int(i);
  return -1;
}

namespace {

using ErrorAt = std::function<void(const std::string& path, const std::string& msg)>;

void readLayers(const nlohmann::json& l, Settings& s, const ErrorAt& err) {
  if (!l.is_array() || l.empty() || l.size() > 16) { err("/layers", "expected a list of 1 to 16 names"); return; }
  s.layers.clear();
  for (size_t i = 0; i < l.size(); ++i) {
    // A bad entry still takes up a slot, so the layers after it keep their numbers: ["Default", 5,
    // "Enemy"] leaves "Enemy" at 2.
    if (!l[i].is_string()) { err("/layers/" + std::to_string(i), "expected a name"); s.layers.push_back("?"); continue; }
    auto name = l[i].get<std::string>();
    // Looked up before the name is added, or each name would find itself.
    if (s.layerIndex(name) >= 0) err("/layers/" + std::to_string(i), "duplicate layer \"" + name + "\"");
    s.layers.push_back(name);
  }
}

void readIgnoredCollisions(const nlohmann::json& ig, Settings& s, const ErrorAt& err) {
  if (!ig.is_array()) { err("/ignoreCollisions", "expected a list of [layer, layer] pairs"); return; }
  for (size_t i = 0; i < ig.size(); ++i) {
    auto p = "/ignoreCollisions/" + std::to_string(i);
    if (!ig[i].is_array() || ig[i].size() != 2 || !ig[i][0].is_string() || !ig[i][1].is_string()) {
      err(p, "expected a pair of layer names");
      continue;
    }
    int a = s.layerIndex(ig[i][0]), b = s.layerIndex(ig[i][1]);
    if (a < 0 || b < 0) { err(p, "unknown layer"); continue; }
    // Both masks change, so layersCollide gives the same answer in either order. From 0xFFFF,
    // ignoring layers 1 and 3 leaves collides[1] at 0xFFF7 and collides[3] at 0xFFFD. The list
    // holds at most 16 layers, so both numbers stay inside the array.
    s.collides[a] &= ~(1u << b);
    s.collides[b] &= ~(1u << a);
  }
}

// The store page and the ads values reach outside the game: their shapes are checked here.
void checkOutsideValues(const Settings& s, const ErrorAt& err) {
  if (!s.storePageUrl.empty() && s.storePageUrl.rfind("https://", 0) != 0)
    err("/storePageUrl", "must be an https address");
  else if (!std::all_of(s.storePageUrl.begin(), s.storePageUrl.end(), [](char c) { return c > ' ' && c != 0x7f; }))
    err("/storePageUrl", "must not contain spaces or control characters");
  // The whole text has to match, so eight digits fail as well as six; an empty id is accepted as
  // not set.
  if (!s.adsGameId.empty() && !std::regex_match(s.adsGameId, std::regex("[0-9]{7}")))
    err("/adsGameId", "must be 7 digits");
  if (s.adsMode != "ok" && s.adsMode != "offline" && s.adsMode != "nofill" && s.adsMode != "showfail")
    err("/adsMode", "must be ok, offline, nofill or showfail");
}

}  // namespace

Settings Settings::load(const std::filesystem::path& file, std::vector<std::string>& errors) {
  Settings s;
  // A fresh Settings has every mask at 0, where nothing collides. Filling them before the early
  // returns lets layers collide even when the file cannot be read.
  s.collides.fill(0xFFFFu);
  const std::string fname = file.filename().string();
  const ErrorAt err = [&](const std::string& path, const std::string& msg) {
    errors.push_back(fname + ": " + (path.empty() ? "/" : path) + ": " + msg);
  };
  std::string error;
  nlohmann::json j = readJsonFile(file, error);
  if (!error.empty()) { err("", error); return s; }
  if (!j.is_object()) { err("", "expected an object"); return s; }

  auto str = [&](const char* key, std::string& out) {
    if (!j.contains(key)) return;
    if (!j[key].is_string()) { err(std::string("/") + key, "expected a string"); return; }
    out = j[key].get<std::string>();
  };
  auto boolean = [&](const char* key, bool& out) {
    if (!j.contains(key)) return;
    if (!j[key].is_boolean()) { err(std::string("/") + key, "expected true or false"); return; }
    out = j[key].get<bool>();
  };
  static const char* known[] = {"firstScene", "storePageUrl", "adsGameId", "adsTestMode", "adsMode",
                                "developerMode", "physicsStep", "maxPhysicsStepsPerFrame", "gravity",
                                "layers", "ignoreCollisions"};
  for (auto& [k, v] : j.items()) {
    bool ok = false;
    for (auto* n : known) ok |= k == n;
    if (!ok) err("/" + k, "unknown setting");
  }
  str("firstScene", s.firstScene);
  str("storePageUrl", s.storePageUrl);
  str("adsGameId", s.adsGameId);
  str("adsMode", s.adsMode);
  boolean("adsTestMode", s.adsTestMode);
  boolean("developerMode", s.developerMode);
  checkOutsideValues(s, err);
  // Checked as the float the loop will use: 1e-50 would round to 0 and 1e300 to infinity.
  auto number = [&](const char* key, float lo, float hi, float& out, const char* expected) {
    if (!j.contains(key)) return;
    float v = 0;
    // Written as a negated range test so that a NaN, which fails every comparison, is refused too.
    // The default stays in place after an error.
    if (!jsonFloat(j[key], v) || !(v >= lo && v <= hi)) err(std::string("/") + key, expected);
    else out = v;
  };
  number("physicsStep", 0.001f, 0.1f, s.physicsStep, "expected a number of seconds from 0.001 to 0.1");
  number("gravity", -1000.0f, 1000.0f, s.gravity, "expected a number from -1000 to 1000");
  if (j.contains("maxPhysicsStepsPerFrame")) {
    int64_t n = 0;
    if (!jsonWhole(j["maxPhysicsStepsPerFrame"], 1, 100, n))
      err("/maxPhysicsStepsPerFrame", "expected a whole number from 1 to 100");
    else s.maxPhysicsStepsPerFrame = int(n);
  }
  // Must come before the pairs below, which look up their names in the finished list.
  if (j.contains("layers")) readLayers(j["layers"], s, err);
  if (j.contains("ignoreCollisions")) readIgnoredCollisions(j["ignoreCollisions"], s, err);
  return s;
}

}  // namespace eg
