/*
 * Turns a list of timed script events into input calls, screenshots and state dumps, a frame at a
 * time. Each update first lifts the fingers that are due, then plays events in list order until
 * one is not yet due, an await is still unmet or something fails. Taps and holds only press; the
 * lift is queued in releases_ for a later update. The first failure is kept as text and makes
 * later updates do nothing.
 */
#include "app/script_player.h"

#include <SDL.h>

#include <algorithm>

#include "app/state_dump.h"
#include "platform/store/prefs.h"
#include "platform/render/camera.h"
#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"

namespace eg {

namespace {
// Slack for comparing sums of times: 0.1 + 0.2 comes out just above 0.3 in doubles, so without it
// a clock reading 0.3 would play that event a frame late.
constexpr double kEpsilon = 1e-9;
}

bool pressPointOf(Game& game, const std::string& name, Vec2& screen, std::string& why) {
  GameObject* o = game.hasScene() ? game.scene().find(name) : nullptr;
  if (!o) { why = "no active object \"" + name + "\" to press"; return false; }
  Camera* cam = game.scene().mainCamera();
  if (!cam) { why = "the scene has no main camera to press \"" + name + "\" through"; return false; }
  Vec3 world = o->position();
  // The collider's offset is in the object's own space, so it has to go through the object's
  // transform before the camera can project it.
  if (auto* c = o->getComponent<Collider>()) world = o->transformPoint(Vec3(c->offset, 0));
  Vec3 s = cam->worldToScreen(world);
  screen = {s.x, s.y};
  return true;
}

ScriptPlayer::ScriptPlayer(InputScript script)
    : script_(std::move(script)) {}

void ScriptPlayer::fail(const ScriptEvent& e, const std::string& message) {
  failure_ = script_.label + ":" + std::to_string(e.line) + ": " + message;
}

void ScriptPlayer::update(Game& game) {
  if (failed()) return;
  const double now = game.time().unscaledTime();
  const uint64_t frame = game.time().frameCount();
  Input& input = game.input();
  // Lift the fingers of taps (one frame later) and of holds that ran out.
  for (size_t i = 0; i < releases_.size();) {
    auto& r = releases_[i];
    // Both must hold: the frame keeps a press down for at least one whole frame even when its time
    // is already up, and the time keeps a hold down for its length.
    if (frame >= r.frame && now + kEpsilon >= r.time) {
      input.fingerUp(r.finger, r.screen);
      lastTime_ = now;
      releases_.erase(releases_.begin() + long(i));
    } else {
      ++i;
    }
  }
  while (next_ < script_.events.size()) {
    const ScriptEvent& e = script_.events[next_];
    // A relative time counts from when the previous event was due, not from the frame that played
    // it, so frame lateness does not add up: after an event due at 2.0 but played at 2.01, "0.5
    // later" is 2.5.
    double due = e.relative ? previous_ + e.time : e.time;
    if (now + kEpsilon < due) break;
    if (!play(game, e, now)) break;   // an await not yet met, or a failure
    // An await ends at an unknown moment, so what follows it counts from now. The max stops an
    // earlier absolute time from pulling the base back: after an await met at 5, an event at 3
    // plays at once and leaves 5.
    previous_ = e.action == ScriptAction::Await ? now : std::max(due, previous_);
    lastTime_ = now;
    ++next_;
  }
}

bool ScriptPlayer::play(Game& game, const ScriptEvent& e, double now) {
  Input& input = game.input();
  const float w = float(game.screenWidth()), h = float(game.screenHeight());
  auto findActive = [&](const std::string& name) -> GameObject* {
    return game.hasScene() ? game.scene().find(name) : nullptr;
  };
  auto pressPoint = [&](const std::string& name, Vec2& screen) -> bool {
    std::string why;
    if (pressPointOf(game, name, screen, why)) return true;
    fail(e, why);
    return false;
  };

  switch (e.action) {
    case ScriptAction::Key:
      input.setKey(e.key, e.down);
      return true;
    case ScriptAction::Window: {
      // The very event the window sends, through the same door.
      SDL_Event ev{};
      ev.type = SDL_WINDOWEVENT;
      ev.window.event = e.down ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
      input.handleEvent(ev);
      return true;
    }
    case ScriptAction::Touch: {
      Vec2 p{e.at.x * w, e.at.y * h};
      if (e.touch == TouchAction::Down) input.fingerDown(e.finger, p);
      else if (e.touch == TouchAction::Move) input.fingerMove(e.finger, p);
      else input.fingerUp(e.finger, p);
      return true;
    }
    case ScriptAction::Tap:
    case ScriptAction::Hold: {
      Vec2 p;
      if (!pressPoint(e.text, p)) return false;
      // Fingers 900-999 are the script's own; the desktop mouse is finger 1000.
      int finger = 900 + (nextFinger_++ % 100);
      input.fingerDown(finger, p);
      uint64_t frame = game.time().frameCount() + 1;
      double until = e.action == ScriptAction::Hold ? now + e.seconds : now;
      releases_.push_back({finger, p, frame, until});
      return true;
    }
    case ScriptAction::Await: {
      // Negative means no await is running. The clock starts at the first try, once the await is
      // due, and later frames keep that start.
      if (awaitSince_ < 0) awaitSince_ = now;
      GameObject* o = findActive(e.text);
      bool seen = o != nullptr;
      // An object without a sprite renderer counts as seen as soon as it is found; one with a
      // renderer must also be visible.
      if (seen)
        if (auto* sr = o->getComponent<SpriteRenderer>()) seen = sr->visible;
      if (seen) { awaitSince_ = -1; return true; }
      if (now - awaitSince_ + kEpsilon >= e.seconds) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", e.seconds);
        fail(e, "timed out after " + std::string(buf) + " s waiting for \"" + e.text + "\"");
      }
      return false;
    }
    case ScriptAction::Screenshot:
    case ScriptAction::Dump:
      // A script writes where it likes, except over the saved game it plays with.
      if (Prefs::isStoreFile(game.dataDir(), e.text)) {
        fail(e, "cannot write " + e.text + ": it is the saved game's own file");
        return false;
      }
      if (e.action == ScriptAction::Dump) {
        std::string error;
        if (!writeStateDump(game, e.text, error)) { fail(e, error); return false; }
        return true;
      } else {
        Renderer* r = game.renderer();
        if (!r || !r->saveScreenshot(e.text)) { fail(e, "cannot save the screenshot " + e.text); return false; }
        return true;
      }
  }
  return true;
}

}  // namespace eg
