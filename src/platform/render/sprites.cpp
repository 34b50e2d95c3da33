// The sprite catalogue: assets/sprites/*.sprites.json (format in render.h). Plain parsing, no
// SDL, so headless runs without a renderer still find sprites by name.
#include <set>

#include "platform/assets/catalogues.h"
#include "platform/assets/json_values.h"
#include "platform/assets/strings.h"

namespace eg {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The screen is 10 units high; the widest scenery strip is a few screens long.
constexpr float kMaxSpriteUnits = 100;

// A relative path that stays below the sprites folder ("ui/button.svg", not "../x" or "/etc/x").
bool insideFolder(const std::string& p) {
  // An absolute path would replace dir entirely in `dir / path`, so a leading slash is refused.
  // Only a whole ".." component is rejected: "a..b.svg" passes, "ui/../x.svg" does not.
  if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos || p.find('\0') != std::string::npos) return false;
  for (auto& part : fs::path(p)) if (part == "..") return false;
  return true;
}

// Keys outside these two sets are reported, so a misspelt key shows up as an error and not as a
// silently missing setting.
const std::set<std::string> kSpriteKeys = {"svg", "size", "pivot", "caption"};
const std::set<std::string> kCaptionKeys = {"text", "key", "size", "color"};

// Reads the entries of one file into the shared catalogue. It holds a reference to the catalogue,
// so it must not outlive it; loadSpriteCatalogue makes one for each file while it holds the lock.
struct SpriteFile {
  Assets::Catalogues& cat;
  std::string label;   // "sprites/engine.sprites.json"
  fs::path dir;

  void error(const std::string& path, const std::string& msg) {
    cat.spriteErrors.push_back(label + ": " + path + ": " + msg);
  }

  // Errors in a caption are recorded but don't reach readSprite's `ok`: the sprite is still
  // stored, and the bad caption fields keep their defaults.
  void readCaption(const json& c, const std::string& path, Sprite& s) {
    if (!c.is_object()) { error(path, "expected {\"text\", \"size\", \"color\"}"); return; }
    for (auto& [k, v] : c.items())
      if (!kCaptionKeys.count(k)) error(path + "/" + k, "unknown caption key");
    auto t = c.find("text"), key = c.find("key");
    // The presence of "key" decides the branch. With both given, the error is recorded and the key
    // is still used; a malformed key doesn't fall back to "text".
    if (key != c.end()) {
      if (t != c.end()) error(path + "/text", "a caption has a \"text\" or a \"key\", not both");
      if (!key->is_string() || key->get<std::string>().empty()) error(path + "/key", "expected a string-table key");
      else s.captionKey = key->get<std::string>();
    } else if (t == c.end() || !t->is_string() || t->get<std::string>().empty()) {
      error(path + "/text", "expected a non-empty string");
    } else {
      s.caption = t->get<std::string>();
    }
    if (auto z = c.find("size"); z != c.end()) {
      float v = 0;
      if (jsonFloat(*z, v) && v > 0 && v <= kMaxSpriteUnits) s.captionSize = v;
      else error(path + "/size", "expected a positive number of world units, at most " + std::to_string(int(kMaxSpriteUnits)));
    }
    if (auto col = c.find("color"); col != c.end())
      if (!jsonColor(*col, s.captionColor)) error(path + "/color", "expected \"#rrggbb(aa)\" or [r, g, b(, a)]");
  }

