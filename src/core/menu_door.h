#pragma once
// What the level flow, on core's floor, tells or asks the menus above it. The menus fill it in
// when they register their behaviours; until then nothing is muted and nothing is passed on.
namespace eg {

struct MenuDoor {
  bool (*muted)() = nullptr;             // the sound switch is off
  void (*offerCoins)(int) = nullptr;     // the coins the advertising window offers to double
  void (*openOnLevelMap)() = nullptr;    // the next menu opens on its level map, not its front page
};

MenuDoor& menuDoor();

// The door's calls, safe before the menus filled it in.
bool soundMuted();
void offerCoins(int count);
void openMenuOnLevelMap();

}  // namespace eg
