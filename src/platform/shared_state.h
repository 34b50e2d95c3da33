#pragma once
// Class-wide fields that outlive scenes. Declare each one once with its initial value:
//   struct Character : Behaviour { static inline Shared<int> lives{"Character.lives", 100}; };
// resetSharedState() restores every such field; dumpSharedState() lists them by "Class.field".
#include <cstdint>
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

template <class T>
class Shared final : public SharedBase {
 public:
  Shared(const char* name, T initial) : SharedBase(name), initial_(initial), value_(initial) {}
  void reset() override { value_ = initial_; }
  void toJson(nlohmann::json& out) const override;

  operator const T&() const { return value_; }
  const T& get() const { return value_; }
  Shared& operator=(const T& v) { value_ = v; return *this; }
  template <class U> requires std::is_arithmetic_v<T> && std::is_arithmetic_v<U>
  Shared& operator+=(U d) { value_ = static_cast<T>(value_ + d); return *this; }
  template <class U> requires std::is_arithmetic_v<T> && std::is_arithmetic_v<U>
  Shared& operator-=(U d) { value_ = static_cast<T>(value_ - d); return *this; }
  // Templates, so an explicit instantiation for a text field never compiles their bodies.
  template <class S = T> requires std::is_arithmetic_v<S>
  Shared& operator++() { value_ = static_cast<T>(value_ + 1); return *this; }
  template <class S = T> requires std::is_arithmetic_v<S>
  Shared& operator--() { value_ = static_cast<T>(value_ - 1); return *this; }

 private:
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
