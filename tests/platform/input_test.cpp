// Input: touch phases over frames, keys, platform events, and pointer hooks on colliders.
#include <SDL.h>
#include <gtest/gtest.h>

#include "physics_test_game.h"
#include "platform/render/camera.h"
#include "platform/input/input.h"

namespace eg::test {
namespace {

using Phases = std::vector<std::pair<int, TouchPhase>>;

// Keeps the order of touches(), so the expected lists check the order of the fingers as well as
// their phases.
Phases phases(const Input& in) {
  Phases out;
  for (auto& t : in.touches()) out.push_back({t.fingerId, t.phase});
  return out;
}

// Events are fed in between frames and the touches are read after a frame has run. The fingers
// stay in the order they went down, 3 before 1, whatever their ids.
TEST(InputTouches, PhasesOverFramesForTwoFingers) {
  PhysicsGame g;
  Input& in = g.game->input();
  in.fingerDown(3, {100, 100});
  in.fingerDown(1, {500, 500});
  g.frames(1);
  EXPECT_EQ(phases(in), (Phases{{3, TouchPhase::Began}, {1, TouchPhase::Began}}));
  g.frames(1);
  EXPECT_EQ(phases(in), (Phases{{3, TouchPhase::Stationary}, {1, TouchPhase::Stationary}}));
  in.fingerMove(1, {520, 500});
  in.fingerMove(3, {100, 100});   // same place: still stationary
  g.frames(1);
  EXPECT_EQ(phases(in), (Phases{{3, TouchPhase::Stationary}, {1, TouchPhase::Moved}}));
  EXPECT_EQ(in.touches()[1].position, (Vec2{520, 500}));
  // The position given on lifting replaces the last one, so the Ended touch is at x = 110 though
  // no move was sent.
  in.fingerUp(3, {110, 100});
  g.frames(1);
  EXPECT_EQ(phases(in), (Phases{{3, TouchPhase::Ended}, {1, TouchPhase::Stationary}}));
  EXPECT_EQ(in.touches()[0].position, (Vec2{110, 100}));
  // An ended touch is listed for one frame and then dropped.
  g.frames(1);
  EXPECT_EQ(phases(in), (Phases{{1, TouchPhase::Stationary}}));
  in.fingerUp(1, {520, 500});
  // One frame shows the touch as Ended, the second removes it.
  g.frames(2);
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTouches, ATouchThatBeginsAndEndsInOneFrameIsSeenOnce) {
  PhysicsGame g;
  Input& in = g.game->input();
  in.fingerDown(0, {10, 10});
  in.fingerUp(0, {10, 10});
  in.fingerDown(0, {20, 20});   // the same finger again waits for the next frame
  g.frames(1);
  // Down and up in one frame show up as Ended alone, with no Began; code waiting for Began would
  // miss such a tap.
  EXPECT_EQ(phases(in), (Phases{{0, TouchPhase::Ended}}));
  g.frames(1);
  EXPECT_EQ(phases(in), (Phases{{0, TouchPhase::Began}}));
  EXPECT_EQ(in.touches()[0].position, (Vec2{20, 20}));
}

TEST(InputKeys, HeldPressedAndAnyKey) {
  PhysicsGame g;
  Input& in = g.game->input();
  EXPECT_FALSE(in.anyKey());
  in.setKey(Key::A, true);
  g.frames(1);
  EXPECT_TRUE(in.key(Key::A));
  EXPECT_TRUE(in.keyPressed(Key::A));
  EXPECT_TRUE(in.anyKey());
  // The key is still down, but keyPressed holds just for the frame in which it went down.
  g.frames(1);
  EXPECT_TRUE(in.key(Key::A));
  EXPECT_FALSE(in.keyPressed(Key::A));
  // The key goes up as the finger goes down, so any-key now rests on the finger alone.
  in.setKey(Key::A, false);
  in.fingerDown(0, {1, 1});
  g.frames(1);
  EXPECT_FALSE(in.key(Key::A));
  EXPECT_TRUE(in.anyKey());   // a finger is a pointer button
  in.fingerUp(0, {1, 1});
  // The touch is listed as Ended in this frame, yet no longer counts as held.
  g.frames(1);
  EXPECT_FALSE(in.anyKey());
}

// The event starts zeroed, so the fields not set here, such as the key's repeat flag, read as 0: a
// first press.
SDL_Event keyEvent(Uint32 type, SDL_Scancode sc) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = sc;
  return e;
}

TEST(InputPlatformEvents, KeysWithAliasesFingersAndTheMouse) {
  PhysicsGame g;
  Input& in = g.game->input();
  struct Alias { SDL_Scancode sc; Key key; };
  // Several scancodes share one key, such as keypad 0 and J. Each is released, with a frame run,
  // before the next goes down, or the next would not count as newly pressed.
  for (Alias a : {Alias{SDL_SCANCODE_KP_0, Key::Keypad0}, Alias{SDL_SCANCODE_J, Key::Keypad0},
                  Alias{SDL_SCANCODE_K, Key::Keypad1}, Alias{SDL_SCANCODE_AC_BACK, Key::Escape},
                  Alias{SDL_SCANCODE_SPACE, Key::Space}, Alias{SDL_SCANCODE_F11, Key::F11},
                  Alias{SDL_SCANCODE_LEFT, Key::A}, Alias{SDL_SCANCODE_RIGHT, Key::D},
                  Alias{SDL_SCANCODE_UP, Key::W}, Alias{SDL_SCANCODE_DOWN, Key::S},
                  Alias{SDL_SCANCODE_RETURN, Key::Enter}, Alias{SDL_SCANCODE_KP_ENTER, Key::Enter}}) {
    in.handleEvent(keyEvent(SDL_KEYDOWN, a.sc));
    g.frames(1);
    EXPECT_TRUE(in.key(a.key)) << a.sc;
    EXPECT_TRUE(in.keyPressed(a.key)) << a.sc;
    in.handleEvent(keyEvent(SDL_KEYUP, a.sc));
    g.frames(1);
    EXPECT_FALSE(in.key(a.key)) << a.sc;
  }
  // An unmapped key still counts for any-key.
  in.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_Q));
  g.frames(1);
  EXPECT_TRUE(in.anyKey());
  in.handleEvent(keyEvent(SDL_KEYUP, SDL_SCANCODE_Q));

  // Touch coordinates are fractions of the screen.
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.touchId = 7;
  // A large platform id, which the game shows as finger 0.
  f.tfinger.fingerId = 123456;
  // On a 1920 by 1080 screen this is 0.25 * 1920 = 480 and 0.5 * 1080 = 540, the very place of the
  // mouse event below.
  f.tfinger.x = 0.25f;
  f.tfinger.y = 0.5f;
  in.handleEvent(f);
  // Mouse events made from touches are not counted twice; the real mouse is finger 1000.
  SDL_Event m{};
  m.type = SDL_MOUSEBUTTONDOWN;
  // SDL marks mouse events it makes from touches with this id; counting this one would give a
  // third touch.
  m.button.which = SDL_TOUCH_MOUSEID;
  m.button.button = SDL_BUTTON_LEFT;
  m.button.x = 480;
  m.button.y = 540;
  in.handleEvent(m);
  // Any other id is a real mouse, so the same event now counts.
  m.button.which = 0;
  m.button.x = 10;
  m.button.y = 20;
  in.handleEvent(m);
  g.frames(1);
  // Stops here on a wrong count, since the lines below index both touches.
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touches()[0].fingerId, 0);
  EXPECT_EQ(in.touches()[0].position, (Vec2{480, 540}));
  EXPECT_EQ(in.touches()[1].fingerId, 1000);
  EXPECT_EQ(in.touches()[1].position, (Vec2{10, 20}));
  f.type = SDL_FINGERMOTION;
  // y keeps its 0.5 from the first event, so the finger moves from 480 to 0.5 * 1920 = 960 along x
  // alone.
  f.tfinger.x = 0.5f;
  in.handleEvent(f);
  SDL_Event mm{};
  mm.type = SDL_MOUSEMOTION;
  mm.motion.x = 30;
  mm.motion.y = 20;
  in.handleEvent(mm);
  g.frames(1);
  EXPECT_EQ(phases(in), (Phases{{0, TouchPhase::Moved}, {1000, TouchPhase::Moved}}));
  EXPECT_EQ(in.touches()[0].position, (Vec2{960, 540}));
  // Losing focus cancels every touch.
  SDL_Event w{};
  w.type = SDL_WINDOWEVENT;
  w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  in.handleEvent(w);
  g.frames(1);
  EXPECT_EQ(phases(in), (Phases{{0, TouchPhase::Canceled}, {1000, TouchPhase::Canceled}}));
}

