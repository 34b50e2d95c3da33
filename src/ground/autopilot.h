#pragma once
// A player for the ground levels, for headless runs and demos: it plays through the same
// keyboard keys and finger taps a person uses. It closes guide windows with their OK and next
// buttons, runs, jumps over alien bullets, fires at soldiers and upward at UFOs, picks up gifts
// when nothing threatens, and walks out on the left after the win. It never answers the
// advertising window.

namespace eg {

class Game;

// Hooks the autopilot into every frame of the game, before the frame's input is read. An
// existing Game::beforeFrame hook (the input script) keeps running first.
void installAutopilot(Game& game);

}  // namespace eg
