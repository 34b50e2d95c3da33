#pragma once
// Class-wide fields that outlive scenes. Declare each one once with its initial value:
//   struct Character : Behaviour { static inline Shared<int> lives{"Character.lives", 100}; };
// resetSharedState() restores every such field; dumpSharedState() lists them by "Class.field".
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

namespace eg {

class SharedBase {
 public:
  explicit SharedBase(const char* name);
  virtual ~SharedBase();
  SharedBase(const SharedBase&) = delete;
  SharedBase& operator=(const SharedBase&) = delete;
  const char* name() const { return name_; }
  virtual void reset() = 0;
  virtual void toJson(nlohmann::json& out) const = 0;

 private:
  const char* name_;
};

// Whole-number fields other than flags.
template <class T>
inline constexpr bool kCounter = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <class T>
class Shared final : public SharedBase {
 public:
  Shared(const char* name, T initial) : SharedBase(name), initial_(initial), value_(initial) {}
  void reset() override { value_ = initial_; }
  void toJson(nlohmann::json& out) const override;

  operator const T&() const { return value_; }
  const T& get() const { return value_; }
  Shared& operator=(const T& v) { value_ = v; return *this; }
  // Whole numbers saturate at the type's limits instead of wrapping: a counter taken below its
  // bottom stays there (a signed 8-bit force at -128 never comes back as +127).
  template <class U> requires kCounter<T> && std::is_integral_v<U> && (!std::is_same_v<U, bool>) && (!std::is_same_v<U, T>)
  Shared& operator=(U v) { value_ = saturate(static_cast<long long>(v)); return *this; }
  template <class U> requires std::is_arithmetic_v<T> && std::is_arithmetic_v<U>
  Shared& operator+=(U d) { value_ = combine(value_, d, 1); return *this; }
  template <class U> requires std::is_arithmetic_v<T> && std::is_arithmetic_v<U>
  Shared& operator-=(U d) { value_ = combine(value_, d, -1); return *this; }
  // Member templates, not constrained members: the explicit instantiation of Shared<std::string>
  // must not instantiate them (clang 14 does for constrained members that are not templates).
  template <class V = T> requires std::is_arithmetic_v<V>
  Shared& operator++() { value_ = combine(value_, 1, 1); return *this; }
  template <class V = T> requires std::is_arithmetic_v<V>
  Shared& operator--() { value_ = combine(value_, 1, -1); return *this; }

 private:
  template <class V = T> requires kCounter<V>
  static T saturate(long long v) {
    if (v < static_cast<long long>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (v > static_cast<long long>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(v);
  }
  template <class U> requires std::is_arithmetic_v<T>
  static T combine(T a, U d, int sign) {
    if constexpr (kCounter<T> && std::is_integral_v<U>) return saturate(static_cast<long long>(a) + sign * static_cast<long long>(d));
    else return static_cast<T>(sign > 0 ? a + d : a - d);
  }

  T initial_;
  T value_;
};

void resetSharedState();
// Every registered field, by name; numbers for numeric fields, strings for strings.
nlohmann::json dumpSharedState();

extern template class Shared<bool>;
extern template class Shared<int>;
extern template class Shared<int8_t>;
extern template class Shared<uint8_t>;
extern template class Shared<float>;
extern template class Shared<std::string>;

}  // namespace eg
