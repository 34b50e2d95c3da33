#pragma once
// Touches with phases, keys held, the any-key test, and press/release/tap/drag hooks on
// colliders under the pointer. The desktop mouse is one finger; scripts drive the same path.
//
// Touches keep the order in which they began. A began touch is stationary or moved in later
// frames; an ended or cancelled one is reported for exactly one frame, then dropped. Platform
// fingers get small ids (the lowest free one); the left mouse button is finger 1000. Losing
// focus cancels every touch. Keys: by default keypad 0 and 1 also answer to J and K, A D W S to
// the arrow keys; the game may bind other keys and pad buttons to them (bindings.cpp). Escape
// always answers to the Android back button and the pad's B, Enter to the keypad's Enter. Hooks:
// see pointer_hooks.cpp (press on began, drag while moving, tap then release).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <optional>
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
enum class PadButton { A, B, X, Y, Start, Left, Right, Up, Down, Back, LeftShoulder, RightShoulder, LeftStick, RightStick, Count };

// Short names for pads ("A", "Start", "LB", ...) and the platform's names of physical keys
// ("Space", "Keypad 0"); the parsers return Count or -1 for a name they do not know.
const char* padButtonName(PadButton b);
PadButton padButtonNamed(const std::string& name);
std::string scancodeName(int scancode);
int scancodeNamed(const std::string& name);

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
  void rumble(float strength, int milliseconds);   // on every pad that can, unless switched off
  void setRumbleOn(bool on) { rumbleOn_ = on; }
  bool rumbleOn() const { return rumbleOn_; }
  int rumbles() const { return rumbles_; }   // requests made while on, pads or not

  // Bindings: which physical keys (scancodes) and pad buttons hold each key. A scancode or a
  // button holds one key at most. Enter, F11, O, the Android back button and the pad's B are
  // fixed: they cannot be bound, and binding a key replaces only its bindable ones.
  void bindKeys(Key k, const std::vector<int>& scancodes);
  void bindPads(Key k, const std::vector<PadButton>& buttons);
  std::vector<int> keysBoundTo(Key k) const;          // bindable ones, lowest scancode first
  std::vector<PadButton> padsBoundTo(Key k) const;
  Key keyOfScancode(int scancode) const;              // Key::Count: none
  Key keyOfPad(PadButton b) const;
  bool fixedScancode(int scancode) const;
  bool fixedPad(PadButton b) const;
  static std::vector<int> defaultKeys(Key k);
  static std::vector<PadButton> defaultPads(Key k);
  void restoreDefaultBindings();

  // Press to bind: the next physical key or pad button that goes down is kept for the caller and
  // acts as nothing (not even its own key) until it is released.
  struct Captured { int scancode = -1; PadButton pad = PadButton::Count; };
  void captureNextPress();
  void cancelCapture();
  bool capturing() const;
  std::optional<Captured> takeCaptured();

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
  bool rumbleOn_ = true;
  int rumbles_ = 0;
  bool left_ = false, away_ = false;
  void pollPads();
  // beginFrame's parts: the events of each kind as they apply, and what bindings leave held.
  bool applyTouchEvent(const InputEvent& e);   // and the window's; false: it waits for the next frame
  void applyKeyEvent(const InputEvent& e);
  void applyPadEvent(const InputEvent& e);
  void dropEndedTouches();
  void recountHeld();
  bool held(Key k) const;
  Impl* impl_;
};

}  // namespace eg
