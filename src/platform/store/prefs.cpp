#include "platform/store/prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/assets/file_read.h"
#include "platform/base/log.h"
#include "platform/store/store_io.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eg {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr const char* kFileName = "prefs.json";
// The game stores a few dozen short values; a store this large was not written by it.
constexpr std::size_t kMaxStoreBytes = 1u << 20;
// Doubles below this round to a finite float: the largest float plus half its step. The shortest
// decimal form of the largest float itself lies a little above that float.
constexpr double kFloatLimit = 0x1.ffffffp127;
static_assert(kFloatLimit > std::numeric_limits<float>::max());

fs::path withSuffix(const fs::path& file, const char* suffix) {
  fs::path p = file;
  p += suffix;
  return p;
}

std::string errnoText() { return std::strerror(errno); }

// Goes through the float's shortest decimal form, so 0.1f is written as 0.1 and not as the
// digits of the widened double; a JSON float always reloads as the same float.
double floatForJson(float v) {
  char buf[64];
#ifdef __EMSCRIPTEN__
  // The web toolchain's library has no float to_chars: the fewest digits that read back the same.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, double(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
#else
  auto r = std::to_chars(buf, buf + sizeof buf - 1, v);
  *r.ptr = '\0';
#endif
  return std::strtod(buf, nullptr);
}

// A file is taken whole or not at all: one unsupported value makes it corrupt.
struct Loaded {
  std::map<std::string, Prefs::Value> values;
  std::string problem;  // empty when the file is good
};

Loaded parseStore(const std::string& text, const std::string& name) {
  Loaded out;
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    out.problem = name + " is not valid JSON (truncated or corrupt)";
    return out;
  }
  if (!doc.is_object()) {
    out.problem = name + " does not hold a JSON object";
    return out;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const json& v = it.value();
    if (v.is_number_unsigned()) {
      auto u = v.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(INT_MAX)) {
        out.problem = name + ": value of \"" + it.key() + "\" is out of the int range";
        break;
      }
      out.values.emplace(it.key(), static_cast<int>(u));
    } else if (v.is_number_integer()) {
      auto i = v.get<std::int64_t>();
      if (i < INT_MIN || i > INT_MAX) {
        out.problem = name + ": value of \"" + it.key() + "\" is out of the int range";
        break;
      }
      out.values.emplace(it.key(), static_cast<int>(i));
    } else if (v.is_number_float()) {
      double d = v.get<double>();
      if (!std::isfinite(d) || std::fabs(d) >= kFloatLimit) {
        out.problem = name + ": value of \"" + it.key() + "\" is out of the float range";
        break;
      }
      out.values.emplace(it.key(), static_cast<float>(d));
    } else if (v.is_string()) {
      out.values.emplace(it.key(), v.get<std::string>());
    } else {
      out.problem = name + ": value of \"" + it.key() + "\" is not an int, float or string";
      break;
    }
  }
  if (!out.problem.empty()) out.values.clear();
  return out;
}

// nullopt when the file does not exist; a read error, or anything but a regular file of a sane
// size (a FIFO, a link to a device, a huge file), counts as a corrupt file.
std::optional<Loaded> loadFile(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file, ec))) return std::nullopt;
  std::string text, error;
  if (!readRegularFile(file, text, error, kMaxStoreBytes)) {
    Loaded bad;
    bad.problem = file.string() + " cannot be read (" + error + ")";
    return bad;
  }
  return parseStore(text, file.string());
}

bool validUtf8(const std::string& s) {
  try {
    (void)json(s).dump();
    return true;
  } catch (const json::exception&) {
    return false;
  }
}

bool writeAll(int fd, const std::string& data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    ssize_t n = storeIo().write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Writes and flushes the file to disk; on failure names the step in *what.
bool writeDurably(const fs::path& file, const std::string& data, std::string* what) {
  int fd = storeIo().open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    *what = "cannot create " + file.string() + ": " + errnoText();
    return false;
  }
  bool ok = writeAll(fd, data);
  if (!ok) *what = "cannot write " + file.string() + ": " + errnoText();
  if (ok && storeIo().fsync(fd) != 0) {
    ok = false;
    *what = "cannot flush " + file.string() + ": " + errnoText();
  }
  if (storeIo().close(fd) != 0 && ok) {
    ok = false;
    *what = "cannot close " + file.string() + ": " + errnoText();
  }
  return ok;
}