// Every way the player looks away says so for one frame and holds "away" until he is back.
TEST(InputPlatformEvents, LookingAwayAndBack) {
  // The away and back values are window event codes. The row for the background has none, because
  // there the event type itself changes.
  struct Way { Uint32 type; Uint8 away, back; };
  const Way ways[] = {
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},   // also a hidden browser tab
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
      {SDL_APP_WILLENTERBACKGROUND, 0, 0},
  };
  for (const Way& w : ways) {
    // A new game for each way, so that being away does not carry over from the last one.
    PhysicsGame p;
    Game& g = *p.game;
    Input& in = g.input();
    g.frames(1);
    EXPECT_FALSE(in.leftThisFrame());
    SDL_Event e{};
    e.type = w.type;
    e.window.event = w.away;
    in.handleEvent(e);
    g.frames(1);
    EXPECT_TRUE(in.leftThisFrame());
    EXPECT_TRUE(in.away());
    g.frames(1);
    EXPECT_FALSE(in.leftThisFrame());
    EXPECT_TRUE(in.away());
    // Coming back is an event of its own type here; the window ways keep their type and change the
    // code.
    if (w.type == SDL_APP_WILLENTERBACKGROUND) e.type = SDL_APP_DIDENTERFOREGROUND;
    else e.window.event = w.back;
    in.handleEvent(e);
    g.frames(1);
    EXPECT_FALSE(in.away());
  }
}

