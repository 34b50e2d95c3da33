#pragma once
// The web page's view into the running game: the page's scripts (and the browser test) ask for
// the scene, the screen point of a named object and a state dump through exported C functions.
namespace eg {

class Game;

void webPageAttach(Game& game);
void webPageDetach();

}  // namespace eg
