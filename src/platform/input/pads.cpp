// Gamepads through SDL's game-controller API: its mapping database (plus a gamecontrollerdb.txt
// a player may drop in the data folder), hot-plug by watching the joystick count, and every
// frame the pads' buttons, d-pads and left sticks turned into pad events on the input queue, so
// input logs keep them like any other event.
#include <SDL.h>

#include <cmath>
#include <vector>

#include "platform/input/input_impl.h"
#include "platform/base/log.h"
#include "platform/services/loop.h"

namespace eg {

// Turns all open controllers into one virtual pad. openPads starts SDL's controller subsystem,
// then pollPads, called from beginFrame while input is live, merges the pads' buttons and left
// sticks and queues an event only where the merged state changed. The previous stick directions
// live here and the previous merged buttons in Impl::padDevice. closePads releases the controllers
// and the subsystem at the end.
struct Input::Impl::Pads {
  bool ready = false;
  // Starts at -1, so a first poll that finds zero or more joysticks sees a change and opens what
  // is there.
  int joysticks = -1;
  std::vector<SDL_GameController*> open;
  std::array<bool, size_t(PadButton::Count)> stick{};   // the left stick's directions, with hysteresis
};

namespace {

// Two thresholds stop a stick near the edge from flickering: at 13000 a direction already on stays
// on, but one that is off does not start.
constexpr Sint16 kStickOn = 16000, kStickOff = 11000;   // of 32767

// Closes every controller and opens them all again, since device indexes can shift when one comes
// or goes. The stored count includes joysticks that are not controllers, to compare like with like
// in pollPads.
void reopen(Input::Impl::Pads& p) {
  for (SDL_GameController* c : p.open) SDL_GameControllerClose(c);
  p.open.clear();
  p.joysticks = SDL_NumJoysticks();
  for (int i = 0; i < p.joysticks; ++i)
    if (SDL_IsGameController(i))
      if (SDL_GameController* c = SDL_GameControllerOpen(i)) p.open.push_back(c);
}

bool stickDirection(bool was, Sint16 v, int sign) {
  // Widened to int before the sign is applied: -32768 negated does not fit a Sint16.
  const int s = int(v) * sign;
  return was ? s > kStickOff : s > kStickOn;
}

}  // namespace

void openPads(Game& game, Input::Impl& m) {
  m.pads = new Input::Impl::Pads;
  // Without the subsystem the game runs on: ready stays false and pollPads returns at once.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    logInfo(std::string("no gamepads: ") + SDL_GetError());
    return;
  }
  m.pads->ready = true;
  const auto db = game.dataDir() / "gamecontrollerdb.txt";
  // The error_code overload keeps a failed lookup from throwing; the file is optional.
  if (std::error_code ec; std::filesystem::exists(db, ec)) SDL_GameControllerAddMappingsFromFile(db.string().c_str());
}

// Controllers are closed before the subsystem quits, and the subsystem only quits if it was
// started. Clearing the pointer makes a second call do nothing.
void closePads(Input::Impl& m) {
  if (!m.pads) return;
  for (SDL_GameController* c : m.pads->open) SDL_GameControllerClose(c);
  if (m.pads->ready) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  delete m.pads;
  m.pads = nullptr;
}

void Input::pollPads() {
  Impl& m = *impl_;
  if (!m.pads || !m.pads->ready) return;
  Impl::Pads& p = *m.pads;
  SDL_GameControllerUpdate();
  if (SDL_NumJoysticks() != p.joysticks) reopen(p);
  std::array<bool, size_t(PadButton::Count)> now{};
  // Or-ed over the pads, so a button counts as held while at least one pad holds it.
  auto set = [&](PadButton b, bool on) { now[size_t(b)] = now[size_t(b)] || on; };
  std::array<bool, size_t(PadButton::Count)> stick{};
  for (SDL_GameController* c : p.open) {
    auto button = [&](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(c, b) != 0; };
    set(PadButton::A, button(SDL_CONTROLLER_BUTTON_A));
    set(PadButton::B, button(SDL_CONTROLLER_BUTTON_B));
    set(PadButton::X, button(SDL_CONTROLLER_BUTTON_X));
    set(PadButton::Y, button(SDL_CONTROLLER_BUTTON_Y));
    set(PadButton::Start, button(SDL_CONTROLLER_BUTTON_START));
    set(PadButton::Left, button(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    set(PadButton::Right, button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    set(PadButton::Up, button(SDL_CONTROLLER_BUTTON_DPAD_UP));
    set(PadButton::Down, button(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    set(PadButton::Back, button(SDL_CONTROLLER_BUTTON_BACK));
    set(PadButton::LeftShoulder, button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
    set(PadButton::RightShoulder, button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER));
    set(PadButton::LeftStick, button(SDL_CONTROLLER_BUTTON_LEFTSTICK));
    set(PadButton::RightStick, button(SDL_CONTROLLER_BUTTON_RIGHTSTICK));
    const Sint16 x = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
    const Sint16 y = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);   // down is positive
    auto dir = [&](PadButton b, Sint16 v, int sign) {
      // Compared with last frame's p.stick, which must stay unchanged until the loop over the pads
      // is done; the new directions gather in the local array.
      stick[size_t(b)] = stick[size_t(b)] || stickDirection(p.stick[size_t(b)], v, sign);
    };
    dir(PadButton::Left, x, -1);
    dir(PadButton::Right, x, 1);
    dir(PadButton::Up, y, -1);
    dir(PadButton::Down, y, 1);
  }
  p.stick = stick;
  for (size_t b = 0; b < now.size(); ++b) {
    // The d-pad and the stick share the direction buttons, so letting go of one while the other
    // still points the same way sends no release.
    const bool on = now[b] || stick[b];
    // Compares with what the devices held before, not with padHeld_, so a button held through
    // setPadButton is not released by an idle pad.
    if (on == m.padDevice[b]) continue;
    m.padDevice[b] = on;
    m.pending.push_back({on ? Impl::Ev::PadDown : Impl::Ev::PadUp, int(b), {}});
  }
}

int Input::padCount() const { return impl_->pads ? int(impl_->pads->open.size()) : 0; }

void Input::rumble(float strength, int milliseconds) {
  if (!rumbleOn_ || !impl_->live) return;
  // Counted before the check for pads, so requests count on machines without any; those made while
  // switched off or in a replay do not.
  ++rumbles_;
  if (!impl_->pads) return;
  // Clamped to 0..1 and scaled to SDL's 16-bit range: 0.5 gives 32768, and 3.0 gives 65535 instead
  // of wrapping.
  const Uint16 s = Uint16(std::lround(std::fmin(std::fmax(strength, 0.0f), 1.0f) * 65535.0f));
  for (SDL_GameController* c : impl_->pads->open) SDL_GameControllerRumble(c, s, s, Uint32(milliseconds));
}

void Input::setPadButton(PadButton b, bool down) {
  if (impl_->live) impl_->pending.push_back({down ? Impl::Ev::PadDown : Impl::Ev::PadUp, int(b), {}});
}

}  // namespace eg
