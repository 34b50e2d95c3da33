/*
 * Turns taps, drags and key presses on the settings pages into stored settings. PrefStep and
 * PrefBar hold no value: they find the PrefSlider on their parent, which stores the number,
 * applies the prefs and redraws itself. ControlsPreview polls the current look, so the other rows
 * need not tell it of a change. The binding cells share the input's single capture, so one cell at
 * most may wait for a press.
 */
#include "menus/settings_rows.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <SDL.h>

#include "core/control_layout.h"
#include "core/key_bindings.h"
#include "core/language.h"
#include "core/names.h"
#include "core/player_prefs.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/render.h"
#include "platform/render/ui.h"
#include "platform/services/loop.h"

namespace eg {

namespace {

constexpr char kFullScreen[] = "FullScreen";

// Null for an unknown key and for a text setting, which lets the slider methods return before
// doing arithmetic on it.
const PlayerPref* numberPref(const std::string& key) {
  const PlayerPref* p = findPlayerPref(key);
  return p && p->type != PrefType::Text ? p : nullptr;
}

void play(AudioSource* s) {
  if (s) s->play();
}

}  // namespace

// ------------------------------------------------------------------ slider

void PrefSlider::describe(Fields& f) {
  f("key", key).required();
  f("step", step)("percent", percent)("barWidth", barWidth)("valueText", valueText)("sample", sample);
}

void PrefSlider::onActivate() {
  if (GameObject* bar = object().child("Bar")) fill_ = bar->child("Fill");
  refresh();
}

void PrefSlider::nudge(int direction) {
  const PlayerPref* p = numberPref(key);
  if (!p) return;
  const float v = prefNumber(game(), key.c_str()) + float(direction) * step;
  // Rounding to whole steps keeps float error from building up over many taps. With a step of
  // 0.05, an off-grid 0.82 nudged up becomes 0.87, which is 17.4 steps, and is stored as 17 steps,
  // 0.85.
  setPrefNumber(game(), key.c_str(), std::round(v / step) * step);
  applyPlayerPrefs(game());
  play(sample);
  refresh();
}

void PrefSlider::setFraction(float f) {
  const PlayerPref* p = numberPref(key);
  if (!p) return;
  f = std::clamp(f, 0.0f, 1.0f);
  // For a setting from 0 to 1 with a step of 0.05, f = 0.43 is 8.6 steps, rounded to 9, so v is
  // 0.45.
  const float v = std::round((p->min + f * (p->max - p->min)) / step) * step;
  // A drag calls this again and again; without this return the sample would restart and the prefs
  // be applied while the value stays on the same step.
  if (std::fabs(v - prefNumber(game(), key.c_str())) < step * 0.5f) return;
  setPrefNumber(game(), key.c_str(), v);
  applyPlayerPrefs(game());
  play(sample);
  refresh();
}

void PrefSlider::refresh() {
  const PlayerPref* p = numberPref(key);
  if (!p) return;
  const float v = prefNumber(game(), key.c_str());
  // A setting whose range is empty shows an empty bar instead of dividing by zero.
  const float f = p->max > p->min ? (v - p->min) / (p->max - p->min) : 0;
  if (fill_) {
    fill_->setLocalScale({std::max(f, 0.001f), 1});
    const Vec3 at = fill_->localPosition();
    // The fill scales about its centre, so it moves left by half the missing width to keep its
    // left end fixed. With barWidth 4 and f = 0.25 the centre goes to -1.5 and the fill covers -2
    // to -1.
    fill_->setLocalPosition({-barWidth * 0.5f * (1 - f), at.y, at.z});
  }
  if (valueText) valueText->setText(std::to_string(int(std::lround(v * percent))) + " %");
}

void PrefStep::describe(Fields& f) {
  f("direction", direction)("button", button)("buttonPressed", buttonPressed)("tap", tap);
}
void PrefStep::onPress() {
  if (auto* sr = object().getComponent<SpriteRenderer>(); sr && buttonPressed) sr->sprite = buttonPressed;
}
void PrefStep::onRelease() {
  if (auto* sr = object().getComponent<SpriteRenderer>(); sr && button) sr->sprite = button;
}
void PrefStep::onTap() {
  if (GameObject* row = object().parent())
    if (auto* s = row->getComponent<PrefSlider>()) {
      // A slider with a sample plays it in nudge, so the tap sound is left out to avoid two sounds
      // at once.
      if (!s->sample) play(tap);
      s->nudge(direction);
    }
}

void PrefBar::onPress() {
  for (const Touch& t : game().input().touches())
    if (t.phase == TouchPhase::Began) return setFrom(t.position);
}
void PrefBar::onDrag(Vec2 screen) { setFrom(screen); }

void PrefBar::setFrom(Vec2 screen) {
  Camera* cam = scene().mainCamera();
  GameObject* row = object().parent();
  auto* s = row ? row->getComponent<PrefSlider>() : nullptr;
  if (!cam || !s) return;
  const float x = cam->screenToWorld(Vec3(screen, 0)).x - object().position().x;
  // x is measured from the bar's centre: on a bar 4 wide, -2 gives 0, 0 gives 0.5 and 1 gives
  // 0.75. Points beyond the ends are clamped in setFraction.
  s->setFraction(x / s->barWidth + 0.5f);
}

// ------------------------------------------------------------------ switch

void PrefToggle::describe(Fields& f) {
  f("key", key).required();
  f("on", on)("off", off)("tap", tap);
}

void PrefToggle::onFirstFrame() {
  if (key == kFullScreen && std::string_view(SDL_GetPlatform()) == "Android")
    if (GameObject* row = object().parent()) row->setActive(false);
}

void PrefToggle::onActivate() { show(); }

bool PrefToggle::isOn() {
  if (key == kFullScreen) {
    // Asked of the renderer and not of the prefs, so the switch shows the window's real state;
    // without a renderer it reads as off.
    Renderer* r = game().renderer();
    return r && r->isFullscreen();
  }
  return prefOn(game(), key.c_str());
}

void PrefToggle::show() {
  if (auto* sr = object().getComponent<SpriteRenderer>())
    if (const Sprite* s = inPlayersLanguage(game(), isOn() ? on : off)) sr->sprite = s;
}

void PrefToggle::onPress() { play(tap); }

void PrefToggle::onTap() {
  if (key == kFullScreen) {
    if (Renderer* r = game().renderer(); r && !game().config().headless) r->toggleFullscreen();
  } else {
    setPrefNumber(game(), key.c_str(), isOn() ? 0 : 1);
    applyPlayerPrefs(game());
    // isOn reads the setting just stored, so the pad shakes on switching on and not on switching
    // off.
    if (key == key::Rumble && isOn()) game().input().rumble(0.6f, 200);   // this is what it feels like
  }
  show();
}

// ------------------------------------------------------------------ preview

void ControlsPreview::onFirstFrame() {
  // The places and scales are taken once, before a look is applied. Each later look starts from
  // these bases, so changes do not pile up.
  for (GameObject* c : object().children()) {
    const Vec3 p = c->position();
    bases_.push_back({c, {p.x, p.y, p.z, c->localScale().x}});
  }
}

void ControlsPreview::everyFrame() {
  const ControlLook look = ControlLook::of(game());
  // The stored -1 in leftHanded_ matches neither 0 nor 1, so the first frame always gets past this
  // test.
  if (look.scale == scale_ && look.opacity == opacity_ && int(look.leftHanded) == leftHanded_) return;
  scale_ = look.scale;
  opacity_ = look.opacity;
  leftHanded_ = look.leftHanded;
  Camera* cam = scene().mainCamera();
  if (!cam) return;
  for (auto& [o, b] : bases_)
    applyControlLook(game(), *o, *cam, look, {}, {{b[0], b[1], b[2]}, {b[3], b[3]}, 0.8f});
}

// ------------------------------------------------------------------ keys

void KeyBindingButton::describe(Fields& f) {
  f("action", action).required();
  f("pad", pad)("label", label)("message", message)("tap", tap);
}

void KeyBindingButton::onActivate() {
  waiting_ = false;
  refresh();
}

void KeyBindingButton::onDeactivate() {
  // Only the waiting cell may cancel: another cell being switched off must not end its capture.
  if (waiting_) game().input().cancelCapture();
  waiting_ = false;
}

void KeyBindingButton::refresh() {
  const GameAction* a = findAction(action);
  if (!a || !label) return;
  label->setText(waiting_ ? "…" : pad ? padText(game(), *a) : keysText(game(), *a));
}

void KeyBindingButton::refreshAll(Scene& scene) {
  for (auto& o : scene.objects())
    if (auto* b = o->getComponent<KeyBindingButton>(); b && o->activeInHierarchy()) b->refresh();
}

void KeyBindingButton::onTap() {
  const GameAction* a = findAction(action);
  if (!a) return;
  play(tap);
  // One cell waits at a time: a tap on another gives up the first.
  for (auto& o : scene().objects())
    if (auto* b = o->getComponent<KeyBindingButton>(); b && b != this) b->waiting_ = false;
  waiting_ = true;
  game().input().captureNextPress();
  if (message) message->setText(localText(game(), pad ? text::PressPad : text::PressKey, actionName(game(), *a)));
  refreshAll(scene());
}

void KeyBindingButton::everyFrame() {
  if (!waiting_) return;
  Input& in = game().input();
  auto got = in.takeCaptured();
  if (!got) {
    // The capture ended without a press, as when RestoreKeysButton cancels it, so the cell shows
    // its binding again.
    if (!in.capturing()) waiting_ = false, refresh();
    return;
  }
  waiting_ = false;
  const GameAction* a = findAction(action);
  std::string said;
  // Escape gives up unless the action's own key is Escape, which must stay bindable. B on the pad
  // gives up in both kinds of cell, and so does a press from the wrong device: a pad cell needs a
  // pad button, a key cell a scancode of 0 or more.
  const bool giveUp = (got->scancode == SDL_SCANCODE_ESCAPE && a && a->key != Key::Escape) || got->pad == PadButton::B ||
                      (pad ? got->pad == PadButton::Count : got->scancode < 0);
  if (a && !giveUp) {
    const BindOutcome r = pad ? bindPad(game(), *a, got->pad) : bindKey(game(), *a, got->scancode);
    if (r.result == BindResult::Taken && r.holder) said = localText(game(), text::KeyTaken, actionName(game(), *r.holder));
    else if (r.result == BindResult::Reserved) said = localText(game(), text::KeyFixed);
  }
  // said is still empty after a successful binding or a give-up, which clears the prompt.
  if (message) message->setText(said);
  refreshAll(scene());
}

void RestoreKeysButton::describe(Fields& f) { f("message", message)("tap", tap); }

void RestoreKeysButton::onTap() {
  play(tap);
  // Cancelled first, so a cell still waiting cannot bind the next press over the restored
  // defaults; that cell stops waiting in its own everyFrame.
  game().input().cancelCapture();
  restoreDefaultBindings(game());
  if (message) message->setText(localText(game(), text::KeysRestored));
  KeyBindingButton::refreshAll(scene());
}

}  // namespace eg
