#pragma once
// Windows that freeze the game (the advertising window, the guide windows) take the pointer and
// the back key while they are up; the buttons inside them open and close them with the engine.
#include "platform/scene/behaviour.h"

namespace eg {

// `window` must hold the button; a button outside its window leaves the pointer alone.
// `backButton` is the button the back key taps while the window is up, `confirmButton` the one
// Enter taps; null for nothing.
void openModalWindow(Behaviour& button, GameObject* window, GameObject* backButton, GameObject* confirmButton = nullptr);
void closeModalWindow(Behaviour& button, GameObject* window);

}  // namespace eg
