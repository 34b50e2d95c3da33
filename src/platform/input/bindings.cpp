// Which physical keys and pad buttons hold each key, and press-to-bind. The defaults are the
// keys the game has always had; Enter, F11, O, the Android back button and the pad's B keep their
// meaning whatever is bound, so menus can always be confirmed and left.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/input/input_impl.h"

namespace eg {

namespace {

// Two tables in Impl, keyOf by scancode and padKeyOf by pad button, give each physical input at
// most one Key, with Key::Count for none. defaultBindings fills both tables, and bindKeys and
// bindPads change them but skip the fixed entries listed here. A change to the bindings of a
// running Input ends in recountHeld, so the per-key counts match the new tables while buttons are
// still down. Capture works beside the tables: a flag and a result that applyKeyEvent and
// applyPadEvent fill in.
struct Fixed { int scancode; Key key; };
constexpr std::array kFixedKeys{
    Fixed{SDL_SCANCODE_RETURN, Key::Enter}, Fixed{SDL_SCANCODE_KP_ENTER, Key::Enter},
    Fixed{SDL_SCANCODE_F11, Key::F11},      Fixed{SDL_SCANCODE_O, Key::O},
    Fixed{SDL_SCANCODE_AC_BACK, Key::Escape},
};
constexpr PadButton kFixedPad = PadButton::B;   // always the back button

// Indexed by PadButton, so the order must follow the enum: "LB" is entry 10, as LeftShoulder is.
constexpr std::array<const char*, size_t(PadButton::Count)> kPadNames{
    "A", "B", "X", "Y", "Start", "Left", "Right", "Up", "Down", "Back", "LB", "RB", "LS", "RS"};

// Counts from scratch, because the counts in physical and padKeys belong to the old bindings. If J
// is held for Keypad0 and then bound to Space, its release lowers Space's count, so the hold has
// to move there first. Swallowed inputs are left out, as their release lowers no count.
void recountBindings(Input::Impl& m, const std::array<bool, size_t(PadButton::Count)>& padHeld) {
  m.physical.fill(0);
  for (size_t sc = 0; sc < m.scancodes.size(); ++sc)
    if (m.scancodes[sc] && !m.swallowed[sc] && m.keyOf[sc] != Key::Count) ++m.physical[size_t(m.keyOf[sc])];
  m.padKeys.fill(0);
  for (size_t b = 0; b < padHeld.size(); ++b)
    if (padHeld[b] && !m.padSwallowed[b] && m.padKeyOf[b] != Key::Count) ++m.padKeys[size_t(m.padKeyOf[b])];
}

}  // namespace

const char* padButtonName(PadButton b) { return b < PadButton::Count ? kPadNames[size_t(b)] : "?"; }

// An exact match, case included.
PadButton padButtonNamed(const std::string& name) {
  for (size_t i = 0; i < kPadNames.size(); ++i)
    if (name == kPadNames[i]) return PadButton(i);
  return PadButton::Count;
}

std::string scancodeName(int scancode) {
  if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= SDL_NUM_SCANCODES) return {};
  return SDL_GetScancodeName(SDL_Scancode(scancode));
}

// An empty name and one SDL does not know both give -1.
int scancodeNamed(const std::string& name) {
  if (name.empty()) return -1;
  SDL_Scancode sc = SDL_GetScancodeFromName(name.c_str());
  return sc == SDL_SCANCODE_UNKNOWN ? -1 : int(sc);
}

// Keys without a case here (O, F11, Enter) have only their fixed scancodes.
std::vector<int> Input::defaultKeys(Key k) {
  switch (k) {
    case Key::A: return {SDL_SCANCODE_A, SDL_SCANCODE_LEFT};
    case Key::D: return {SDL_SCANCODE_D, SDL_SCANCODE_RIGHT};
    case Key::W: return {SDL_SCANCODE_W, SDL_SCANCODE_UP};
    case Key::S: return {SDL_SCANCODE_S, SDL_SCANCODE_DOWN};
    case Key::Space: return {SDL_SCANCODE_SPACE};
    case Key::Keypad0: return {SDL_SCANCODE_J, SDL_SCANCODE_KP_0};
    case Key::Keypad1: return {SDL_SCANCODE_K, SDL_SCANCODE_KP_1};
    case Key::Escape: return {SDL_SCANCODE_ESCAPE};
    default: return {};
  }
}

