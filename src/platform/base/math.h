/*
 * Supplies plain vectors, a colour and angle helpers that are passed by value and keep no shared
 * state. Angles are in degrees at every interface; the trigonometric helpers convert to radians
 * only around the standard calls. The colour and vector blends go through the scalar lerp, so its
 * clamping holds for them too.
 */
#pragma once
// Small value types shared by every engine service.
#include <algorithm>
#include <cmath>

namespace eg {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Compares components exactly, with no tolerance for rounding.
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  float dot(Vec2 o) const { return x * o.x + y * o.y; }
  // A vector of nearly no length gives the zero vector instead of a division by zero, so the
  // result is not always of length 1.
  Vec2 normalized() const { float l = length(); return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{}; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 converts by itself where a Vec3 is expected, with z 0.
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
};

// t is clamped, so this never extrapolates: lerp(0, 10, 1.5) is 10.
inline float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
inline Color lerp(Color a, Color b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }
// Rotates v counter-clockwise by deg degrees.
inline Vec2 rotated(Vec2 v, float deg) {
  float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
// Angle in degrees of a direction, counter-clockwise from +x.
inline float angleOf(Vec2 v) { return std::atan2(v.y, v.x) * kRadToDeg; }
// Shortest signed difference b - a in degrees, in (-180, 180].
inline float deltaAngle(float a, float b) {
  // fmod leaves d within one turn either way, so one correction is enough: from 350 to 10 it is
  // -340, which becomes 20.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}
// An angle in degrees brought into [0, 360].
inline float angle360(float deg) {
  const float a = std::fmod(deg, 360.0f);
  // -30 becomes 330. A tiny negative angle can round up to exactly 360, which is why that end is
  // included.
  return a < 0 ? a + 360.0f : a;
}
// An arc of angles in [0, 360] that runs through 0: above `from`, round past 360, to below `to`.
struct ArcThroughZero {
  float from, to;
  // Either test is enough because the arc wraps: from 330 to 30 holds 350 and 10 but not 180, nor
  // the two ends.
  constexpr bool holds(float a) const { return a > from || a < to; }
};

}  // namespace eg