bool syncFolder(const fs::path& dir, std::string* what) {
  int fd = storeIo().open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) {
    *what = "cannot open folder " + dir.string() + ": " + errnoText();
    return false;
  }
  bool ok = storeIo().fsync(fd) == 0;
  if (!ok) *what = "cannot flush folder " + dir.string() + ": " + errnoText();
  if (storeIo().close(fd) != 0 && ok) {
    ok = false;
    *what = "cannot close folder " + dir.string() + ": " + errnoText();
  }
  return ok;
}

// The current file becomes the last good copy. A hard link keeps the main file in place the whole
// time, so a crash here never leaves the store without it; a rename is the fallback for file
// systems without links (a crash then loads the copy on the next start).
bool keepGoodCopy(const fs::path& file, const fs::path& bak, std::string* what) {
  if (::access(file.c_str(), F_OK) != 0) return true;  // nothing to keep; the old copy stays
  if (storeIo().unlink(bak.c_str()) != 0 && errno != ENOENT) {
    *what = "cannot replace " + bak.string() + ": " + errnoText();
    return false;
  }
  if (storeIo().link(file.c_str(), bak.c_str()) == 0) return true;
  // Only a file system without hard links is expected here; anything else is worth a line.
  if (errno != EPERM && errno != EOPNOTSUPP && errno != EXDEV && errno != EMLINK)
    logError("prefs: cannot link " + bak.string() + " (" + errnoText() + "); renaming instead");
  if (storeIo().rename(file.c_str(), bak.c_str()) == 0) return true;
  *what = "cannot keep " + bak.string() + ": " + errnoText();
  return false;
}

}  // namespace

Prefs::Prefs() = default;

bool Prefs::isStoreFile(const fs::path& dir, const fs::path& file) {
  if (!file.filename().string().starts_with(kFileName)) return false;
  std::error_code ec;
  const fs::path where = fs::weakly_canonical(fs::absolute(file, ec).parent_path(), ec);
  if (ec) return false;
  const fs::path home = fs::weakly_canonical(fs::absolute(dir, ec), ec);
  return !ec && where == home;
}

Prefs::Prefs(fs::path dir) : dir_(std::move(dir)), persistent_(true) {
  file_ = dir_ / kFileName;
  const fs::path bak = withSuffix(file_, ".bak");
  const fs::path bad = withSuffix(file_, ".bad");

  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec) {
    logError("prefs: cannot create folder " + dir_.string() + ": " + ec.message() +
             "; preferences will not be saved");
    return;
  }
  // A temporary file is an unfinished write: the main file still holds the last complete one.
  fs::remove(withSuffix(file_, ".tmp"), ec);

  std::optional<Loaded> main = loadFile(file_);
  if (main && main->problem.empty()) {
    values_ = std::move(main->values);
    mainGood_ = true;
    return;
  }

  std::string line;
  if (main) {
    fs::rename(file_, bad, ec);
    line = main->problem + (ec ? "; could not move it aside (" + ec.message() + ")"
                               : "; moved aside to " + bad.filename().string());
  } else {
    line = file_.filename().string() + " is missing";
  }

  std::optional<Loaded> copy = loadFile(bak);
  if (copy && copy->problem.empty()) {
    values_ = std::move(copy->values);
    logError("prefs: " + line + "; loaded the last good copy " + bak.filename().string());
  } else if (copy) {
    logError("prefs: " + line + "; " + copy->problem + "; starting with empty preferences");
  } else if (main) {
    logError("prefs: " + line + "; no good copy, starting with empty preferences");
  } else {
    logInfo("prefs: no preferences yet in " + dir_.string() + ", starting empty");
  }
}

int Prefs::getInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return fallback;
}

float Prefs::getFloat(const std::string& key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
  return fallback;
}

