/*
 * Keeps one list of the live Shared fields: the base constructor adds a field, the destructor
 * takes it out, and reset and dump walk the list.
 */
#include "platform/scene/shared_state.h"

#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

namespace eg {
namespace {
// Built during the first registration, so static fields may be initialised in whatever order their
// source files come.
std::vector<SharedBase*>& registry() {
  static std::vector<SharedBase*> r;
  return r;
}
}  // namespace

SharedBase::SharedBase(const char* name) : name_(name) { registry().push_back(this); }
SharedBase::~SharedBase() {
  auto& r = registry();
  std::erase(r, this);
}

template <class T>
void Shared<T>::toJson(nlohmann::json& out) const {
  if constexpr (std::is_same_v<T, int8_t> || std::is_same_v<T, uint8_t>) out = static_cast<int>(value_);
  else out = value_;
}

void resetSharedState() {
  for (auto* s : registry()) s->reset();
}

nlohmann::json dumpSharedState() {
  nlohmann::json j = nlohmann::json::object();
  // Fields of the same name share one key, and the later one's value stays.
  for (auto* s : registry()) s->toJson(j[s->name()]);
  return j;
}

template class Shared<bool>;
template class Shared<int>;
template class Shared<int8_t>;
template class Shared<uint8_t>;
template class Shared<float>;
template class Shared<std::string>;

}  // namespace eg
