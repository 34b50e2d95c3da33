#pragma once
// Touches with phases, keys held, the any-key test, and press/release/tap/drag hooks on
// colliders under the pointer. The desktop mouse is one finger; scripts drive the same path.
//
// Touches keep the order in which they began. A began touch is stationary or moved in later
// frames; an ended or cancelled one is reported for exactly one frame, then dropped. Platform
// fingers get small ids (the lowest free one); the left mouse button is finger 1000. Losing
// focus cancels every touch. Keys: keypad 0 and 1 also answer to J and K, Escape to the Android
// back button, A D W S to the arrow keys, Enter to the keypad's Enter. Hooks: see pointer_hooks.cpp (press on began, drag while moving, tap then release).
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/math.h"

union SDL_Event;

namespace eg {

class Game;
class Scene;
class GameObject;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;        // screen pixels, origin top-left
  TouchPhase phase = TouchPhase::Began;
};

enum class Key { A, D, W, S, Space, Keypad0, Keypad1, O, Escape, F11, Enter, Count };

// Gamepad buttons as the game uses them (SDL's game-controller layout: A is the bottom face button,
// Cross on a PlayStation pad). The d-pad and the left stick both give the four directions.
enum class PadButton { A, B, X, Y, Start, Left, Right, Up, Down, Count };

// One raw input event as the frame loop applies it: what a run's input log keeps, frame by frame.
struct InputEvent {
  enum class Type : uint8_t { Down, Move, Up, Cancel, CancelAll, KeyDown, KeyUp, ButtonDown, ButtonUp, PadDown, PadUp,
                             FocusLost, FocusGained };
  Type type = Type::Down;
  int id = 0;      // finger id; for keys the scancode, or -1 - Key for scripted keys; mouse button
  Vec2 pos;        // screen pixels, for fingers
};

class Input {
 public:
  explicit Input(Game& game);
  ~Input();

  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return int(touches_.size()); }
  bool key(Key k) const { return held_[size_t(k)]; }
  bool keyPressed(Key k) const { return pressed_[size_t(k)]; }   // went down this frame
  bool anyKey() const;   // any key or pointer button held

  // The player looked away: the window lost its focus, was hidden or minimised, the app went to
  // the background or the browser tab was hidden. True for the one frame that read the event;
  // `away` holds until the window has it back.
  bool leftThisFrame() const { return left_; }
  bool away() const { return away_; }

  // Gamepads (hot-plugged through SDL's game-controller API; see input_pads.cpp). Their buttons
  // also hold the keys the desktop uses: the directions A D W S, A Space, X keypad 0, Y keypad 1,
  // B and Start Escape.
  bool pad(PadButton b) const { return padHeld_[size_t(b)]; }
  bool padPressed(PadButton b) const { return padPressed_[size_t(b)]; }   // went down this frame
  // A pad was the last thing used (no touch since): the touch controls step aside.
  bool padInUse() const { return padInUse_; }
  int padCount() const;
  void setPadButton(PadButton b, bool down);   // synthetic, like setKey
  void rumble(float strength, int milliseconds);   // on every pad that can

  // Synthetic input (scripts, tests, autopilot); applied at the next frame's step 1.
  // Positions in screen pixels.
  void fingerDown(int id, Vec2 screen);
  void fingerMove(int id, Vec2 screen);
  void fingerUp(int id, Vec2 screen);
  void setKey(Key k, bool down);

  // Input logs: the events that arrive for each frame, platform and synthetic alike, are handed
  // to `recorder` at that frame's step 1 before they apply. A replay switches live input off
  // (platform events and synthetic calls are ignored) and injects the logged events instead.
  std::function<void(const std::vector<InputEvent>& events, size_t from)> recorder;
  void setLive(bool live);
  void inject(const InputEvent& e);

  // --- frame loop ---
  void handleEvent(const SDL_Event& e);
  void beginFrame();                     // step 1: phases and keys for this frame
  void dispatchPointerHooks(Scene& s);   // step 4
  void sceneChanged();                   // forget objects of the old scene

  // Modal windows (the advertising window, guide windows): while one is open, pointer hooks
  // reach only objects inside the topmost one, the back key acts only on its back button and
  // Enter only on its confirm button (none: the key does nothing). Opening a window that is open
  // already updates the buttons given; a window that is destroyed closes by itself.
  void openModal(GameObject& window, GameObject* backButton, GameObject* confirmButton = nullptr);
  void closeModal(const GameObject& window);
  GameObject* modalWindow() const;       // topmost open one, or null
  GameObject* modalBackButton() const;   // its back button, or null
  GameObject* modalConfirmButton() const;   // its OK or next button, or null

  struct Impl;

 private:
  Game& game_;
  std::vector<Touch> touches_;
  std::array<bool, size_t(Key::Count)> held_{}, pressed_{};
  std::array<bool, size_t(PadButton::Count)> padHeld_{}, padPressed_{};
  bool padInUse_ = false;
  bool left_ = false, away_ = false;
  void pollPads();
  Impl* impl_;
};

}  // namespace eg
