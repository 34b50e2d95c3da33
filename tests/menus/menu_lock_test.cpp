// Lock thresholds of the level map and what a locked entry ignores.
#include "menu_fixture.h"

#include "core/character.h"
#include "menus/buttons.h"

namespace eg::test {
namespace {

// The threshold is the lowest stored progress that opens the entry.
struct Entry { const char* name; int threshold; };
constexpr Entry kEntries[] = {
    {"Two Button", 2}, {"Three Button", 3}, {"Four Button", 4}, {"Five Button", 5}, {"Six Button", 6},
    {"Seven Button", 7}, {"Eight Button", 8}, {"Nine Button", 9}, {"Ten Button", 10}, {"Final Button", 11},
};

class MapLocks : public MenuGame, public ::testing::WithParamInterface<int> {};

TEST_P(MapLocks, EachEntryOpensAtItsThreshold) {
  const int progress = GetParam();
  prefs().setString("GameLanguage", "English");
  prefs().setInt("Progress", progress);
  open("Menu");
  for (const Entry& e : kEntries) {
    auto& b = component<Buttons>(e.name);
    // Progress equal to the threshold already opens an entry: at 5, "Five Button" is open and "Six
    // Button" is locked.
    EXPECT_EQ(b.locked, progress < e.threshold) << e.name << " at " << progress;
    EXPECT_EQ(b.progress, progress);
    const std::string sprite = spriteOf(e.name);
    // The sprite must agree with the lock in both directions, so an open entry with a locked
    // picture fails as well.
    EXPECT_EQ(sprite.ends_with("_locked"), b.locked) << e.name << ": " << sprite;
  }
  EXPECT_FALSE(component<Buttons>("One Button").locked);
  EXPECT_FALSE(component<Buttons>("Challenges Button").locked);
  EXPECT_EQ(spriteOf("One Button"), "menu_intro_node");
}

// Covers a negative value, both sides of the last threshold (10 leaves only "Final Button" locked,
// 11 opens it) and values beyond the map.
INSTANTIATE_TEST_SUITE_P(Progress, MapLocks, ::testing::Values(-3, 0, 2, 5, 10, 11, 12, 40));


using LockedEntry = MenuGame;

TEST_F(LockedEntry, IgnoresTheTapAndClicksNot) {
  prefs().setString("GameLanguage", "English");
  // Two short of what "Six Button" needs.
  prefs().setInt("Progress", 4);
  open("Menu");
  tap("Play Button");
  // An open Ground entry would write 100, so a 7 that stays shows that the tap set nothing.
  state::Character::lives = 7;
  int before = clicks();
  press("Six Button");
  // A locked entry still shows that it is pressed; only the click and the entry itself are left
  // out.
  EXPECT_EQ(spriteOf("Six Button"), "menu_level_5_locked_pressed");
  release("Six Button");
  EXPECT_EQ(spriteOf("Six Button"), "menu_level_5_locked");
  EXPECT_EQ(clicks(), before);
  EXPECT_EQ(state::Character::lives, 7);
  EXPECT_TRUE(shown("Six Button"));
  EXPECT_EQ(scene().findIncludingInactive("Loader"), nullptr);
}

TEST_F(LockedEntry, CheckProgressWritesAMissingKey) {
  prefs().setString("GameLanguage", "English");
  open("Menu");
  // The menu writes this key as it opens, so it is deleted afterwards; otherwise hasKey would
  // prove nothing about CheckProgress().
  prefs().deleteKey("Progress");
  component<Buttons>("Three Button").CheckProgress();
  EXPECT_TRUE(prefs().hasKey("Progress"));
  EXPECT_TRUE(component<Buttons>("Three Button").locked);
}

}  // namespace
}  // namespace eg::test
