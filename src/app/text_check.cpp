#include "app/text_check.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "challenges/start_window.h"
#include "core/control_layout.h"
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
  int align = 1;            // 0 left, 1 centre, 2 right
  float pivotX = 0.5f, pivotY = 0.5f;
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
    if (auto v = c.find("align"); v != c.end() && v->is_number_integer()) b.align = v->get<int>();
    if (auto v = c.find("pivot"); v != c.end() && v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number()) {
      b.pivotX = (*v)[0].get<float>();
      b.pivotY = (*v)[1].get<float>();
    }
    return b;
  }
  return std::nullopt;
}

// A window of the world (not of a canvas): its panel picture and the texts drawn on it, with
// their places in world units relative to the window (scaled objects, canvases and markers placed
// at run time left out).
struct WindowTexts {
  std::string file, path;
  std::string panel;          // the panel's sprite
  float panelX = 0, panelY = 0;
  // group: the nearest object under the window made inactive in the data, or "": texts of two
  // such objects are shown at different times and may share a place.
  struct Placed { Box box; float x, y; std::string group; };
  std::vector<Placed> texts;
};

bool numberPair(const json& o, const char* k, float& x, float& y) {
  auto it = o.find(k);
  if (it == o.end() || !it->is_array() || it->size() < 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) return false;
  x = (*it)[0].get<float>();
  y = (*it)[1].get<float>();
  return true;
}

std::string spriteOf(const json& o) {
  auto comps = o.find("components");
  if (comps == o.end() || !comps->is_array()) return {};
  for (auto& c : *comps)
    if (c.is_object() && str(c, "type") == "SpriteRenderer") return str(c, "sprite");
  return {};
}

bool hasComponent(const json& o, const char* type) {
  auto comps = o.find("components");
  if (comps == o.end() || !comps->is_array()) return false;
  for (auto& c : *comps)
    if (c.is_object() && str(c, "type") == type) return true;
  return false;
}

// An object whose child "... Panel" (or "Panel") or a card picture shows a picture is a window,
// and so is a panel or backdrop picture with texts on it.
const json* panelChild(const json& o) {
  auto ch = o.find("children");
  if (ch == o.end() || !ch->is_array()) return nullptr;
  for (auto& c : *ch) {
    if (!c.is_object()) continue;
    const std::string n = str(c, "name");
    const std::string sprite = spriteOf(c);
    if (((n == "Panel" || n.ends_with(" Panel")) && !sprite.empty()) || sprite.ends_with("_card")) return &c;
  }
  return nullptr;
}

// An object that is a window's panel itself: a panel or backdrop picture with texts on it.
bool ownPanel(const json& o) {
  const std::string sprite = spriteOf(o);
  return sprite.find("panel") != std::string::npos || sprite.find("backdrop") != std::string::npos;
}

// The world texts under a window, with their places; a scaled object or a canvas ends the walk.
void gatherTexts(const json& o, const std::string& file, const std::string& path, float x, float y, WindowTexts& w,
                 const std::string& group = {}) {
  auto ch = o.find("children");
  if (ch == o.end() || !ch->is_array()) return;
  for (auto& c : *ch) {
    // A marker lined up with a button at run time has no place of its own here.
    if (!c.is_object() || c.contains("scale") || hasComponent(c, "Canvas") || hasComponent(c, "FAQPosition") ||
        isPlacedControl(str(c, "name")))
      continue;
    std::string name = str(c, "name");
    if (name.empty()) name = str(c, "template");
    float px = 0, py = 0;
    numberPair(c, "position", px, py);
    const std::string p = path + "/" + name;
    auto active = c.find("active");
    const std::string g = group.empty() && active != c.end() && active->is_boolean() && !active->get<bool>() ? p : group;
    if (c.contains("components"))
      if (std::optional<Box> b = textBox(c["components"], file, p)) w.texts.push_back({*b, x + px, y + py, g});
    if (!panelChild(c) && !ownPanel(c)) gatherTexts(c, file, p, x + px, y + py, w, g);   // a window inside is checked on its own
  }
}