// ---------------------------------------------------------------- pointer hooks

struct HookScene {
  PhysicsGame g;
  // What the hooks said, in order, as "object:hook".
  std::vector<std::string> log;
  HookScene() {
    // The sink is shared by all recorders, so one HookScene may exist at a time. It is set before
    // the scene loads, so that it is in place for the scene's objects.
    HookRecorder::sink = &log;
    // EXPECT and not ASSERT, because a fatal assertion returns from the function, which gtest does
    // not allow in a constructor.
    EXPECT_TRUE(g.game->loadScene(fixture("pointer_buttons.json").string()));
  }
  // Members are destroyed in reverse order, log before g. Clearing the sink in the body, ahead of
  // both, keeps it from pointing at a dead log while the game shuts down.
  ~HookScene() { HookRecorder::sink = nullptr; }
  // Lets the tests name world points and still feed pixels, through the camera of the scene loaded
  // at that moment.
  Vec2 screen(Vec2 world) { return g.game->scene().mainCamera()->worldToScreen(Vec3(world, 0)).xy(); }
  Input& in() { return g.game->input(); }
};

TEST(InputPointerHooks, TapGoesToTheTopmostObjectOnly) {
  struct Case { const char* name; Vec2 at; std::vector<std::string> heard; };
  const Case cases[] = {
      {"overlap: the higher order", {0.5f, 0}, {"Front:press", "Front:tap", "Front:release"}},
      {"the lower one alone", {-1.5f, 0}, {"Back:press", "Back:tap", "Back:release"}},
      {"beyond the clip range", {-5, 3}, {}},
      {"layer outside the event mask", {5, -3}, {}},
      {"nothing there", {-7, -4}, {}},
  };
  for (const Case& c : cases) {
    HookScene h;
    h.in().fingerDown(0, h.screen(c.at));
    // Two frames, one for the press and one standing still, which adds nothing to the log.
    h.g.frames(2);
    h.in().fingerUp(0, h.screen(c.at));
    h.g.frames(1);
    EXPECT_EQ(h.log, c.heard) << c.name;
  }
}

