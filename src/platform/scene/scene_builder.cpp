/*
 * Turns scene and template JSON into live scene objects in two passes. The first pass walks the
 * tree, creates objects and components, and queues the field data of each component; the second,
 * loadFields, fills the fields, so a reference may name an object that appears later in the data.
 * Both passes share one Build, which collects errors, limits and the queue, and a Context travels
 * with each queued load to say in which file and below which root its paths are resolved. Most
 * errors skip only the offending value or object, so one run can report many. The check functions
 * run the same two passes but never start the objects.
 */
#include "platform/scene/scene_builder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>

#include "platform/assets/assets.h"
#include "platform/scene/behaviour.h"
#include "platform/assets/json_values.h"
#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/scene/scene.h"
#include "platform/services/settings.h"

namespace eg {

using nlohmann::json;

namespace {

// Where references written in one file are looked up.
struct Context {
  std::string file;          // "scenes/Level_1.json"
  GameObject* root = nullptr;  // template root; null for a scene file (paths from the top level)
  // Tells apart the two cases where root is null: a scene file, and a template whose root object
  // is not built yet. buildOwn relies on this to recognise a template's root.
  bool isScene = false;
};

// Field data waiting until the whole tree exists. The component is owned by its object; fields
// points into the scene or template data, which must outlive the build, except for an override,
// where it is a heap copy that loadFields deletes. The context is held by value because the
// builders' contexts are locals.
struct PendingLoad {
  Component* component;
  const json* fields;
  Context ctx;
  std::string path;          // JSON path of the component entry (or the override)
  bool isOverride;
};

// Bounds on one build: a template that places itself, directly or through others, or a chain
// of placements that multiplies, would otherwise build until memory runs out.
constexpr int kMaxTemplateDepth = 16;
// Counts objects from the outermost one down, through placed templates too, since a template's
// root goes through buildPlain like any other object. A placement adds no level of its own.
constexpr int kMaxObjectDepth = 32;
constexpr int kMaxObjectsPerBuild = 20000;
// Transforms from data: the widest scene is a few hundred units long.
constexpr float kMaxPosition = 10000, kMaxAngle = 36000, kMaxScale = 1000;

// State of one build, made afresh by each entry point, so the limits count per scene load or per
// clone. The order of loads matters: a template's own entries are queued before the overrides of
// whoever places it.
struct Build {
  Build(Scene& s, std::vector<std::string>& e) : scene(s), errors(e) {}
  Scene& scene;
  std::vector<std::string>& errors;
  std::vector<PendingLoad> loads;
  std::vector<GameObject*> roots;
  std::vector<std::string> placing;   // templates being built, outermost first
  int objectDepth = 0;
  int objects = 0;
  bool full = false;                  // the object limit was reached: nothing more is built