struct Collector {
  std::vector<Use> uses;
  std::vector<WindowTexts> windows;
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
    if (const json* panel = panelChild(o); (panel || ownPanel(o)) && !o.contains("scale")) {
      WindowTexts w;
      w.file = file;
      w.path = path;
      w.panel = spriteOf(panel ? *panel : o);
      if (panel) numberPair(*panel, "position", w.panelX, w.panelY);
      gatherTexts(o, file, path, 0, 0, w);
      if (!w.texts.empty()) windows.push_back(std::move(w));
    }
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

// The texts a box may show, in every language: by the box's path among the uses.
std::vector<std::pair<std::string, std::string>> textsOf(const Collector& c, const StringTables& strings, const Box& b) {
  std::vector<std::pair<std::string, std::string>> out;   // language, text
  const std::string where = b.file + ": " + b.path;
  for (auto& u : c.uses) {
    if (u.where != where && !(u.where.starts_with(b.file + ": ") && b.path.ends_with("/" + u.where.substr(b.file.size() + 2))))
      continue;
    if (!u.joinedBy.empty()) continue;   // every language at once: its box is checked above
    for (auto& t : strings.tables()) {
      if (!u.language.empty() && t.language != u.language) continue;
      if (const std::string* s = t.find(u.key)) out.push_back({t.language, fillText(*s, u.value)});
    }
  }
  return out;
}

// On a window's panel every text keeps clear of the panel's frame and of the texts above and below
// it, in every language, at the reference size: what a text draws is its wrapped lines, centred
// on its box's height and set in its width by its alignment.
void checkPadding(const Collector& c, Assets& assets, const StringTables& strings, std::vector<std::string>& problems) {
  constexpr float kFrame = 0.15f;  // world units of frame and margin inside a panel's edge
  constexpr float kGap = 0.8f;     // between two texts one above the other, of the smaller's font size
  struct Drawn { const Box* box; const std::string* group; float left, bottom, right, top; };
  for (auto& w : c.windows) {
    const Sprite* panel = assets.sprite(w.panel);
    if (!panel) continue;
    const float pl = w.panelX - panel->pivot.x * panel->size.x, pb = w.panelY - panel->pivot.y * panel->size.y;
    const float pr = pl + panel->size.x, pt = pb + panel->size.y;
    for (auto& table : strings.tables()) {
      std::vector<Drawn> drawn;
      for (auto& t : w.texts) {
        // A text placed off the panel (a label beside the window) is not on it.
        if (t.x < pl || t.x > pr || t.y < pb || t.y > pt) continue;
        for (auto& [language, text] : textsOf(c, strings, t.box)) {
          if (language != table.language) continue;
          const Box& b = t.box;
          const TextExtent e = measureText(text, b.bold, int(std::lround(b.fontSize)), int(std::lround(b.width)), 0);
          const float gw = float(e.width) / 100, gh = float(e.height) / 100, bw = b.width / 100, bh = b.height / 100;
          const float boxLeft = t.x - b.pivotX * bw, boxBottom = t.y - b.pivotY * bh;
          float left = boxLeft + (bw - gw) * 0.5f;
          if (b.align == 0) left = boxLeft;
          if (b.align == 2) left = boxLeft + bw - gw;
          const float bottom = boxBottom + (bh - gh) * 0.5f;
          drawn.push_back({&b, &t.group, left, bottom, left + gw, bottom + gh});
          break;
        }
      }
      for (size_t i = 0; i < drawn.size(); ++i) {
        const Drawn& a = drawn[i];
        const std::string at = a.box->file + ": " + a.box->path + ": in " + table.language;
        const float edge = std::min({a.left - pl, pr - a.right, a.bottom - pb, pt - a.top});
        if (edge < kFrame)
          problems.push_back(at + " the text is " + fmt(edge * 100) + " px from its panel's edge (\"" + w.panel + "\" of " +
                             w.path + "), less than " + fmt(kFrame * 100));
        for (size_t j = i + 1; j < drawn.size(); ++j) {
          const Drawn& b = drawn[j];
          if (a.right <= b.left || b.right <= a.left) continue;   // side by side
          if (*a.group != *b.group) continue;   // one of them switched on in turn with the other
          const float gap = std::max(a.bottom, b.bottom) - std::min(a.top, b.top);
          const float least = kGap * std::min(a.box->fontSize, b.box->fontSize) / 100;
          if (gap < least)
            problems.push_back(at + " the text is " + fmt(gap * 100) + " px from " + b.box->path + ", less than " +
                               fmt(least * 100));
        }
      }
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
  checkPadding(c, assets, strings, problems);
}

}  // namespace eg
