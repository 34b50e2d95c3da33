#pragma once
// Private to the input service: queued platform and scripted events, per-touch hook state.
#include <SDL.h>

#include <bitset>
#include <cstdint>
#include <vector>

#include "platform/handle.h"
#include "platform/input.h"

namespace eg {

class Collider;

struct Input::Impl {
  enum class Ev : uint8_t { Down, Move, Up, Cancel, CancelAll, KeyDown, KeyUp, ButtonDown, ButtonUp };
  struct Event {
    Ev type;
    int id = 0;      // finger id; for keys the scancode, or -1 - Key for scripted keys
    Vec2 pos;
  };
  std::vector<Event> pending, carry;

  // Parallel to touches_: what the hooks know about each touch.
  struct TouchState {
    bool beganThisFrame = false;
    bool consumed = false;              // taken by the advertising overlay
    Handle pressed;                     // empty once the object is gone
  };
  std::vector<TouchState> states;

  // Platform fingers -> small finger ids, reused once free.
  struct Finger { SDL_TouchID device; SDL_FingerID finger; int id; };
  std::vector<Finger> fingers;
  bool mouseFinger = false;
  uint32_t mouseButtons = 0;

  struct Modal { Handle window, back; };
  mutable std::vector<Modal> modals;   // oldest first

  std::bitset<SDL_NUM_SCANCODES> scancodes;   // physical keys held
  std::array<int, size_t(Key::Count)> physical{};   // held scancodes per key (aliases add up)
  std::array<bool, size_t(Key::Count)> scripted{};
};

}  // namespace eg
