// Touches, keys and the mouse as one finger. Platform events and scripted input share one queue,
// applied at the start of the next frame.
//
// Which physical keys and pad buttons hold which key is bindings.cpp's.
#include <SDL.h>

#include <algorithm>

#include "platform/input/input_impl.h"
#include "platform/services/loop.h"

namespace eg {

namespace {

// Input is gathered first and applied later. handleEvent, the synthetic calls, inject and pollPads
// append InputEvents to pending, and beginFrame applies them in order to the touches, the key
// counts and the pad state. The getters therefore read a picture that holds for the frame, apart
// from a rebinding, which refreshes the held keys at once. touches_ and Impl::states are parallel
// lists and must grow and shrink together. A stack of modal windows, held by handles, is kept
// alongside.
constexpr int kMouseFinger = 1000;

bool live(TouchPhase p) { return p != TouchPhase::Ended && p != TouchPhase::Canceled; }

}  // namespace

Input::Input(Game& game) : game_(game), impl_(new Impl) {
  // The mouse is our one desktop finger and touches are touches: no copies either way.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Makes Android's back button arrive as the AC_BACK scancode, which the fixed bindings turn into
  // Escape.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  impl_->pending.reserve(32);
  impl_->carry.reserve(32);
  touches_.reserve(10);
  impl_->states.reserve(10);
  // Must run before any key event: the zeroed tables would otherwise map every scancode and pad
  // button to Key::A.
  defaultBindings(*impl_);
  openPads(game, *impl_);
}

Input::~Input() {
  // closePads reads the pads pointer inside Impl, so it comes before the delete.
  closePads(*impl_);
  delete impl_;
}

// Reads the raw scancodes, so keys with no binding and keys swallowed by a capture count too. A
// touch in its last reported frame, ended or cancelled, does not.
bool Input::anyKey() const {
  if (impl_->scancodes.any() || impl_->mouseButtons) return true;
  for (bool k : impl_->scripted) if (k) return true;
  for (auto& t : touches_) if (live(t.phase)) return true;
  return false;
}

void Input::fingerDown(int id, Vec2 s) { if (impl_->live) impl_->pending.push_back({Impl::Ev::Down, id, s}); }
void Input::fingerMove(int id, Vec2 s) { if (impl_->live) impl_->pending.push_back({Impl::Ev::Move, id, s}); }
void Input::fingerUp(int id, Vec2 s) { if (impl_->live) impl_->pending.push_back({Impl::Ev::Up, id, s}); }
void Input::setLive(bool live) { impl_->live = live; }
// Not gated by live, unlike the calls above: a replay feeds its events through here while live
// input is off.
void Input::inject(const InputEvent& e) { impl_->pending.push_back(e); }
void Input::setKey(Key k, bool down) {
  // Scancodes are never negative, so -1 - k keeps scripted keys apart from them: Keypad0 is 5 and
  // travels as -6.
  if (impl_->live) impl_->pending.push_back({down ? Impl::Ev::KeyDown : Impl::Ev::KeyUp, -1 - int(k), {}});
}

namespace {
// Mouse positions come in window units; a high-density canvas (the web page on a phone) has more
// screen pixels than that.
Vec2 mousePixels(const Game& game, Uint32 windowId, int x, int y) {
  // Scales by screen size over window size: with a window 400 wide and a screen 1200 wide, x = 100
  // becomes 300. If the window is gone or has no size, the position passes unscaled, which also
  // avoids a division by zero.
  int ww = 0, wh = 0;
  if (SDL_Window* w = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(w, &ww, &wh);
  if (ww <= 0 || wh <= 0) return {float(x), float(y)};
  return {float(x) * float(game.screenWidth()) / float(ww), float(y) * float(game.screenHeight()) / float(wh)};
}
}  // namespace

void Input::handleEvent(const SDL_Event& e) {
  Impl& m = *impl_;
  if (!m.live) return;
  const float sw = float(game_.screenWidth()), sh = float(game_.screenHeight());
  switch (e.type) {
    case SDL_FINGERDOWN: {
      // The smallest id no touch of this or the last frame uses.
      int id = 0;
      // Touches that ended last frame are still in touches_ and keep their ids reserved. With
      // finger 0 in its ended frame, a new finger gets 1.
      auto used = [&](int i) {
        for (auto& f : m.fingers) if (f.id == i) return true;
        for (auto& t : touches_) if (t.fingerId == i) return true;
        return false;
      };
      while (used(id)) ++id;
      m.fingers.push_back({e.tfinger.touchId, e.tfinger.fingerId, id});
      // SDL gives finger positions as fractions of the window, hence the multiplication by the
      // screen size.
      m.pending.push_back({Impl::Ev::Down, id, {e.tfinger.x * sw, e.tfinger.y * sh}});
      break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      auto it = std::find_if(m.fingers.begin(), m.fingers.end(), [&](const Impl::Finger& f) {
        return f.device == e.tfinger.touchId && f.finger == e.tfinger.fingerId;
      });
      // A finger that is not tracked, such as one forgotten when focus was lost, is ignored until
      // it goes down again.
      if (it == m.fingers.end()) break;
      bool up = e.type == SDL_FINGERUP;
      m.pending.push_back({up ? Impl::Ev::Up : Impl::Ev::Move, it->id, {e.tfinger.x * sw, e.tfinger.y * sh}});
      if (up) m.fingers.erase(it);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // Each mouse button is queued for anyKey's sake; only the left one goes on to act as a
      // finger.
      m.pending.push_back({down ? Impl::Ev::ButtonDown : Impl::Ev::ButtonUp, e.button.button, {}});
      if (e.button.button != SDL_BUTTON_LEFT) break;
      Vec2 p = mousePixels(game_, e.button.windowID, e.button.x, e.button.y);
      // mouseFinger keeps downs and ups paired: a release whose press was cancelled by a focus
      // loss queues no Up.
      if (down && !m.mouseFinger) m.pending.push_back({Impl::Ev::Down, kMouseFinger, p});
      if (!down && m.mouseFinger) m.pending.push_back({Impl::Ev::Up, kMouseFinger, p});
      m.mouseFinger = down;
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !m.mouseFinger) break;
      m.pending.push_back({Impl::Ev::Move, kMouseFinger, mousePixels(game_, e.motion.windowID, e.motion.x, e.motion.y)});
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is not a new press.
      if (e.key.repeat) break;
      m.pending.push_back({e.type == SDL_KEYDOWN ? Impl::Ev::KeyDown : Impl::Ev::KeyUp, int(e.key.keysym.scancode), {}});
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        // The emscripten port sends these for the page's blur and focus and for a hidden tab.
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
          m.pending.push_back({Impl::Ev::CancelAll, 0, {}});
          m.pending.push_back({Impl::Ev::FocusLost, 0, {}});
          // The device fingers are forgotten now, although CancelAll applies only at the next
          // frame. Motion that still arrives from them then finds no match and cannot reach a
          // cancelled touch.
          m.fingers.clear();
          m.mouseFinger = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          m.pending.push_back({Impl::Ev::FocusGained, 0, {}});
          break;
        default: break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      m.pending.push_back({Impl::Ev::CancelAll, 0, {}});
      m.pending.push_back({Impl::Ev::FocusLost, 0, {}});
      m.fingers.clear();
      m.mouseFinger = false;
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      m.pending.push_back({Impl::Ev::FocusGained, 0, {}});
      break;
    default: break;
  }
}

bool Input::held(Key k) const {
  const Impl& m = *impl_;
  // Scripted, keyboard and pad holds are kept apart, so releasing one source does not end a hold
  // by another.
  return m.scripted[size_t(k)] || m.physical[size_t(k)] > 0 || m.padKeys[size_t(k)] > 0;
}

// Touches that ended last frame are gone; the rest stand still unless an event says otherwise.
void Input::dropEndedTouches() {
  Impl& m = *impl_;
  // Walks backwards so that an erase does not shift entries still to be checked, and erases the
  // same index from both lists to keep them parallel.
  for (size_t i = touches_.size(); i-- > 0;) {
    if (!live(touches_[i].phase)) {
      touches_.erase(touches_.begin() + ptrdiff_t(i));
      m.states.erase(m.states.begin() + ptrdiff_t(i));
    }
  }
  for (size_t i = 0; i < touches_.size(); ++i) {
    touches_[i].phase = TouchPhase::Stationary;
    m.states[i].beganThisFrame = false;
  }
}

bool Input::applyTouchEvent(const InputEvent& e) {
  Impl& m = *impl_;
  int t = -1;
  // Relies on the enum order, with the four finger events first. In other events the id is a key
  // or button number and must not match a finger.
  if (e.type <= Impl::Ev::Cancel)
    for (size_t i = 0; i < touches_.size(); ++i)
      if (touches_[i].fingerId == e.id) t = int(i);
  const bool active = t >= 0 && live(touches_[size_t(t)].phase);
  auto moveTo = [&](Touch& tc) {
    if (tc.position == e.pos) return;
    tc.position = e.pos;
    // A touch that moves in the frame it began stays Began, so its start is not lost; only the
    // position changes.
    if (tc.phase != TouchPhase::Began) tc.phase = TouchPhase::Moved;
  };
  switch (e.type) {
    case Impl::Ev::Down:
      padInUse_ = false;   // a touch brings the touch controls back
      // Example: down, up and down of finger 0 within one frame. The second down finds the touch
      // already Ended and returns false, so the ended touch is reported this frame and the new one
      // begins in the next.
      if (t >= 0 && !active) return false;   // the same finger again: its new touch waits a frame
      if (active) {
        moveTo(touches_[size_t(t)]);
      } else {
        touches_.push_back({e.id, e.pos, TouchPhase::Began});
        m.states.push_back({true, false, nullptr});
      }
      break;
    case Impl::Ev::Move:
      if (active) moveTo(touches_[size_t(t)]);
      break;
    case Impl::Ev::Up:
      // A touch that goes down and up in one frame is seen only as Ended; beganThisFrame in its
      // state still tells that it started now.
      if (active) { touches_[size_t(t)].position = e.pos; touches_[size_t(t)].phase = TouchPhase::Ended; }
      break;
    case Impl::Ev::Cancel:
      if (active) touches_[size_t(t)].phase = TouchPhase::Canceled;
      break;
    case Impl::Ev::CancelAll:
      for (auto& tc : touches_) if (live(tc.phase)) tc.phase = TouchPhase::Canceled;
      // Releases may never arrive once focus is gone, so held keys and buttons are let go here. A
      // late key-up then equals the cleared state and is dropped in applyKeyEvent, so no count
      // falls below zero.
      m.scancodes.reset();
      m.swallowed.reset();
      m.physical.fill(0);
      m.mouseButtons = 0;
      break;
    case Impl::Ev::FocusLost: left_ = away_ = true; break;
    case Impl::Ev::FocusGained: away_ = false; break;
    case Impl::Ev::ButtonDown: m.mouseButtons |= 1u << (e.id & 31); break;
    case Impl::Ev::ButtonUp: m.mouseButtons &= ~(1u << (e.id & 31)); break;
    default: break;
  }
  return true;
}

// Scripted keys (negative ids) are keys themselves; physical ones go through the bindings. A key
// taken by a capture acts as nothing until it is released.
void Input::applyKeyEvent(const InputEvent& e) {
  Impl& m = *impl_;
  const bool down = e.type == Impl::Ev::KeyDown;
  if (e.id < 0) {
    if (-1 - e.id >= int(Key::Count)) return;
    const Key k = Key(-1 - e.id);
    const bool was = held(k);
    m.scripted[size_t(k)] = down;
    if (down && !was) pressed_[size_t(k)] = true;
    return;
  }
  // A repeated down or up changes nothing, which keeps the counts balanced.
  if (e.id >= SDL_NUM_SCANCODES || m.scancodes[size_t(e.id)] == down) return;
  const size_t sc = size_t(e.id);
  m.scancodes[sc] = down;
  if (down && m.capture) {
    m.capture = false;
    m.captured = Captured{e.id, PadButton::Count};
    // Marked so that the matching release is swallowed too; it was never counted, and lowering the
    // count would take away another key's hold.
    m.swallowed[sc] = true;
    return;
  }
  if (!down && m.swallowed[sc]) {
    m.swallowed[sc] = false;
    return;
  }
  const Key k = m.keyOf[sc];
  if (k == Key::Count) return;
  // Asked before the count changes: with J down, pressing keypad 0 raises Keypad0's count from 1
  // to 2 but is no new press, and the key stays held until both are up.
  const bool was = held(k);
  m.physical[size_t(k)] += down ? 1 : -1;
  if (down && !was) pressed_[size_t(k)] = true;
}

void Input::applyPadEvent(const InputEvent& e) {
  Impl& m = *impl_;
  if (e.id < 0 || e.id >= int(PadButton::Count)) return;
  const size_t b = size_t(e.id);
  const bool down = e.type == Impl::Ev::PadDown;
  // Drops repeats, so pad counts change only on real transitions.
  if (padHeld_[b] == down) return;
  padHeld_[b] = down;
  if (down) padInUse_ = true;
  if (down && m.capture) {   // taken whole: not even the focus ring sees it go down
    m.capture = false;
    m.captured = Captured{-1, PadButton(e.id)};
    m.padSwallowed[b] = true;
    return;
  }
  if (down) padPressed_[b] = true;
  if (!down && m.padSwallowed[b]) {
    m.padSwallowed[b] = false;
    return;
  }
  const Key k = m.padKeyOf[b];
  if (k == Key::Count) return;
  const bool was = held(k);
  m.padKeys[size_t(k)] += down ? 1 : -1;
  if (down && !was) pressed_[size_t(k)] = true;
}

void Input::beginFrame() {
  Impl& m = *impl_;
  // Polling comes before the recorder so that pad events reach the log with the rest. During a
  // replay they come from the log instead.
  if (m.live) pollPads();
  // The first carried events were handed over last frame, so the recorder gets the index where the
  // new ones start and is not called when there are none.
  if (recorder && m.pending.size() > m.carried) recorder(m.pending, m.carried);
  dropEndedTouches();
  pressed_.fill(false);
  padPressed_.fill(false);
  left_ = false;

  size_t i = 0;
  for (; i < m.pending.size(); ++i) {
    const InputEvent& e = m.pending[i];
    if (e.type == Impl::Ev::KeyDown || e.type == Impl::Ev::KeyUp) applyKeyEvent(e);
    else if (e.type == Impl::Ev::PadDown || e.type == Impl::Ev::PadUp) applyPadEvent(e);
    else if (!applyTouchEvent(e)) break;
  }
  // The event that could not apply and everything behind it stay queued, in order, even those of
  // other fingers or keys. Swapping the two vectors reuses their storage.
  m.carry.assign(m.pending.begin() + ptrdiff_t(i), m.pending.end());
  std::swap(m.pending, m.carry);
  m.carry.clear();
  m.carried = m.pending.size();
  for (size_t k = 0; k < size_t(Key::Count); ++k) held_[k] = held(Key(k));
}

void Input::sceneChanged() {
  // Touches go on across scenes, but the objects they pressed are forgotten.
  for (auto& s : impl_->states) s.pressed.reset();
  impl_->modals.clear();
}

void Input::openModal(GameObject& window, GameObject* backButton, GameObject* confirmButton) {
  // A window already in the list keeps its place in the stack, and a null button leaves the
  // earlier one in force.
  for (auto& m : impl_->modals)
    if (m.window == &window) {
      if (backButton) m.back = backButton;
      if (confirmButton) m.confirm = confirmButton;
      return;
    }
  impl_->modals.push_back({Handle(window), Handle(backButton), Handle(confirmButton)});
}

// Also clears out entries whose windows have been destroyed, wherever they stand in the stack.
void Input::closeModal(const GameObject& window) {
  std::erase_if(impl_->modals, [&](const Impl::Modal& m) { return m.window == &window || !m.window.live(); });
}

// The topmost window that still lives; destroyed ones drop out on the way.
GameObject* Input::modalWindow() const {
  auto& v = impl_->modals;
  while (!v.empty() && !v.back().window.live()) v.pop_back();
  return v.empty() ? nullptr : v.back().window.get();
}
// modalWindow() runs first because it drops dead windows from the top; after it returns non-null,
// modals.back() exists and is the live one.
GameObject* Input::modalBackButton() const { return modalWindow() ? impl_->modals.back().back.live() : nullptr; }
GameObject* Input::modalConfirmButton() const { return modalWindow() ? impl_->modals.back().confirm.live() : nullptr; }

}  // namespace eg
