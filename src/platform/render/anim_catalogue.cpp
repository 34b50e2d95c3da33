// Animation sets: assets/anims/NAME.json (format in anim.h).
#include <set>

#include "platform/assets/catalogues.h"
#include "platform/assets/json_values.h"

namespace eg {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A name outside these two sets is reported, but reading goes on, so a misspelt property costs an
// error message and not its clip or key.
const std::set<std::string> kClipKeys = {"frames", "frameRate", "length", "loop", "parts"};
const std::set<std::string> kKeyKeys = {"t", "position", "angle", "scale"};

// Borrows everything it refers to, so it must not outlive the parseAnimSet call that makes it.
// Problems go to the caller's list and reading carries on, so one pass reports as many as it can.
struct AnimReader {
  const std::string& label;
  Assets& assets;
  std::vector<std::string>& errors;

  void error(const std::string& path, const std::string& msg) { errors.push_back(label + ": " + path + ": " + msg); }

  // False means the key has no usable time and must be dropped; has is then left unset and must
  // not be read. A malformed position, angle or scale still gives true, with its flag false and
  // the default kept in key.
  bool readKey(const json& k, const std::string& path, AnimKey& key, bool has[3]) {
    if (!k.is_object()) { error(path, "expected {\"t\": seconds, ...}"); return false; }
    for (auto& [name, v] : k.items())
      if (!kKeyKeys.count(name)) error(path + "/" + name, "unknown key property (t, position, angle, scale)");
    auto t = k.find("t");
    if (t == k.end() || !jsonFloat(*t, key.time) || key.time < 0) {
      error(path + "/t", "expected a time in seconds, 0 or more");
      return false;
    }
    has[0] = has[1] = has[2] = false;
    if (auto p = k.find("position"); p != k.end()) {
      float f[2];
      if (jsonFloats(*p, 2, 2, f)) { key.position = {f[0], f[1]}; has[0] = true; }
      else error(path + "/position", "expected [x, y]");
    }
    if (auto a = k.find("angle"); a != k.end()) {
      if (jsonFloat(*a, key.angle)) has[1] = true;
      else error(path + "/angle", "expected degrees");
    }
    if (auto s = k.find("scale"); s != k.end()) {
      float f[2];
      // One number scales both axes: 1.5 becomes {1.5, 1.5}.
      if (jsonFloat(*s, f[0])) { key.scale = {f[0], f[0]}; has[2] = true; }
      else if (jsonFloats(*s, 2, 2, f)) { key.scale = {f[0], f[1]}; has[2] = true; }
      else error(path + "/scale", "expected a number or [x, y]");
    }
    return true;
  }

  // Unreadable keys are dropped, while keys that break the rules on properties or order are
  // reported and still kept.
  void readTrack(const std::string& part, const json& keys, const std::string& path, AnimClip& clip) {
    if (part.empty()) { error(path, "expected a path below the animated object"); return; }
    if (!keys.is_array() || keys.empty()) { error(path, "expected a list of keys"); return; }
    AnimTrack track;
    track.part = part;
    for (size_t i = 0; i < keys.size(); ++i) {
      const std::string kp = path + "/" + std::to_string(i);
      AnimKey key;
      bool has[3];
      if (!readKey(keys[i], kp, key, has)) continue;
      if (track.keys.empty()) {
        // The first readable key, not necessarily index 0, settles which properties the track
        // drives; later keys are checked against it.
        track.hasPosition = has[0]; track.hasAngle = has[1]; track.hasScale = has[2];
        if (!has[0] && !has[1] && !has[2]) error(kp, "a key needs position, angle or scale");
      } else {
        if (has[0] != track.hasPosition || has[1] != track.hasAngle || has[2] != track.hasScale)
          error(kp, "every key of a part must name the same properties as its first key");
        // Equal times are allowed and make a jump: with keys at 0, 0.3, 0.3 and 0.6, sampleTrack
        // gives the first of the pair at 0.3 and blends from the second just after it.
        if (key.time < track.keys.back().time) error(kp + "/t", "key times must not decrease");
      }
      track.keys.push_back(key);
    }
    // A track without keys is not stored, because readClip takes keys.back() of every track.
    if (!track.keys.empty()) clip.tracks.push_back(std::move(track));
  }