TEST(InputPointerHooks, FingerSlidingOffGetsDragsAndReleaseButNoTap) {
  HookScene h;
  h.in().fingerDown(0, h.screen({1.5f, 0}));
  h.g.frames(1);
  // Over several frames onto the lower button only.
  for (float x : {1.0f, 0.0f, -1.0f, -1.5f}) {
    // One frame per move, so four moves give four drags. They go to Front, where the press began,
    // even at -1.5 where Back lies alone; Back hears nothing.
    h.in().fingerMove(0, h.screen({x, 0}));
    h.g.frames(1);
  }
  h.g.frames(1);   // standing still: no drag
  h.in().fingerUp(0, h.screen({-1.5f, 0}));
  h.g.frames(1);
  EXPECT_EQ(h.log, (std::vector<std::string>{"Front:press", "Front:drag", "Front:drag", "Front:drag", "Front:drag",
                                             "Front:release"}));
}

TEST(InputPointerHooks, TwoFingersAtOnceTapBeforeReleaseForEach) {
  HookScene h;
  h.in().fingerDown(4, h.screen({1, 0}));
  h.in().fingerDown(2, h.screen({-1.5f, 1}));
  h.g.frames(1);
  // Lifted in the opposite order to going down, to show that the order of lifting does not decide
  // the order of the hooks.
  h.in().fingerUp(2, h.screen({-1.5f, 1}));
  h.in().fingerUp(4, h.screen({1, 0}));
  h.g.frames(1);
  // In the platform's order of the touches (first down first), each tap before its release.
  EXPECT_EQ(h.log, (std::vector<std::string>{"Front:press", "Back:press", "Front:tap", "Front:release", "Back:tap",
                                             "Back:release"}));
}

TEST(InputPointerHooks, QuickTapWithinOneFrame) {
  HookScene h;
  h.in().fingerDown(0, h.screen({1, 0}));
  h.in().fingerUp(0, h.screen({1, 0}));
  h.g.frames(1);
  // The touch is seen only as Ended, so that single phase has to yield press, tap and release
  // together.
  EXPECT_EQ(h.log, (std::vector<std::string>{"Front:press", "Front:tap", "Front:release"}));
}

TEST(InputPointerHooks, PressedObjectsThatGoAwayAreForgotten) {
  struct Case { const char* name; void (*leave)(HookScene&); };
  const Case cases[] = {
      {"destroyed", [](HookScene& h) { h.g.game->scene().destroy(*h.g.game->scene().find("Front")); }},
      {"scene changed", [](HookScene& h) { h.g.game->emptyScene(); }},
  };
  for (const Case& c : cases) {
    HookScene h;
    h.in().fingerDown(0, h.screen({1, 0}));
    h.g.frames(1);
    // The object goes while its finger is still down. The move and the lift that follow must not
    // reach it, so the log ends at the press.
    c.leave(h);
    h.g.frames(1);
    h.in().fingerMove(0, h.screen({1.2f, 0}));
    h.g.frames(1);
    h.in().fingerUp(0, h.screen({1.2f, 0}));
    h.g.frames(1);
    EXPECT_EQ(h.log, (std::vector<std::string>{"Front:press"})) << c.name;
  }
}

TEST(InputPointerHooks, EventMaskChangesWhoIsHit) {
  HookScene h;
  Camera* cam = h.g.game->scene().mainCamera();
  // Clears the one bit of that layer and leaves the others: layer 8 would clear bit value 256.
  // Front then stops answering at a point where the other tests hit it.
  cam->eventMask.bits &= ~(1u << h.g.layer("Controls"));
  h.in().fingerDown(0, h.screen({1, 0}));
  h.in().fingerUp(0, h.screen({1, 0}));
  h.g.frames(1);
  EXPECT_TRUE(h.log.empty());
  cam->eventMask.bits |= 1u << h.g.layer("Ground");
  // The same point was silent in the tap test, while its layer was outside the mask.
  h.in().fingerDown(0, h.screen({5, -3}));
  h.in().fingerUp(0, h.screen({5, -3}));
  h.g.frames(2);
  EXPECT_EQ(h.log, (std::vector<std::string>{"Ground:press", "Ground:tap", "Ground:release"}));
}

}  // namespace
}  // namespace eg::test
