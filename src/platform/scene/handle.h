#pragma once
// A reference to a scene object that knows when the object has been removed: keep one instead of
// a GameObject* across frames whenever the object can be destroyed. Checking costs one look into
// the scene's slot table. A handle belongs to its scene; it must not outlive it.
#include <cstdint>

#include "platform/scene/scene.h"

namespace eg {

class Handle {
 public:
  Handle() = default;
  Handle(GameObject* o)  // NOLINT: a handle stands where a pointer stood
      : scene_(o ? &o->scene() : nullptr), slot_(o ? o->slot() : 0), generation_(o ? o->generation() : 0) {}
  Handle(GameObject& o) : Handle(&o) {}  // NOLINT

  // The object while it exists (also while its destruction is pending), else null.
  GameObject* get() const { return scene_ ? scene_->resolve(slot_, generation_) : nullptr; }
  // The object while it exists and no destruction is pending, else null.
  GameObject* live() const {
    GameObject* o = get();
    return o && !o->isDestroying() ? o : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  GameObject* operator->() const { return get(); }
  void reset() { *this = Handle(); }
  bool operator==(const Handle& h) const {
    return scene_ == h.scene_ && slot_ == h.slot_ && generation_ == h.generation_;
  }
  bool operator==(const GameObject* o) const { return get() == o; }

 private:
  Scene* scene_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace eg
