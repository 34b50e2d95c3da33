// Placeholder until the input service lands.
#include "platform/input.h"

namespace eg {
Input::Input(Game& g) : game_(g), impl_(nullptr) {}
Input::~Input() = default;
// One held key is enough; touches_ matters only when none is held.
bool Input::anyKey() const { for (bool h : held_) if (h) return true; return !touches_.empty(); }
void Input::fingerDown(int, Vec2) {}
void Input::fingerMove(int, Vec2) {}
void Input::fingerUp(int, Vec2) {}
// The key's numeric value is the index into held_, unchecked, so k must lie within its size.
void Input::setKey(Key k, bool down) { held_[size_t(k)] = down; }
void Input::handleEvent(const SDL_Event&) {}
void Input::beginFrame() {}
void Input::dispatchPointerHooks(Scene&) {}
void Input::sceneChanged() {}
}  // namespace eg
