#pragma once
// A player for headless runs and demos: it plays through the same keys and finger taps a person
// uses. A shared driver closes guide windows with their OK and next buttons (after a moment of
// reading) and hands every other frame to the pilot of the scene's kind of level. It never
// answers the advertising window.

namespace eg {

class Game;

// Hooks the autopilot into every frame of the game, before the frame's input is read. An
// existing Game::beforeFrame hook (the input script) keeps running first.
void installAutopilot(Game& game);

}  // namespace eg