std::string Prefs::getString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return fallback;
}

bool Prefs::hasKey(const std::string& key) const { return values_.count(key) != 0; }

bool Prefs::setInt(const std::string& key, int v) {
  if (!acceptable(key, nullptr)) return false;
  values_[key] = v;
  return save();
}

bool Prefs::setFloat(const std::string& key, float v) {
  if (!acceptable(key, nullptr)) return false;
  if (!std::isfinite(v)) {
    logError("prefs: refused \"" + key + "\": a float must be finite to be stored");
    return false;
  }
  values_[key] = v;
  return save();
}

bool Prefs::setString(const std::string& key, const std::string& v) {
  if (!acceptable(key, &v)) return false;
  values_[key] = v;
  return save();
}

bool Prefs::deleteKey(const std::string& key) {
  if (values_.erase(key) == 0) return true;  // the file already lacks it
  return save();
}

bool Prefs::acceptable(const std::string& key, const std::string* text) {
  if (!validUtf8(key)) {
    logError("prefs: refused a key that is not valid UTF-8");
    return false;
  }
  if (text && !validUtf8(*text)) {
    logError("prefs: refused \"" + key + "\": the text is not valid UTF-8");
    return false;
  }
  return true;
}

nlohmann::json Prefs::toJson() const {
  json out = json::object();
  for (const auto& [key, value] : values_) {
    if (auto* i = std::get_if<int>(&value)) {
      out[key] = *i;
    } else if (auto* f = std::get_if<float>(&value)) {
      out[key] = floatForJson(*f);
    } else {
      out[key] = std::get<std::string>(value);
    }
  }
  return out;
}

bool Prefs::save() {
  if (!persistent_) return true;
  const fs::path tmp = withSuffix(file_, ".tmp");
  const std::string text = toJson().dump(2) + "\n";
  std::string what;
  // A main file that failed to load (and could not be moved aside) never replaces the good copy.
  bool ok = writeDurably(tmp, text, &what) &&
            (!mainGood_ || keepGoodCopy(file_, withSuffix(file_, ".bak"), &what));
  if (ok && storeIo().rename(tmp.c_str(), file_.c_str()) != 0) {
    ok = false;
    what = "cannot rename " + tmp.string() + " to " + file_.string() + ": " + errnoText();
  }
  if (!ok) {
    storeIo().unlink(tmp.c_str());
    logError("prefs: " + what + "; the change is kept in memory only");
    return false;
  }
  mainGood_ = true;
#ifdef __EMSCRIPTEN__
  // A browser keeps the folder in memory: the page copies it to IndexedDB after each save.
  EM_ASM({ if (Module.egPersist) Module.egPersist(); });
#endif
  // The new file is in place; only its name may not yet be on disk.
  if (!syncFolder(dir_, &what)) {
    logError("prefs: " + what);
    return false;
  }
  return true;
}

bool Prefs::exportTo(const fs::path& file, std::string& problem) const {
  const fs::path tmp = withSuffix(file, ".tmp");
  if (!writeDurably(tmp, toJson().dump(2) + "\n", &problem)) {
    storeIo().unlink(tmp.c_str());
    return false;
  }
  if (storeIo().rename(tmp.c_str(), file.c_str()) != 0) {
    problem = "cannot rename " + tmp.string() + " to " + file.string() + ": " + errnoText();
    storeIo().unlink(tmp.c_str());
    return false;
  }
  return true;
}

bool Prefs::readExport(const fs::path& file, std::map<std::string, Value>& out, std::string& problem) {
  std::optional<Loaded> got = loadFile(file);
  if (!got) {
    problem = file.string() + " does not exist";
    return false;
  }
  if (!got->problem.empty()) {
    problem = got->problem;
    return false;
  }
  out = std::move(got->values);
  return true;
}

bool Prefs::replaceAll(std::map<std::string, Value> values) {
  for (auto& [key, value] : values) {
    auto* text = std::get_if<std::string>(&value);
    if (!acceptable(key, text)) return false;
  }
  values_ = std::move(values);
  return save();
}

}  // namespace eg
