/*
 * Walks SVG text tag by tag and copies it through, changing only the coordinates of opening
 * gradient tags. The outer loop finds the tags, and fixTag rewrites the attributes of one. When a
 * closing bracket or quote is missing, the rest is copied as it stands.
 */
#include "platform/render/svg_text.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace eg {

namespace {

bool isGradientTag(std::string_view s, size_t at) {
  return s.compare(at, 15, "<linearGradient") == 0 || s.compare(at, 15, "<radialGradient") == 0;
}

bool isCoordinate(std::string_view name) {
  return name == "x1" || name == "y1" || name == "x2" || name == "y2" || name == "cx" || name == "cy" ||
         name == "r" || name == "fx" || name == "fy";
}

std::string fixTag(std::string_view tag) {
  // User-space coordinates are positions in the drawing, not fractions of the shape, so they must
  // not be scaled by 100.
  if (tag.find("userSpaceOnUse") != std::string_view::npos) return std::string(tag);
  std::string out;
  out.reserve(tag.size() + 16);
  size_t i = 0;
  while (i < tag.size()) {
    size_t eq = tag.find("=\"", i);
    if (eq == std::string_view::npos) break;
    size_t nameStart = eq;
    while (nameStart > 0 && (std::isalnum(static_cast<unsigned char>(tag[nameStart - 1])) != 0)) --nameStart;
    size_t valueStart = eq + 2, valueEnd = tag.find('"', valueStart);
    if (valueEnd == std::string_view::npos) break;
    std::string_view name = tag.substr(nameStart, eq - nameStart);
    std::string_view value = tag.substr(valueStart, valueEnd - valueStart);
    // Copies up to and including the opening quote. The closing quote is left for the next round,
    // or for the final append.
    out.append(tag.substr(i, valueStart - i));
    char* end = nullptr;
    std::string v(value);
    double d = std::strtod(v.c_str(), &end);
    // The whole value must be a number: "0.5" becomes "50%", while "50%" stops strtod at the
    // percent sign and stays as it is.
    if (isCoordinate(name) && !v.empty() && end && *end == '\0') {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%g%%", d * 100);
      out.append(buf);
    } else {
      out.append(value);
    }
    i = valueEnd;
  }
  out.append(tag.substr(i));
  return out;
}

}  // namespace

std::string withGradientPercentages(std::string svg) {
  std::string out;
  out.reserve(svg.size() + 64);
  size_t i = 0;
  while (i < svg.size()) {
    size_t lt = svg.find('<', i);
    if (lt == std::string::npos) break;
    out.append(svg, i, lt - i);
    size_t gt = svg.find('>', lt);
    // Stepping back to the unclosed '<' lets the append below copy it with the rest.
    if (gt == std::string::npos) { i = lt; break; }
    std::string_view tag(svg.data() + lt, gt - lt + 1);
    if (isGradientTag(svg, lt)) out += fixTag(tag);
    else out.append(tag);
    i = gt + 1;
  }
  out.append(svg, i, std::string::npos);
  return out;
}

}  // namespace eg