  // Checks each field even after one has failed, so a single load reports all of an entry's
  // mistakes. Whether the sprite is kept is decided at the end.
  void readSprite(const std::string& name, const json& e) {
    const std::string path = "/sprites/" + name;
    if (!e.is_object()) { error(path, "expected an object with \"svg\" and \"size\""); return; }
    bool ok = true;
    for (auto& [k, v] : e.items())
      if (!kSpriteKeys.count(k)) { error(path + "/" + k, "unknown sprite key"); ok = false; }
    auto s = std::make_unique<Sprite>();
    s->name = name;
    auto svg = e.find("svg");
    std::error_code ec;
    if (svg == e.end() || !svg->is_string() || svg->get<std::string>().empty()) {
      error(path + "/svg", "expected the name of an SVG file");
      ok = false;
    } else if (!insideFolder(svg->get<std::string>())) {
      error(path + "/svg", "expected a file name inside sprites/, got \"" + svg->get<std::string>() + "\"");
      ok = false;
    } else {
      // The path is stored before the file is looked for. A missing file therefore leaves `svg`
      // set, which is what keeps the entry in the catalogue below, whereas a malformed "svg" value
      // leaves it empty and the entry is dropped. The error_code overloads report failures without
      // throwing.
      s->svg = dir / svg->get<std::string>();
      if (!fs::is_regular_file(s->svg, ec)) {
        error(path + "/svg", (fs::exists(s->svg, ec) ? "not a regular file \"" : "no file \"") + svg->get<std::string>() + "\"");
        ok = false;
      }
    }
    auto size = e.find("size");
    float v[2] = {0, 0};
    // Both sides must lie above 0 and at most at the limit: [4, 2] is accepted, [0, 2] and [101,
    // 2] are not. On failure the sprite keeps its default size.
    if (size == e.end() || !jsonFloats(*size, 2, 2, v) || v[0] <= 0 || v[1] <= 0 || v[0] > kMaxSpriteUnits ||
        v[1] > kMaxSpriteUnits) {
      error(path + "/size", "expected [width, height] in world units, both positive and at most " +
                                std::to_string(int(kMaxSpriteUnits)));
      ok = false;
    } else {
      s->size = {v[0], v[1]};
    }
    if (auto p = e.find("pivot"); p != e.end()) {
      float q[2] = {0.5f, 0.5f};
      if (jsonFloats(*p, 2, 2, q)) s->pivot = {q[0], q[1]};
      else { error(path + "/pivot", "expected [x, y], 0..1 from the bottom-left"); ok = false; }
    }
    if (auto c = e.find("caption"); c != e.end()) readCaption(*c, path + "/caption", *s);
    // The first definition wins, and loadSpriteCatalogue reads files in sorted order, so
    // "a.sprites.json" beats "b.sprites.json".
    if (cat.sprites.count(name)) {
      error(path, "sprite \"" + name + "\" is already defined in another file");
      return;
    }
    // A broken entry still gets a sprite so scenes using it report only the catalogue error.
    if (!ok && s->svg.empty()) return;
    // From here the catalogue owns the sprite.
    cat.sprites[name] = std::move(s);
  }
};

// A keyed caption becomes one sprite per language. A key a table lacks shows the fallback's
// words, or the key itself (the asset checker reports both).
void addLanguageVariants(Assets& assets) {
  auto& cat = assets.catalogues();
  const StringTables& strings = assets.strings();
  // New variants wait here until the loop ends. Inserting into cat.sprites while iterating over it
  // could disturb the iteration or visit the variants themselves, which still carry a captionKey.
  std::vector<std::unique_ptr<Sprite>> added;
  for (auto& [name, s] : cat.sprites) {
    if (s->captionKey.empty()) continue;
    const StringTable* fb = strings.fallback();
    const std::string* base = fb ? fb->find(s->captionKey) : nullptr;
    // Set before the copies are made, so each variant starts with the fallback's words and
    // replaces them only if its own table has the key.
    s->caption = base ? *base : s->captionKey;
    for (const StringTable& t : strings.tables()) {
      // The copy also takes the variants gathered so far for earlier languages, hence the clear
      // below. A sprite "play" with a table for "fr" gives "play@fr", with the same picture, size
      // and pivot.
      auto v = std::make_unique<Sprite>(*s);
      v->name = name + "@" + t.language;
      v->variants.clear();
      if (const std::string* own = t.find(s->captionKey)) v->caption = *own;
      // The raw pointer stays valid when the unique_ptr is moved, first into `added` and then into
      // the catalogue, because the Sprite itself doesn't move.
      s->variants.push_back({t.language, v.get()});
      added.push_back(std::move(v));
    }
  }
  for (auto& v : added) {
    std::string n = v->name;
    cat.sprites[n] = std::move(v);
  }
}

}  // namespace

// Never returns null: a sprite without variants, or without one for this language, returns itself,
// and a keyed sprite's own caption holds the fallback's words.
const Sprite* Sprite::inLanguage(std::string_view language) const {
  for (auto& v : variants)
    if (v.language == language) return v.sprite;
  return this;
}

// Does its work once, under the assets mutex. The flag is set before anything is read, so a
// missing folder or a broken file isn't tried again on later calls.
void loadSpriteCatalogue(Assets& assets) {
  std::lock_guard lock(assets.mutex());
  auto& cat = assets.catalogues();
  if (cat.spritesLoaded) return;
  cat.spritesLoaded = true;
  const fs::path dir = assets.root() / "sprites";
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return;
  std::vector<fs::path> files;
  for (auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().filename().string().ends_with(".sprites.json")) files.push_back(e.path());
  // Directory order is unspecified. Sorting makes the winner of a duplicate name, and the order of
  // the errors, the same on every machine.
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    SpriteFile file{cat, "sprites/" + f.filename().string(), dir};
    std::string err;
    json doc = Assets::readJson(f, err);
    // A file that can't be read is reported and skipped; the remaining files still load.
    if (doc.is_null()) { file.error("/", err); continue; }
    auto list = doc.is_object() ? doc.find("sprites") : doc.end();
    if (!doc.is_object() || list == doc.end() || !list->is_object()) {
      file.error("/sprites", "expected {\"sprites\": {\"name\": {...}}}");
      continue;
    }
    for (auto& [name, entry] : list->items()) file.readSprite(name, entry);
  }
  // Runs after the last file, so that keyed captions from all files get their variants.
  addLanguageVariants(assets);
}

}  // namespace eg