  void error(const Context& c, const std::string& path, const std::string& msg) {
    // Gives lines such as "scenes/Level_1.json: /objects/2/layer: unknown layer ...". A template's
    // root has an empty path, shown as "/".
    errors.push_back(c.file + ": " + (path.empty() ? "/" : path) + ": " + msg);
  }
};

std::string describeJson(const json& v) {
  std::string s = v.dump();
  // Keeps the result to 40 bytes at most: 37 of the value and three dots.
  return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

// Resolves a path in a context; sets ambiguous when a step matches more than one object.
GameObject* resolvePath(Scene& scene, const Context& ctx, const std::string& path, bool& ambiguous) {
  ambiguous = false;
  std::vector<GameObject*> level;
  std::string_view rest = path;
  GameObject* cur = nullptr;
  // Takes the first match but keeps looking, so that a second one sets the flag. Objects being
  // destroyed are skipped: they stay in the lists until the end of the frame and could otherwise
  // hide a new object of the same name.
  auto pick = [&](const std::vector<GameObject*>& list, std::string_view name) -> GameObject* {
    GameObject* found = nullptr;
    for (auto* o : list) {
      if (o->isDestroying() || o->name() != name) continue;
      if (found) ambiguous = true;
      else found = o;
    }
    return found;
  };
  // In a template the root's own name is not part of the path: "Arm/Hand" starts at the root's
  // children. In a scene, "Level/Door" first finds "Level" among the top-level objects, then
  // "Door" among its children.
  if (ctx.root) {
    cur = ctx.root;
  } else {
    size_t slash = rest.find('/');
    cur = pick(scene.roots(), rest.substr(0, slash));
    if (!cur || slash == std::string_view::npos) return cur;
    rest.remove_prefix(slash + 1);
  }
  while (!rest.empty() && cur) {
    size_t slash = rest.find('/');
    std::string_view head = rest.substr(0, slash);
    // Empty steps and "." stay where they are, so in a template "." names the root itself, and
    // "A//B" means the same as "A/B".
    if (!(head.empty() || head == ".")) cur = pick(cur->children(), head);
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return cur;
}

// Handed to a component's describe(), which calls field() once per field with a reference to the
// member; each overload looks its name up in the JSON and writes the member. A name missing from
// the JSON leaves the member at its default, and so does a number of the wrong kind or outside its
// limits. One loader serves one load.
class JsonFieldLoader final : public Fields {
 public:
  JsonFieldLoader(Build& b, const PendingLoad& p, std::set<std::string>& setFields)
      : b_(b), p_(p), j_(*p.fields), set_(setFields) {}

  // Names found by this load alone, to spot unknown keys. set_ instead gathers names over all
  // loads of the component, for the check of required fields.
  std::set<std::string> used;

  void field(const char* n, bool& v) override {
    if (auto* x = take(n)) { if (x->is_boolean()) v = x->get<bool>(); else bad(n, "true or false"); }
  }
  void field(const char* n, int& v) override { whole(n, v, INT32_MIN, INT32_MAX); }
  void field(const char* n, int8_t& v) override { whole(n, v, -128, 127); }
  void field(const char* n, uint8_t& v) override { whole(n, v, 0, 255); }
  void field(const char* n, float& v) override {
    // Must come before take(), which calls takeLimits() itself and drops the result. Swapping the
    // two lines would lose the limits.
    const Limits l = takeLimits();
    if (auto* x = take(n)) {
      float f = 0;
      if (!jsonFloat(*x, f)) bad(n, "a number");
      else if (inside(n, l, &f, 1)) v = f;
    }
  }
  void field(const char* n, std::string& v) override {
    if (auto* x = take(n)) { if (x->is_string()) v = x->get<std::string>(); else bad(n, "a string"); }
  }
  void field(const char* n, Vec2& v) override {
    const Limits l = takeLimits();
    if (auto* x = take(n)) {
      float f[2] = {0, 0};
      if (!jsonFloats(*x, 2, 2, f)) bad(n, "[x, y]");
      else if (inside(n, l, f, 2)) v = {f[0], f[1]};
    }
  }
  void field(const char* n, Vec3& v) override {
    const Limits l = takeLimits();
    if (auto* x = take(n)) {
      // z starts at 0, not at v.z, so [x, y] does not keep the z of the field's default.
      float f[3] = {v.x, v.y, 0};
      if (!jsonFloats(*x, 2, 3, f)) bad(n, "[x, y] or [x, y, z]");
      else if (inside(n, l, f, 3)) v = {f[0], f[1], f[2]};
    }
  }
  void field(const char* n, Color& v) override {
    if (auto* x = take(n)) { if (!jsonColor(*x, v)) bad(n, "[r, g, b], [r, g, b, a] or \"#rrggbb(aa)\""); }
  }
  void field(const char* n, LayerMask& v) override {
    if (auto* x = take(n)) { if (!mask(n, *x, v)) bad(n, "a layer name, a list of layer names or a number"); }
  }
  void field(const char* n, GameObject*& v) override {
    // A reference that does not resolve overwrites the member with null after the error, unlike a
    // bad number, which leaves the default in place.
    if (auto* x = take(n)) v = object(n, *x);
  }
  void field(const char* n, Template& v) override {
    if (auto* x = take(n)) v = templ(n, *x);
  }
  void field(const char* n, const Sprite*& v) override {
    if (auto* x = take(n)) v = asset<Sprite>(n, *x, "sprite", [&](const std::string& s) { return b_.scene.game().assets().sprite(s); });
  }
  void field(const char* n, const AnimSet*& v) override {
    if (auto* x = take(n)) v = asset<AnimSet>(n, *x, "animation set", [&](const std::string& s) { return b_.scene.game().assets().anim(s); });
  }
  void field(const char* n, const SoundClip*& v) override {
    if (auto* x = take(n)) v = asset<SoundClip>(n, *x, "sound", [&](const std::string& s) { return b_.scene.game().assets().sound(s); });
  }
  void field(const char* n, std::vector<float>& v) override {
    const Limits l = takeLimits();
    if (auto* x = take(n)) {
      if (!x->is_array()) { bad(n, "a list of numbers"); return; }
      // Read into a separate list so that one bad element or a value outside the limits leaves the
      // member as it was.
      std::vector<float> read;
      for (auto& e : *x) {
        float f = 0;
        if (!jsonFloat(e, f)) { bad(n, "a list of numbers"); return; }
        read.push_back(f);
      }
      if (inside(n, l, read.data(), read.size())) v = std::move(read);
    }
  }
  void field(const char* n, std::vector<std::string>& v) override {
    if (auto* x = take(n)) {
      if (!x->is_array()) { bad(n, "a list of strings"); return; }
      v.clear();
      for (auto& e : *x) { if (!e.is_string()) { bad(n, "a list of strings"); return; } v.push_back(e.get<std::string>()); }
    }
  }
  void field(const char* n, std::vector<GameObject*>& v) override {
    if (auto* x = take(n)) {
      if (!x->is_array()) { bad(n, "a list of object paths"); return; }
      v.clear();
      // An entry that does not resolve still takes its place as null, so positions match the data
      // and users of the list must expect null entries.
      for (auto& e : *x) v.push_back(object(n, e));
    }
  }
  void field(const char* n, std::vector<Template>& v) override {
    if (auto* x = take(n)) {
      if (!x->is_array()) { bad(n, "a list of templates"); return; }
      v.clear();
      for (auto& e : *x) v.push_back(templ(n, e));
    }
  }
  void field(const char* n, std::vector<const Sprite*>& v) override {
    if (auto* x = take(n)) {
      if (!x->is_array()) { bad(n, "a list of sprite names"); return; }
      v.clear();
      for (auto& e : *x) v.push_back(asset<Sprite>(n, e, "sprite", [&](const std::string& s) { return b_.scene.game().assets().sprite(s); }));
    }
  }
  void componentField(const char* n, Component*& v, Component* (*finder)(GameObject&), const char*) override {
    if (auto* x = take(n)) {
      GameObject* o = object(n, *x);
      if (!o) { v = nullptr; return; }
      v = finder(*o);
      // x is certain to be a string here: object() returns an object only for a string path, so
      // get cannot throw.
      if (!v) error(n, "object \"" + x->get<std::string>() + "\" has no component of the type this field needs");
    }
  }
  void required() override {}

 private:
  // Whether the numbers read lie within the field's limits; an error naming them when not.
  bool inside(const char* n, const Limits& l, const float* v, size_t count) {
    if (!l.set) return true;
    for (size_t i = 0; i < count; ++i)
      if (!(v[i] >= l.lo && v[i] <= l.hi)) {
        error(n, std::string(count == 1 ? "expected a number" : "expected numbers") + " from " + number(l.lo) + " to " +
                     number(l.hi) + ", got " + describeJson(j_.at(n)));
        return false;
      }
    return true;
  }
  static std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
  }

  const json* take(const char* n) {
    // Without this, limits given before a field that ignores them, such as a bool, would carry
    // over to the next number field.
    takeLimits();   // limits apply to the field they were written before, whatever its type
    last_ = n;
    auto it = j_.find(n);
    if (it == j_.end()) return nullptr;
    used.insert(n);
    // Recorded before the value is checked, so a required field with a bad value gives one error
    // about the value and not a second one saying that it is missing.
    set_.insert(n);
    return &*it;
  }
  // An override's path is its own "set" key, which already names the field.
  void error(const char* n, const std::string& msg) { b_.error(p_.ctx, p_.isOverride ? p_.path : p_.path + "/" + n, msg); }
  void bad(const char* n, const char* expected) {
    error(n, std::string("expected ") + expected + ", got " + describeJson(j_.at(n)));
  }
  // Range-checked before the conversion: a value the type cannot hold is an error, not garbage.
  template <class T>
  void whole(const char* n, T& v, int64_t lo, int64_t hi) {
    const Limits l = takeLimits();
    if (auto* x = take(n)) {
      int64_t i = 0;
      if (!jsonIsWhole(*x)) bad(n, "a whole number");
      else if (!jsonWhole(*x, lo, hi, i))
        error(n, "value " + describeJson(*x) + " is out of range " + std::to_string(lo) + ".." + std::to_string(hi));
      else if (const float f = float(i); inside(n, l, &f, 1)) v = T(i);
    }
  }
  bool mask(const char* n, const json& x, LayerMask& m) {
    // A number is taken as the raw bits: 5 is binary 101 and selects layers 0 and 2.
    if (jsonIsWhole(x)) {
      int64_t bits = 0;
      if (!jsonWhole(x, 0, UINT32_MAX, bits)) return false;
      m.bits = uint32_t(bits);
      return true;
    }
    auto& s = b_.scene.game().settings();
    // Returns the layer index, a negative index for an unknown name, which is reported here, or -2
    // for something that is not a string, which makes mask() return false so that the caller
    // reports it. This way each mistake is reported once.
    auto one = [&](const json& e) -> int {
      if (!e.is_string()) return -2;
      int i = s.layerIndex(e.get<std::string>());
      if (i < 0) error(n, "unknown layer \"" + e.get<std::string>() + "\"");
      return i;
    };
    if (x.is_string()) { int i = one(x); m.bits = i >= 0 ? (1u << i) : 0; return true; }
    if (!x.is_array()) return false;
    m.bits = 0;
    for (auto& e : x) {
      int i = one(e);
      if (i == -2) return false;
      // Layers with indices 3 and 5 give 8 | 32 = 40. Unknown names add no bit, and the rest of
      // the list still counts.
      if (i >= 0) m.bits |= 1u << i;
    }
    return true;
  }
  GameObject* object(const char* n, const json& x) {
    // Null or an empty string is a deliberate "no object": the member becomes null without an
    // error, and the field still counts as set for the required check.
    if (x.is_null() || (x.is_string() && x.get<std::string>().empty())) return nullptr;
    if (!x.is_string()) { error(n, "expected an object path, got " + describeJson(x)); return nullptr; }
    std::string path = x.get<std::string>();
    if (!path.empty() && path[0] == '@') { error(n, "expected an object path, got the template " + path); return nullptr; }
    bool ambiguous = false;
    // Works only because loads run after the whole tree is built. When the path is ambiguous the
    // first match is still used, along with the error.
    GameObject* o = resolvePath(b_.scene, p_.ctx, path, ambiguous);
    if (!o) error(n, "no object \"" + path + "\"");
    else if (ambiguous) error(n, "path \"" + path + "\" is ambiguous: more than one object has that name");
    return o;
  }
  Template templ(const char* n, const json& x) {
    if (x.is_null()) return {};
    // The size test refuses a lone "@" and also guards the [0] that follows. "@Crate" is looked up
    // as "Crate". Unlike object(), an empty string is an error here; only null means no template.
    if (!x.is_string() || x.get<std::string>().size() < 2 || x.get<std::string>()[0] != '@') {
      error(n, "expected a template reference \"@name\", got " + describeJson(x));
      return {};
    }
    std::string name = x.get<std::string>().substr(1);
    const TemplateData* t = b_.scene.game().assets().templ(name);
    if (!t) error(n, "no template \"" + name + "\"");
    return Template(t);
  }
  template <class T, class F>
  const T* asset(const char* n, const json& x, const char* kind, F lookup) {
    if (x.is_null() || (x.is_string() && x.get<std::string>().empty())) return nullptr;
    if (!x.is_string()) { error(n, std::string("expected a ") + kind + " name, got " + describeJson(x)); return nullptr; }
    const T* a = lookup(x.get<std::string>());
    if (!a) error(n, std::string("no ") + kind + " \"" + x.get<std::string>() + "\"");
    return a;
  }

  Build& b_;
  const PendingLoad& p_;
  const json& j_;
  std::set<std::string>& set_;
  const char* last_ = nullptr;
};

// Lists required fields that no load set.
class RequiredCheck final : public Fields {
 public:
  RequiredCheck(const std::set<std::string>& set, std::vector<std::string>& missing) : set_(set), missing_(missing) {}
  void field(const char* n, bool&) override { last_ = n; }
  void field(const char* n, int&) override { last_ = n; }
  void field(const char* n, int8_t&) override { last_ = n; }
  void field(const char* n, uint8_t&) override { last_ = n; }
  void field(const char* n, float&) override { last_ = n; }
  void field(const char* n, std::string&) override { last_ = n; }
  void field(const char* n, Vec2&) override { last_ = n; }
  void field(const char* n, Vec3&) override { last_ = n; }
  void field(const char* n, Color&) override { last_ = n; }
  void field(const char* n, LayerMask&) override { last_ = n; }
  void field(const char* n, GameObject*&) override { last_ = n; }
  void field(const char* n, Template&) override { last_ = n; }
  void field(const char* n, const Sprite*&) override { last_ = n; }
  void field(const char* n, const AnimSet*&) override { last_ = n; }
  void field(const char* n, const SoundClip*&) override { last_ = n; }
  void field(const char* n, std::vector<float>&) override { last_ = n; }
  void field(const char* n, std::vector<std::string>&) override { last_ = n; }
  void field(const char* n, std::vector<GameObject*>&) override { last_ = n; }
  void field(const char* n, std::vector<Template>&) override { last_ = n; }
  void field(const char* n, std::vector<const Sprite*>&) override { last_ = n; }
  void componentField(const char* n, Component*&, Component* (*)(GameObject&), const char*) override { last_ = n; }
  void required() override {
    // required() applies to the field described just before it, so describe() must call it
    // straight after that field. The loader ignores the call, because a later override may still
    // supply the value.
    if (last_ && !set_.count(last_)) missing_.push_back(last_);
  }

 private:
  const std::set<std::string>& set_;
  std::vector<std::string>& missing_;
  const char* last_ = nullptr;
};

// The union of what plain objects and placements accept. Each builder then refuses the keys that
// do not suit it: "set" on a plain object, "components" on a placement.
const std::set<std::string> kObjectKeys = {"name", "tag", "layer", "active", "position", "angle", "scale",
                                           "components", "children", "template", "set"};

// Used for a new object and again for the root of a placed template. Keys that are absent change
// nothing, so a placement replaces only what it names and keeps the rest from the template.
// Position, angle and scale are local to the parent.
void applyObjectKeys(Build& b, const Context& ctx, const json& j, const std::string& path, GameObject& o) {
  auto err = [&](const std::string& k, const std::string& m) { b.error(ctx, path + "/" + k, m); };
  if (auto it = j.find("name"); it != j.end()) {
    if (it->is_string()) o.setName(it->get<std::string>()); else err("name", "expected a string");
  }
  if (auto it = j.find("tag"); it != j.end()) {
    if (it->is_string()) o.setTag(it->get<std::string>()); else err("tag", "expected a string");
  }
  if (auto it = j.find("layer"); it != j.end()) {
    int l = it->is_string() ? b.scene.game().settings().layerIndex(it->get<std::string>()) : -1;
    if (l < 0) err("layer", "unknown layer " + describeJson(*it));
    else o.setLayer(l);
  }
  if (auto it = j.find("active"); it != j.end()) {
    if (it->is_boolean()) o.setActive(it->get<bool>()); else err("active", "expected true or false");
  }
  // A transform reaches Box2D with the object's colliders: wild numbers are refused here too.
  auto within = [](const float* v, int n, float limit) {
    for (int i = 0; i < n; ++i)
      if (!(std::fabs(v[i]) <= limit)) return false;
    return true;
  };
  if (auto it = j.find("position"); it != j.end()) {
    float p[3] = {0, 0, 0};
    if (!jsonFloats(*it, 2, 3, p)) err("position", "expected [x, y] or [x, y, z]");
    else if (!within(p, 3, kMaxPosition)) err("position", "expected numbers from -10000 to 10000, got " + describeJson(*it));
    else o.setLocalPosition({p[0], p[1], p[2]});
  }
  if (auto it = j.find("angle"); it != j.end()) {
    float a = 0;
    if (!jsonFloat(*it, a)) err("angle", "expected a number of degrees");
    else if (!within(&a, 1, kMaxAngle)) err("angle", "expected a number from -36000 to 36000, got " + describeJson(*it));
    else o.setLocalAngle(a);
  }
  if (auto it = j.find("scale"); it != j.end()) {
    float k[2] = {0, 0};
    const bool one = jsonFloat(*it, k[0]);
    // A single number scales both axes: 2 becomes (2, 2). Negative values down to the limit are
    // accepted.
    if (one) k[1] = k[0];
    if (!one && !jsonFloats(*it, 2, 2, k)) err("scale", "expected a number or [x, y]");
    else if (!within(k, 2, kMaxScale)) err("scale", "expected numbers from -1000 to 1000, got " + describeJson(*it));
    else o.setLocalScale({k[0], k[1]});
  }
}

GameObject* buildObject(Build& b, const json& j, const std::string& path, GameObject* parent, const Context& ctx);
GameObject* buildPlain(Build& b, const json& j, const std::string& path, GameObject* parent, const Context& ctx);
GameObject* buildOwn(Build& b, const json& j, const std::string& path, GameObject* parent, const Context& ctx);

void buildComponents(Build& b, const json& j, const std::string& path, GameObject& o, const Context& ctx) {
  auto it = j.find("components");
  if (it == j.end()) return;
  if (!it->is_array()) { b.error(ctx, path + "/components", "expected a list of components"); return; }
  for (size_t i = 0; i < it->size(); ++i) {
    const json& c = (*it)[i];
    std::string cp = path + "/components/" + std::to_string(i);
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      b.error(ctx, cp, "expected an object with a \"type\"");
      continue;
    }
    std::string type = c["type"].get<std::string>();
    if (!b.scene.game().registry().has(type)) {
      b.error(ctx, cp + "/type", "unknown component type \"" + type + "\"");
      continue;
    }
    Component& comp = b.scene.newComponent(o, type);
    // Only queued: the fields may refer to objects that are not built yet. This entry is also what
    // makes loadFields check the component's required fields once.
    b.loads.push_back({&comp, &c, ctx, cp, false});
  }
}

void buildChildren(Build& b, const json& j, const std::string& path, GameObject& o, const Context& ctx) {
  auto it = j.find("children");
  if (it == j.end()) return;
  if (!it->is_array()) { b.error(ctx, path + "/children", "expected a list of objects"); return; }
  for (size_t i = 0; i < it->size(); ++i) buildObject(b, (*it)[i], path + "/children/" + std::to_string(i), &o, ctx);
}

// "Child/Path:Type.field" or "Type.field".
bool splitOverride(const std::string& key, std::string& objPath, std::string& type, std::string& field) {
  size_t colon = key.rfind(':');
  std::string rest = key;
  objPath.clear();
  if (colon != std::string::npos) { objPath = key.substr(0, colon); rest = key.substr(colon + 1); }
  size_t dot = rest.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == rest.size()) return false;
  type = rest.substr(0, dot);
  field = rest.substr(dot + 1);
  return true;
}

GameObject* buildPlacement(Build& b, const json& j, const std::string& path, GameObject* parent, const Context& ctx) {
  const json& tj = j["template"];
  if (!tj.is_string() || tj.get<std::string>().size() < 2 || tj.get<std::string>()[0] != '@') {
    b.error(ctx, path + "/template", "expected a template reference \"@name\"");
    return nullptr;
  }
  std::string name = tj.get<std::string>().substr(1);
  const TemplateData* t = b.scene.game().assets().templ(name);
  if (!t) { b.error(ctx, path + "/template", "no template \"" + name + "\""); return nullptr; }
  // Only templates still being built count, so placing one twice side by side is allowed. With A
  // placing B and B placing A, the list holds A and B when A comes up again, and the error shows
  // "A > B > A".
  if (std::find(b.placing.begin(), b.placing.end(), name) != b.placing.end()) {
    std::string chain;
    for (auto& p : b.placing) chain += p + " > ";
    b.error(ctx, path + "/template", "template \"" + name + "\" places itself (" + chain + name + ")");
    return nullptr;
  }
  if (int(b.placing.size()) >= kMaxTemplateDepth) {
    b.error(ctx, path + "/template", "templates nest deeper than " + std::to_string(kMaxTemplateDepth) + " levels");
    return nullptr;
  }
  b.placing.push_back(name);
  // The template gets a context of its own file with no root yet; buildOwn fills in the root.
  // References inside the template thus stay within this copy, even when several copies share the
  // same names.
  GameObject* root = buildObject(b, t->root, "", parent, Context{t->file, nullptr});
  b.placing.pop_back();
  if (!root) return nullptr;
  // From here on the placing file's context applies: the keys, overrides and extra children belong
  // to that file, and errors point there.
  applyObjectKeys(b, ctx, j, path, *root);
  if (auto it = j.find("set"); it != j.end()) {
    if (!it->is_object()) b.error(ctx, path + "/set", "expected {\"Type.field\": value}");
    else
      for (auto& [key, value] : it->items()) {
        std::string op, type, field;
        std::string kp = path + "/set/" + key;
        if (!splitOverride(key, op, type, field)) { b.error(ctx, kp, "expected \"Type.field\" or \"Child/Path:Type.field\""); continue; }
        // Looked up at once, before buildChildren adds this placement's own children, so overrides
        // reach only what the template itself built.
        GameObject* target = op.empty() ? root : root->findPath(op);
        if (!target) { b.error(ctx, kp, "template \"" + name + "\" has no object \"" + op + "\""); continue; }
        Component* comp = nullptr;
        // Takes the first component of that type; a second one of the same type on the object
        // cannot be reached by an override.
        for (auto& c : target->components()) if (c->typeName() == type) { comp = c.get(); break; }
        if (!comp) { b.error(ctx, kp, "object \"" + target->name() + "\" has no component " + type); continue; }
        // Each override is its own one-field load, resolved in the placing file's context.
        auto* holder = new json(json::object({{field, value}}));
        // Queued behind the template's own loads, so the override is written last and wins. With
        // nested templates the outermost placement is queued last and has the final word.
        b.loads.push_back({comp, holder, ctx, kp, true});
      }
  }
  buildChildren(b, j, path, *root, ctx);
  for (auto& [k, v] : j.items())
    if (!kObjectKeys.count(k) || k == "components") b.error(ctx, path + "/" + k, "unknown key in a template placement");
  return root;
}

GameObject* buildObject(Build& b, const json& j, const std::string& path, GameObject* parent, const Context& ctx) {
  // Once the object limit is hit, this makes the loops still running in the callers finish without
  // building more or repeating the error. Callers must expect null, which means that nothing was
  // built for this entry.
  if (b.full) return nullptr;
  if (!j.is_object()) { b.error(ctx, path, "expected an object"); return nullptr; }
  return j.contains("template") ? buildPlacement(b, j, path, parent, ctx) : buildPlain(b, j, path, parent, ctx);
}

GameObject* buildPlain(Build& b, const json& j, const std::string& path, GameObject* parent, const Context& ctx) {
  if (b.objectDepth >= kMaxObjectDepth) {
    b.error(ctx, path, "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    return nullptr;
  }
  // Object 20000 is still built; the next one sets full and is refused. What was built before
  // stays in the scene.
  if (++b.objects > kMaxObjectsPerBuild) {
    b.full = true;
    b.error(ctx, path, "more than " + std::to_string(kMaxObjectsPerBuild) + " objects in one build" +
                           (b.placing.empty() ? std::string() : " (placing template \"" + b.placing.back() + "\")"));
    return nullptr;
  }
  ++b.objectDepth;
  GameObject* o = buildOwn(b, j, path, parent, ctx);
  --b.objectDepth;
  return o;
}

GameObject* buildOwn(Build& b, const json& j, const std::string& path, GameObject* parent, const Context& ctx) {
  std::string name = "Object";
  if (auto it = j.find("name"); it != j.end() && it->is_string()) name = it->get<std::string>();
  else b.error(ctx, path + "/name", "every object needs a name");
  GameObject& o = b.scene.newObject(name, parent);
  // Only top-level objects are listed, as buildScene starts whole trees from these roots.
  if (!parent) b.roots.push_back(&o);
  Context own = ctx;
  const bool templateRoot = !ctx.root && !ctx.isScene;
  // Children and components receive this copy of the context, so their paths start at this object.
  // It has to be set before they are built.
  if (templateRoot) own.root = &o;
  applyObjectKeys(b, own, j, path, o);
  for (auto& [k, v] : j.items()) {
    // Checked here but not used: the value has no effect on the object.
    if (k == "preload") {   // read by the scene loader: whether its pictures come with the scene
      if (!templateRoot) b.error(own, path + "/" + k, "\"preload\" belongs on a template's root object");
      else if (!v.is_boolean()) b.error(own, path + "/" + k, "expected true or false");
      continue;
    }
    if (!kObjectKeys.count(k) || k == "set") b.error(own, path + "/" + k, "unknown key \"" + k + "\"");
  }
  buildComponents(b, j, path, o, own);
  buildChildren(b, j, path, o, own);
  return &o;
}

void loadFields(Build& b) {
  // Per component: every load in order, then one check of unknown and required fields.
  std::map<Component*, std::set<std::string>> setFields;
  for (auto& p : b.loads) {
    auto& set = setFields[p.component];
    JsonFieldLoader loader(b, p, set);
    p.component->describe(loader);
    for (auto& [k, v] : p.fields->items()) {
      // "type" names the component in its own entry and is not a field. In an override it is not
      // skipped, since there the only key is the field being set.
      if (k == "type" && !p.isOverride) continue;
      if (!loader.used.count(k))
        b.error(p.ctx, p.isOverride ? p.path : p.path + "/" + k, "unknown field \"" + k + "\" of " + p.component->typeName());
    }
  }
  // A second loop, since all loads, overrides included, must be done before a field can be called
  // missing. Overrides are skipped so that each component is checked once, with errors placed at
  // its own entry.
  for (auto& p : b.loads) {
    if (p.isOverride) continue;
    std::vector<std::string> missing;
    RequiredCheck check(setFields[p.component], missing);
    p.component->describe(check);
    for (auto& m : missing)
      b.error(p.ctx, p.path, "missing field \"" + m + "\" that " + p.component->typeName() + " needs");
  }
  // Frees the one-field copies made by buildPlacement. Any path that builds objects must end in
  // loadFields, or these copies stay allocated.
  for (auto& p : b.loads) if (p.isOverride) delete p.fields;
  b.loads.clear();
}

void buildFile(Build& b, const json& objects, const std::string& file) {
  Context ctx{file, nullptr, true};
  if (!objects.is_array()) { b.error(ctx, "/objects", "expected a list of objects"); return; }
  for (size_t i = 0; i < objects.size(); ++i) buildObject(b, objects[i], "/objects/" + std::to_string(i), nullptr, ctx);
  loadFields(b);
}

}  // namespace

void SceneBuilder::buildScene(Scene& scene, const SceneData& data, std::vector<std::string>& errors) {
  Build b(scene, errors);
  buildFile(b, data.objects, data.file);
  // Starts the objects only now, with every field of the scene set, so that an onCreate can
  // already rely on its references to other objects.
  scene.startNewObjects(b.roots);
}

void SceneBuilder::checkScene(Scene& scratch, const SceneData& data, std::vector<std::string>& errors) {
  Build b(scratch, errors);
  buildFile(b, data.objects, data.file);
}

void SceneBuilder::checkTemplate(Scene& scratch, const TemplateData& data, std::vector<std::string>& errors) {
  Build b(scratch, errors);
  // Names the template as being built already, so that it is caught placing itself at the first
  // attempt. It also counts as the first of the 16 levels.
  b.placing.push_back(data.name);
  buildObject(b, data.root, "", nullptr, Context{data.file, nullptr});
  loadFields(b);
}

// Builds the copy and sets its fields but does not start it; that is left to the caller. It always
// returns a usable object: when the reference is empty or the root cannot be built, the caller
// gets an empty one, and the errors go to the log instead of back to the caller.
GameObject& SceneBuilder::instantiate(Scene& scene, const Template& t, GameObject* parent) {
  if (!t) {
    logError("clone of an empty template reference");
    return scene.newObject("Missing Template", parent);
  }
  std::vector<std::string> errors;
  Build b(scene, errors);
  b.placing.push_back(t.data()->name);
  GameObject* root = buildObject(b, t.data()->root, "", parent, Context{t.data()->file, nullptr});
  loadFields(b);
  for (auto& e : errors) logError(e);
  if (!root) return scene.newObject(t.name(), parent);
  return *root;
}

}  // namespace eg
