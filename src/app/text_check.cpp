#include "app/text_check.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "challenges/start_window.h"
#include "core/names.h"
#include "menus/ad_buttons.h"
#include "menus/all_languages_text.h"
#include "menus/change_properties_language.h"
#include "menus/text_language.h"
#include "platform/assets/assets.h"
#include "platform/assets/catalogues.h"
#include "platform/assets/strings.h"
#include "platform/render/font.h"
#include "platform/services/loop.h"

namespace eg {

using nlohmann::json;

namespace {

// A number as wide as any score or count a "{0}" takes.
constexpr char kWidestValue[] = "888888";

struct Box {
  std::string file, path;   // where it is, for messages
  float fontSize = 48;
  float width = 100, height = 100;
  bool bold = true, outline = true;
};

struct Use {
  std::string key, value, where;
  std::optional<Box> box;
  std::string language;        // shown in this language only
  std::string joinedBy;        // every language at once, joined by this (AllLanguagesText)
};

// Texts whose object a behaviour names in a field: the keys it may show there.
struct FieldSlot { const char* type; const char* field; std::vector<const char*> keys; };
const std::vector<FieldSlot>& fieldSlots() {
  static const std::vector<FieldSlot> slots = {
      {"IntroController", "windowText", {text::IntroPage1, text::IntroPage2, text::IntroPage3, text::IntroPage4, text::IntroPage5}},
      {"Scenario_10", "windowText",
       {text::FinalCaption1, text::FinalCaption2, text::FinalCaption3, text::FinalCaption4, text::FinalCaption5, text::FinalCaption6}},
      {"HighscoreMenu", "highscoreText", {text::YourHighscore}},
      {"HighscoreMenu", "someText", {text::HighscoreHint}},
      {"Buttons", "guideText", {text::Guide}},
      {"Buttons", "areYouSure", {text::AreYouSure}},
      {"Character", "goText", {text::YouScored}},
      {"RunPoints", "pointsText", {text::YouScored, text::RunHighscore}},
  };
  return slots;
}

// Texts a behaviour chooses by its object's name.
const char* keyByName(const std::string& type, const json& component, const std::string& name) {
  if (type == "TextLanguage") {
    auto row = component.find("row");
    return TextLanguage::keyFor(row != component.end() && row->is_string() && !row->get<std::string>().empty()
                                    ? row->get<std::string>() : name);
  }
  if (type == "ChangePropertiesLanguage") return ChangePropertiesLanguage::keyFor(name);
  if (type == "AdButtons") return AdButtons::keyFor(name);
  if (type == "StartWindow") return StartWindow::keyFor(name);
  return nullptr;
}

std::string str(const json& o, const char* k) {
  auto it = o.find(k);
  return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<Box> textBox(const json& components, const std::string& file, const std::string& path) {
  if (!components.is_array()) return std::nullopt;
  for (auto& c : components) {
    if (!c.is_object() || str(c, "type") != "Text") continue;
    Box b{file, path};
    if (auto f = c.find("fontSize"); f != c.end() && f->is_number()) b.fontSize = f->get<float>();
    if (auto s = c.find("size"); s != c.end() && s->is_array() && s->size() == 2 && (*s)[0].is_number() && (*s)[1].is_number()) {
      b.width = (*s)[0].get<float>();
      b.height = (*s)[1].get<float>();
    }
    if (auto v = c.find("bold"); v != c.end() && v->is_boolean()) b.bold = v->get<bool>();
    if (auto v = c.find("outline"); v != c.end() && v->is_boolean()) b.outline = v->get<bool>();
    return b;
  }
  return std::nullopt;
}

struct Collector {
  std::vector<Use> uses;
  std::vector<Box> boxes;   // every text box, to resolve the fields that name one
  struct Named { std::string file, reference; std::vector<const char*> keys; };
  std::vector<Named> named;
  // A template placed with its translator's key set: "Forces Name:SimpleTranslator.key".
  struct SetKey { std::string file, templ, reference, key; };
  std::vector<SetKey> setKeys;

  void object(const json& o, const std::string& file, const std::string& parent) {
    if (!o.is_object()) return;
    std::string name = str(o, "name");
    if (name.empty()) name = str(o, "template");
    const std::string path = parent.empty() ? name : parent + "/" + name;
    const json empty = json::array();
    const json& comps = o.contains("components") ? o["components"] : empty;
    std::optional<Box> box = textBox(comps, file, path);
    if (box) boxes.push_back(*box);
    if (comps.is_array())
      for (auto& c : comps) {
        if (!c.is_object()) continue;
        const std::string type = str(c, "type");
        if (type == "SimpleTranslator") {
          if (!str(c, "key").empty()) uses.push_back({str(c, "key"), str(c, "value"), file + ": " + path, box, str(c, "language"), ""});
        } else if (type == "AllLanguagesText") {
          const std::string sep = c.contains("separator") ? str(c, "separator") : AllLanguagesText().separator;
          if (!str(c, "key").empty()) uses.push_back({str(c, "key"), "", file + ": " + path, box, "", sep.empty() ? " " : sep});
        } else if (const char* k = keyByName(type, c, name)) {
          uses.push_back({k, kWidestValue, file + ": " + path, box, "", ""});
        }
        for (auto& s : fieldSlots())
          if (type == s.type && c.contains(s.field) && c[s.field].is_string())
            named.push_back({file, c[s.field].get<std::string>(), s.keys});
      }
    // A template placed with a field set on one of its behaviours: "Character.goText".
    for (auto& s : fieldSlots()) {
      auto it = o.find(std::string(s.type) + "." + s.field);
      if (it != o.end() && it->is_string()) named.push_back({file, it->get<std::string>(), s.keys});
    }
    if (auto st = o.find("set"); st != o.end() && st->is_object())
      for (auto& [k, v] : st->items()) {
        static const std::string kKey = ":SimpleTranslator.key";
        if (v.is_string() && k.size() > kKey.size() && k.ends_with(kKey))
          setKeys.push_back({file, str(o, "template"), k.substr(0, k.size() - kKey.size()), v.get<std::string>()});
      }
    if (auto ch = o.find("children"); ch != o.end() && ch->is_array())
      for (auto& c : *ch) object(c, file, path);
  }

  // A field names its text by a path from the scene's root, which may run into a placed
  // template: the box whose path ends with it, in the same file first.
  void resolveNamed() {
    for (auto& n : named) {
      const Box* found = nullptr;
      for (int pass = 0; pass < 2 && !found; ++pass)
        for (auto& b : boxes) {
          if ((pass == 0) != (b.file == n.file)) continue;
          if (b.path == n.reference || b.path.ends_with("/" + n.reference)) { found = &b; break; }
        }
      for (const char* k : n.keys) uses.push_back({k, kWidestValue, n.file + ": " + n.reference, found ? std::optional<Box>(*found) : std::nullopt, "", ""});
    }
    // The key's text goes in the placed template's own box at that path.
    for (auto& k : setKeys) {
      const std::string templateFile = k.templ.size() > 1 ? k.templ.substr(1) + ".json" : std::string();
      const Box* found = nullptr;
      for (auto& b : boxes)
        if (!templateFile.empty() && b.file.ends_with(templateFile) && b.path.ends_with("/" + k.reference)) { found = &b; break; }
      uses.push_back({k.key, "", k.file + ": " + k.reference, found ? std::optional<Box>(*found) : std::nullopt, "", ""});
    }
  }
};

std::string fmt(float v) { return std::to_string(int(std::lround(v))); }

// Each button's caption key is in a table, and its text fits its picture on one line.
void checkCaptions(Assets& assets, const StringTables& strings, std::set<std::string>& used,
                   std::vector<std::string>& problems) {
  const auto& tables = strings.tables();
  assets.sprite("");   // reads the sprite catalogue
  for (auto& [name, sprite] : assets.catalogues().sprites) {
    const std::string& key = sprite->captionKey;
    if (key.empty() || name.find('@') != std::string::npos) continue;
    used.insert(key);
    if (!std::any_of(tables.begin(), tables.end(), [&key](const StringTable& t) { return t.find(key) != nullptr; }))
      problems.push_back("sprites: " + name + ": caption key \"" + key + "\" is in no string table");
    // A caption is wrapped at 92 % of its picture's width and must stay on one line inside it.
    const float ppu = 108;   // a 1080-row screen shows 10 units
    const int px = int(std::lround(sprite->captionSize * ppu));
    const int wrap = int(float(std::lround(sprite->size.x * ppu)) * 0.92f);
    for (auto& t : tables) {
      const std::string* words = t.find(key);
      if (!words) continue;
      const TextExtent e = measureText(*words, true, px, wrap, 0);
      const TextExtent line = measureText(*words, true, px, 0, 0);
      if (line.width <= wrap && float(e.height) <= sprite->size.y * ppu) continue;
      problems.push_back("sprites: " + name + ": caption \"" + key + "\" in " + t.language + " takes " +
                         std::to_string(line.width) + " px on one line, the button leaves " + std::to_string(wrap));
    }
  }
}

// Every language has every key any of them has, every key is shown somewhere, and every key the
// code shows is in a table. Returns every key of every table.
std::set<std::string> checkLanguages(const StringTables& strings, const std::set<std::string>& used,
                                     std::vector<std::string>& problems) {
  const auto& tables = strings.tables();
  std::set<std::string> all;
  for (auto& t : tables)
    for (auto& [k, v] : t.texts) all.insert(k);
  for (auto& t : tables)
    for (auto& k : all)
      if (!t.find(k)) problems.push_back(t.file + ": /texts/" + k + ": missing in " + t.language);
  for (auto& k : all)
    if (!used.count(k)) problems.push_back(tables.front().file + ": /texts/" + k + ": no scene or code shows this key");
  for (const char* k : text::kShownByCode)
    if (!all.count(k)) problems.push_back("code shows \"" + std::string(k) + "\", which is in no string table");
  return all;
}

// Every key a scene shows is in a table, and its text fits its box in every language.
void checkBoxes(const Collector& c, const StringTables& strings, const std::set<std::string>& all,
                std::vector<std::string>& problems) {
  const auto& tables = strings.tables();
  std::set<std::string> reported;
  for (auto& u : c.uses) {
    if (!all.count(u.key)) {
      problems.push_back(u.where + ": key \"" + u.key + "\" is in no string table");
      continue;
    }
    if (!u.language.empty() && !strings.table(u.language)) {
      problems.push_back(u.where + ": language \"" + u.language + "\" has no string table");
      continue;
    }
    if (!u.box) continue;
    const Box& b = *u.box;
    for (auto& t : tables) {
      if (!u.language.empty() && t.language != u.language) continue;
      const std::string* s = t.find(u.key);
      if (!s) continue;
      std::string all;
      if (!u.joinedBy.empty()) {
        if (&t != &tables.front()) continue;   // one text for every language
        all = AllLanguagesText::joined(strings, u.key, u.joinedBy);
        s = &all;
      }
      const int px = int(std::lround(b.fontSize));
      // The glyphs are wrapped at the box's width; their outline is drawn around them.
      TextExtent e = measureText(fillText(*s, u.value), b.bold, px, int(std::lround(b.width)), 0);
      if (float(e.width) <= b.width && float(e.height) <= b.height) continue;
      std::string p = b.file + ": " + b.path + ": \"" + u.key + "\" in " + t.language + " takes " +
                      std::to_string(e.width) + "x" + std::to_string(e.height) + " px at font size " + fmt(b.fontSize) +
                      ", its box is " + fmt(b.width) + "x" + fmt(b.height);
      if (reported.insert(p).second) problems.push_back(p);
    }
  }
}

}  // namespace

void checkTexts(Game& game, std::vector<std::string>& problems) {
  Assets& assets = game.assets();
  const StringTables& strings = assets.strings();
  problems.insert(problems.end(), strings.errors().begin(), strings.errors().end());
  if (strings.tables().empty()) return;   // a game with no texts to show

  Collector c;
  for (auto& name : assets.sceneNames())
    if (const SceneData* d = assets.scene(name))
      for (auto& o : d->objects) c.object(o, d->file, "");
  for (auto& name : assets.templateNames())
    if (const TemplateData* d = assets.templ(name)) c.object(d->root, d->file, "");
  c.resolveNamed();
  std::set<std::string> used;
  for (const char* k : text::kShownByCode) used.insert(k);
  for (auto& u : c.uses) used.insert(u.key);
  checkCaptions(assets, strings, used, problems);
  const std::set<std::string> all = checkLanguages(strings, used, problems);
  checkBoxes(c, strings, all, problems);
}

}  // namespace eg