  // Fills the clip in place: a missing or rejected value leaves the default from AnimClip.
  void readClip(const json& c, const std::string& path, AnimClip& clip) {
    if (!c.is_object()) { error(path, "expected a clip object"); return; }
    for (auto& [k, v] : c.items())
      if (!kClipKeys.count(k)) error(path + "/" + k, "unknown clip key");
    if (auto f = c.find("frames"); f != c.end()) {
      if (!f->is_array()) error(path + "/frames", "expected a list of sprite names");
      else
        for (size_t i = 0; i < f->size(); ++i) {
          const json& n = (*f)[i];
          // The clip keeps only a pointer, so the sprite must outlive the set. A name that is not
          // found is skipped and later frames move up one place.
          const Sprite* s = n.is_string() ? assets.sprite(n.get<std::string>()) : nullptr;
          if (!n.is_string()) error(path + "/frames/" + std::to_string(i), "expected a sprite name");
          else if (!s) error(path + "/frames/" + std::to_string(i), "unknown sprite \"" + n.get<std::string>() + "\"");
          else clip.frames.push_back(s);
        }
    }
    // Has to be read before the default length below, which divides by it.
    if (auto r = c.find("frameRate"); r != c.end()) {
      float v = 0;
      if (jsonFloat(*r, v) && v > 0) clip.frameRate = v;
      else error(path + "/frameRate", "expected a positive number of frames per second");
    }
    if (auto l = c.find("loop"); l != c.end()) {
      if (l->is_boolean()) clip.loop = l->get<bool>();
      else error(path + "/loop", "expected true or false");
    }
    if (auto p = c.find("parts"); p != c.end()) {
      if (!p->is_object()) error(path + "/parts", "expected {\"Child/Path\": [keys]}");
      else
        for (auto& [part, keys] : p->items()) readTrack(part, keys, path + "/parts/" + part, clip);
    }
    float lastKey = 0;
    for (auto& t : clip.tracks) lastKey = std::max(lastKey, t.keys.back().time);
    // Without a key later than 0 the frames decide: 3 frames at 8 per second give 0.375 seconds. A
    // single frame or none gives 1, so the length stays positive for the looping in Animator.
    clip.length = lastKey > 0 ? lastKey : (clip.frames.size() > 1 ? float(clip.frames.size()) / clip.frameRate : 1.0f);
    // An explicit length wins over the derived one. With 0.6 and a last key at 0.5, the final pose
    // is held for 0.1 seconds before the loop restarts.
    if (auto l = c.find("length"); l != c.end()) {
      float v = 0;
      if (jsonFloat(*l, v) && v > 0) clip.length = v;
      else error(path + "/length", "expected a positive number of seconds");
    }
  }
};

// std::stoi stops at the first character it cannot use, so "1a" uses 1 of 2 characters and is
// refused. It throws on text without a number or beyond int, hence the catch. A sign is accepted:
// "-1" is state -1.
bool parseState(const std::string& s, int& out) {
  if (s.empty()) return false;
  size_t used = 0;
  try { out = std::stoi(s, &used); } catch (...) { return false; }
  return used == s.size();
}

}  // namespace

// A returned set may still have had errors, so callers must look at the list as well as at the
// pointer.
std::unique_ptr<AnimSet> parseAnimSet(const json& doc, const std::string& name, const std::string& label,
                                      Assets& assets, std::vector<std::string>& errors) {
  AnimReader r{label, assets, errors};
  auto clips = doc.is_object() ? doc.find("clips") : doc.end();
  if (!doc.is_object() || clips == doc.end() || !clips->is_object()) {
    r.error("/clips", "expected {\"clips\": {\"0\": {...}}}");
    return nullptr;
  }
  for (auto& [k, v] : doc.items())
    if (k != "clips") r.error("/" + k, "unknown key (only \"clips\")");
  auto set = std::make_unique<AnimSet>();
  set->name = name;
  for (auto& [state, clip] : clips->items()) {
    int value = 0;
    if (!parseState(state, value)) { r.error("/clips/" + state, "a clip key is a whole \"State\" value"); continue; }
    // The map entry is made before reading, so a clip that is not an object still exists for its
    // state, with no frames or tracks.
    r.readClip(clip, "/clips/" + state, set->clips[value]);
  }
  return set;
}

// Angles blend as plain numbers, not the short way round: halfway from 350 to 10 is 180.
AnimKey sampleTrack(const AnimTrack& track, float t) {
  const auto& k = track.keys;
  if (k.empty()) return {};
  if (t <= k.front().time) return k.front();
  for (size_t i = 1; i < k.size(); ++i) {
    // Stops at the first key at or after t, so t lies between that key and the one before it.
    if (t > k[i].time) continue;
    const AnimKey& a = k[i - 1];
    const AnimKey& b = k[i];
    float span = b.time - a.time;
    // From -25 at 0 to 25 at 0.3, t = 0.15 gives f = 0.5 and angle 0. Keys with almost no time
    // between them take the later pose instead of dividing by nearly zero.
    float f = span > 1e-6f ? (t - a.time) / span : 1.0f;
    AnimKey out;
    out.time = t;
    out.position = lerp(a.position, b.position, f);
    out.angle = lerp(a.angle, b.angle, f);
    out.scale = lerp(a.scale, b.scale, f);
    return out;
  }
  return k.back();
}

// The lock covers both the check and the filling, so only one caller loads.
void loadAnimCatalogue(Assets& assets) {
  std::lock_guard lock(assets.mutex());
  auto& cat = assets.catalogues();
  if (cat.animsLoaded) return;
  // Set before looking at the disk, so a missing folder or a broken file is not tried again on the
  // next call.
  cat.animsLoaded = true;
  const fs::path dir = assets.root() / "anims";
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return;
  std::vector<fs::path> files;
  for (auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // Directory order is unspecified; sorting keeps the order of loading and of error messages
  // stable.
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    const std::string label = "anims/" + f.filename().string();
    std::string err;
    json doc = Assets::readJson(f, err);
    // An unreadable file is noted and the others still load.
    if (doc.is_null()) { cat.animErrors.push_back(label + ": /: " + err); continue; }
    const std::string name = f.stem().string();
    if (auto set = parseAnimSet(doc, name, label, assets, cat.animErrors)) cat.anims[name] = std::move(set);
  }
}

}  // namespace eg