std::vector<PadButton> Input::defaultPads(Key k) {
  switch (k) {
    case Key::A: return {PadButton::Left};
    case Key::D: return {PadButton::Right};
    case Key::W: return {PadButton::Up};
    case Key::S: return {PadButton::Down};
    case Key::Space: return {PadButton::A};
    case Key::Keypad0: return {PadButton::X};
    case Key::Keypad1: return {PadButton::Y};
    case Key::Escape: return {PadButton::Start};
    default: return {};
  }
}

// Every entry is set to none first: Key::Count is not zero, so a zeroed table would read as Key::A
// everywhere.
void defaultBindings(Input::Impl& m) {
  m.keyOf.fill(Key::Count);
  m.padKeyOf.fill(Key::Count);
  for (const Fixed& f : kFixedKeys) m.keyOf[size_t(f.scancode)] = f.key;
  m.padKeyOf[size_t(kFixedPad)] = Key::Escape;
  for (size_t k = 0; k < size_t(Key::Count); ++k) {
    for (int sc : Input::defaultKeys(Key(k))) m.keyOf[size_t(sc)] = Key(k);
    for (PadButton b : Input::defaultPads(Key(k))) m.padKeyOf[size_t(b)] = Key(k);
  }
}

bool Input::fixedScancode(int scancode) const {
  for (const Fixed& f : kFixedKeys)
    if (f.scancode == scancode) return true;
  return false;
}
bool Input::fixedPad(PadButton b) const { return b == kFixedPad; }

// Clears the key's old bindable scancodes, then assigns the new ones. A scancode that held another
// key is taken from it: binding Space to J leaves Keypad0 with keypad 0 only. Out-of-range and
// fixed scancodes are skipped, and an empty list leaves just the fixed ones.
void Input::bindKeys(Key k, const std::vector<int>& scancodes) {
  Impl& m = *impl_;
  for (size_t sc = 0; sc < m.keyOf.size(); ++sc)
    if (m.keyOf[sc] == k && !fixedScancode(int(sc))) m.keyOf[sc] = Key::Count;
  for (int sc : scancodes)
    if (sc > SDL_SCANCODE_UNKNOWN && sc < SDL_NUM_SCANCODES && !fixedScancode(sc)) m.keyOf[size_t(sc)] = k;
  recountHeld();
}

// Works as bindKeys does, on the pad table.
void Input::bindPads(Key k, const std::vector<PadButton>& buttons) {
  Impl& m = *impl_;
  for (size_t b = 0; b < m.padKeyOf.size(); ++b)
    if (m.padKeyOf[b] == k && !fixedPad(PadButton(b))) m.padKeyOf[b] = Key::Count;
  for (PadButton b : buttons)
    if (b < PadButton::Count && !fixedPad(b)) m.padKeyOf[size_t(b)] = k;
  recountHeld();
}

// Fixed scancodes are left out, so the result can go straight back into bindKeys.
std::vector<int> Input::keysBoundTo(Key k) const {
  std::vector<int> out;
  for (size_t sc = 0; sc < impl_->keyOf.size(); ++sc)
    if (impl_->keyOf[sc] == k && !fixedScancode(int(sc))) out.push_back(int(sc));
  return out;
}

std::vector<PadButton> Input::padsBoundTo(Key k) const {
  std::vector<PadButton> out;
  for (size_t b = 0; b < impl_->padKeyOf.size(); ++b)
    if (impl_->padKeyOf[b] == k && !fixedPad(PadButton(b))) out.push_back(PadButton(b));
  return out;
}

Key Input::keyOfScancode(int scancode) const {
  return scancode > SDL_SCANCODE_UNKNOWN && scancode < SDL_NUM_SCANCODES ? impl_->keyOf[size_t(scancode)] : Key::Count;
}
Key Input::keyOfPad(PadButton b) const { return b < PadButton::Count ? impl_->padKeyOf[size_t(b)] : Key::Count; }

void Input::restoreDefaultBindings() {
  defaultBindings(*impl_);
  recountHeld();
}

// Refreshes held_ at once rather than at the next frame. pressed_ is left alone, so a key that
// becomes held through rebinding does not count as a press.
void Input::recountHeld() {
  recountBindings(*impl_, padHeld_);
  for (size_t k = 0; k < size_t(Key::Count); ++k) held_[k] = held(Key(k));
}

// Drops a result nobody has taken, so a later takeCaptured cannot return an older press.
void Input::captureNextPress() {
  impl_->capture = true;
  impl_->captured.reset();
}
void Input::cancelCapture() { impl_->capture = false; }
bool Input::capturing() const { return impl_->capture; }
// Hands a capture over once; later calls return nothing until another press is captured.
std::optional<Input::Captured> Input::takeCaptured() {
  auto c = impl_->captured;
  impl_->captured.reset();
  return c;
}

}  // namespace eg
