#pragma once
// Small readers for values in asset files: numbers, lists of numbers and colours. Every number is
// range-checked before it is converted: a double beyond a float's range or an integer type's is
// refused, never cast.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/math.h"

namespace eg {

// A number a float holds (finite, within the float's range); false for anything else.
inline bool jsonFloat(const nlohmann::json& j, float& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) return false;
  out = float(d);
  return true;
}

// An integer, or a float without a fraction such as 3.0; its size is not checked.
inline bool jsonIsWhole(const nlohmann::json& j) {
  if (j.is_number_integer() || j.is_number_unsigned()) return true;
  if (!j.is_number_float()) return false;
  const double d = j.get<double>();
  return std::isfinite(d) && std::trunc(d) == d;
}

// A whole number within lo..hi (bounds within +-2^53, so they are exact as doubles).
inline bool jsonWhole(const nlohmann::json& j, int64_t lo, int64_t hi, int64_t& out) {
  if (!jsonIsWhole(j)) return false;
  if (j.is_number_unsigned()) {
    const uint64_t u = j.get<uint64_t>();
    if (hi < 0 || u > uint64_t(hi) || int64_t(u) < lo) return false;
    out = int64_t(u);
    return true;
  }
  if (j.is_number_integer()) {
    const int64_t i = j.get<int64_t>();
    if (i < lo || i > hi) return false;
    out = i;
    return true;
  }
  const double d = j.get<double>();
  if (!(d >= double(lo) && d <= double(hi))) return false;
  out = int64_t(d);
  return true;
}

// Reads between minN and maxN numbers from a JSON array into out; false when it is not one.
inline bool jsonFloats(const nlohmann::json& j, size_t minN, size_t maxN, float* out) {
  if (!j.is_array() || j.size() < minN || j.size() > maxN) return false;
  float v[16];
  if (maxN > 16) return false;
  for (size_t i = 0; i < j.size(); ++i) if (!jsonFloat(j[i], v[i])) return false;
  for (size_t i = 0; i < j.size(); ++i) out[i] = v[i];
  return true;
}

// "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a] (0..1).
inline bool jsonColor(const nlohmann::json& j, Color& c) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    for (size_t i = 1; i < s.size(); ++i)
      if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    auto h = [&](size_t i) { return float(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f; };
    c = {h(1), h(3), h(5), s.size() == 9 ? h(7) : 1.0f};
    return true;
  }
  float f[4] = {1, 1, 1, 1};
  if (!jsonFloats(j, 3, 4, f)) return false;
  c = {f[0], f[1], f[2], f[3]};
  return true;
}

}  // namespace eg
