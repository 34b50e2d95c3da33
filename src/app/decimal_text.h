#pragma once
// Numbers typed by a developer (command line, input scripts) are plain decimals: strtod alone
// would also take "0x10" as 16, "inf", "nan" and leading spaces.
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace eg {

// [-]digits[.digits][e[+-]digits], or [-].digits...; at least one digit before the exponent.
inline bool isPlainDecimal(std::string_view s) {
  size_t i = 0, digits = 0;
  auto digit = [&] { return i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); };
  if (i < s.size() && s[i] == '-') ++i;
  while (digit()) { ++i; ++digits; }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (digit()) { ++i; ++digits; }
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digit()) return false;
    while (digit()) ++i;
  }
  return i == s.size();
}

// A finite plain decimal; false for anything else or for one beyond a double's range.
inline bool parseDecimal(std::string_view s, double& out) {
  if (!isPlainDecimal(s)) return false;
  std::string t(s);
  errno = 0;
  const double v = std::strtod(t.c_str(), nullptr);
  if (errno == ERANGE && std::fabs(v) > 1) return false;   // overflow; underflow reads as 0
  if (!std::isfinite(v)) return false;
  out = v;
  return true;
}

}  // namespace eg
