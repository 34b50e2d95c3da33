#pragma once
// Private to the input service: queued platform and scripted events, per-touch hook state.
#include <SDL.h>

#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/scene/handle.h"
#include "platform/input/input.h"

namespace eg {

class Collider;

void openPads(Game& game, Input::Impl& m);
void defaultBindings(Input::Impl& m);
void closePads(Input::Impl& m);

struct Input::Impl {
  using Ev = InputEvent::Type;
  using Event = InputEvent;
  std::vector<Event> pending, carry;
  size_t carried = 0;     // events at the front of pending left over from the last frame
  bool live = true;       // false while a replay feeds the events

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

  struct Modal { Handle window, back, confirm; };
  mutable std::vector<Modal> modals;   // oldest first

  std::bitset<SDL_NUM_SCANCODES> scancodes;   // physical keys held
  std::bitset<SDL_NUM_SCANCODES> swallowed;   // held keys taken by a capture: they act as nothing
  std::array<Key, SDL_NUM_SCANCODES> keyOf{};   // bindings (Key::Count: none)
  std::array<Key, size_t(PadButton::Count)> padKeyOf{};
  std::array<bool, size_t(PadButton::Count)> padSwallowed{};
  bool capture = false;
  std::optional<Input::Captured> captured;
  std::array<int, size_t(Key::Count)> physical{};   // held scancodes per key (aliases add up)
  std::array<bool, size_t(Key::Count)> scripted{};
  std::array<int, size_t(Key::Count)> padKeys{};          // pad buttons holding each key
  std::array<bool, size_t(PadButton::Count)> padDevice{};  // what the pads themselves hold now

  struct Pads;                    // the open controllers (input_pads.cpp)
  Pads* pads = nullptr;
};

}  // namespace eg
