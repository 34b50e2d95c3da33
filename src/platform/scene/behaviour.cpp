/*
 * Makes components by type name and passes a behaviour's named-routine calls on to the game's
 * routine scheduler, with the behaviour itself as the owner key.
 */
#include "platform/scene/behaviour.h"

#include "platform/services/loop.h"
#include "platform/scene/routine_scheduler.h"

namespace eg {

std::unique_ptr<Component> Registry::create(const std::string& name) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) return nullptr;
  auto c = it->second.make();
  // The bits worked out in add() belong to the type, so each new behaviour gets a copy here;
  // without it moments() would stay 0.
  if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->moments_ = it->second.moments;
  return c;
}

std::vector<std::string> Registry::names() const {
  std::vector<std::string> out;
  for (auto& [k, v] : entries_) out.push_back(k);
  return out;
}

void Behaviour::start(const std::string& name, Routine r) { game().routines().start(*this, name, std::move(r)); }
void Behaviour::stop(const std::string& name) { game().routines().stop(*this, &name); }
void Behaviour::stopAll() { game().routines().stop(*this, nullptr); }
bool Behaviour::isRunning(const std::string& name) const { return game().routines().isRunning(*this, name); }

}  // namespace eg
