#pragma once
// Small readers for values in asset files: lists of numbers and colours.
#include <cctype>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/math.h"

namespace eg {

// Reads between minN and maxN numbers from a JSON array into out; false when it is not one.
inline bool jsonFloats(const nlohmann::json& j, size_t minN, size_t maxN, float* out) {
  if (!j.is_array() || j.size() < minN || j.size() > maxN) return false;
  for (auto& e : j) if (!e.is_number()) return false;
  for (size_t i = 0; i < j.size(); ++i) out[i] = j[i].get<float>();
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
