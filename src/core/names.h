/*
 * Gathers the strings that code shares with saved preferences, scene data and the string tables,
 * grouped in one namespace per use. The namespaces matter because the same word can occur in
 * several of them, as Player does among the tags and the object names. The compiler catches a
 * misspelt constant, but not a text that differs from the data it must match, so change a text
 * only together with that data. The constants are character arrays: compare them through a string
 * or string_view, since == between two arrays compares addresses.
 */
#pragma once
// The game's own names that code tests: preference keys, tags and looked-up object names. Use
// these instead of string literals, so that a typo is a compile error.

namespace eg {

namespace key {
// Kept apart from Highscore, so a best score made with assist on does not overwrite the ordinary
// one.
inline constexpr char AssistHighscore[] = "AssistHighscore";   // the Challenges best with assist on
// A trailing underscore marks a prefix: the number is appended to form the real key, so hero 3 is
// stored under "Character_3".
inline constexpr char Character_[] = "Character_";   // + 1..6: the hero is owned
inline constexpr char Credits[] = "Credits";
// Shares its 0..9 suffix range with Scores_, which makes ten keys for each prefix, "Date_0" to
// "Date_9".
inline constexpr char Date_[] = "Date_";             // + 0..9
// Type, range and default come from the table in player_prefs.cpp, which also covers MusicVolume.
// Read both through prefNumber() to get the clamping.
inline constexpr char EffectsVolume[] = "EffectsVolume";   // 0..100, see core/audio_volumes.h
inline constexpr char GameLanguage[] = "GameLanguage";
inline constexpr char Highscore[] = "Highscore";
inline constexpr char MusicVolume[] = "MusicVolume";       // 0..100, see core/audio_volumes.h
inline constexpr char NewChallenge[] = "NewChallenge";
inline constexpr char NewSession[] = "NewSession";
inline constexpr char Progress[] = "Progress";
inline constexpr char Scores_[] = "Scores_";         // + 0..9
inline constexpr char Selected[] = "Selected";
// Begins with a small letter, unlike the other keys. The spelling is part of the stored key, so
// tidying it would lose the saved value.
inline constexpr char soundOn[] = "soundOn";
}  // namespace key

// Values stored under the keys.
namespace value {
// These are contents, not keys: they are what a preference holds, and saves already written
// contain these exact words.
inline constexpr char English[] = "English";
inline constexpr char Russian[] = "Russian";
// The same text as the prefix key::Character_ followed by 1, so the value also reads as the first
// hero's ownership key. Keep the two spellings in step.
inline constexpr char Character_1[] = "Character_1";
}  // namespace value

namespace tag {
// Tags mark a kind of object and may be shared by many, while the names in obj below pick out
// objects by what they are called.
inline constexpr char AlienBomb[] = "AlienBomb";
inline constexpr char AlienBullet[] = "AlienBullet";
inline constexpr char AspirineGift[] = "AspirineGift";
inline constexpr char Asteroid[] = "Asteroid";
inline constexpr char BulletsGift[] = "BulletsGift";
inline constexpr char ButtonWithText[] = "ButtonWithText";
inline constexpr char Car[] = "Car";
inline constexpr char CoinGift[] = "CoinGift";
inline constexpr char Enemy[] = "Enemy";
inline constexpr char Finish[] = "Finish";
inline constexpr char FlyingTransport[] = "FlyingTransport";
inline constexpr char Kometa[] = "Kometa";
// Not to be confused with obj::UFOLight: the word order and the capitals differ, and one is a tag,
// the other an object name.
inline constexpr char lightUFO[] = "lightUFO";
inline constexpr char NumberButton[] = "NumberButton";
inline constexpr char Player[] = "Player";
// The three PlayerBullet tags are separate strings, so an equality test for this one does not
// match a rocket or a round.
inline constexpr char PlayerBullet[] = "PlayerBullet";
inline constexpr char PlayerBulletRocket[] = "PlayerBulletRocket";
inline constexpr char PlayerBulletRound[] = "PlayerBulletRound";
inline constexpr char RobotBomber[] = "RobotBomber";
}  // namespace tag

// Names of objects that behaviours look up.
namespace obj {
inline constexpr char Arrow[] = "Arrow";
inline constexpr char Control[] = "Control";
// The text has a space that the constant's name cannot show, as has MainCamera. The lookup needs
// the space.
inline constexpr char FinalButton[] = "Final Button";
inline constexpr char MainCamera[] = "Main Camera";
inline constexpr char Player[] = "Player";
inline constexpr char Scenario[] = "Scenario";
inline constexpr char SpaceShip[] = "SpaceShip";
inline constexpr char UFOLight[] = "UFOLight";
}  // namespace obj

// Moments a script gives a theme of their own (assets/music/themes.json, "cues").
namespace cue {
// Must match the entry under "cues" in the themes file letter for letter.
inline constexpr char closingMovie[] = "closingMovie";
}  // namespace cue

// String-table keys that code shows (assets/strings/*.json); scenes name theirs in their data.
namespace text {
// The part before the dot groups the texts by where they appear. A new constant does not enter
// kShownByCode below by itself: that list is written by hand, so add the constant there too.
inline constexpr char AlienForces[] = "hud.alien_forces";
inline constexpr char AlienFleet[] = "hud.alien_fleet";
inline constexpr char AsteroidBelt[] = "hud.asteroid_belt";
inline constexpr char LevelCompleted[] = "hud.level_completed";
inline constexpr char AsteroidBeltPassed[] = "hud.asteroid_belt_passed";
inline constexpr char GameOver[] = "hud.game_over";
// {0} marks the place in the translated text where the value goes, so each language can put it
// where its grammar wants it.
inline constexpr char YouScored[] = "hud.you_scored";          // {0}: the points
inline constexpr char RunHighscore[] = "hud.run_highscore";    // {0}: the highscore
inline constexpr char AreYouSure[] = "menu.are_you_sure";
inline constexpr char Guide[] = "menu.guide";
inline constexpr char Health[] = "shop.health";
inline constexpr char ShootingRate[] = "shop.shooting_rate";
inline constexpr char Damage[] = "shop.damage";
inline constexpr char AdCollected[] = "ad.collected";
inline constexpr char AdDouble[] = "ad.double";
inline constexpr char AdRecommendation[] = "ad.recommendation";
inline constexpr char YourHighscore[] = "highscore.best";      // {0}: the highscore
inline constexpr char HighscoreHint[] = "highscore.hint";
inline constexpr char ChallengesWelcome[] = "challenges.welcome";
inline constexpr char ChallengesAbout[] = "challenges.about";
// Pages are numbered from 1, and each has its own constant, so another page needs a new constant
// as well as a new text.
inline constexpr char IntroPage1[] = "intro.page_1";
inline constexpr char IntroPage2[] = "intro.page_2";
inline constexpr char IntroPage3[] = "intro.page_3";
inline constexpr char IntroPage4[] = "intro.page_4";
inline constexpr char IntroPage5[] = "intro.page_5";
inline constexpr char FinalCaption1[] = "final.caption_1";
inline constexpr char FinalCaption2[] = "final.caption_2";
inline constexpr char FinalCaption3[] = "final.caption_3";
inline constexpr char FinalCaption4[] = "final.caption_4";
inline constexpr char FinalCaption5[] = "final.caption_5";
inline constexpr char FinalCaption6[] = "final.caption_6";
// PressKey and PressPad are separate texts for the keyboard and the gamepad, and both name the
// action in {0}.
inline constexpr char PressKey[] = "settings.press_key";       // {0}: the action
inline constexpr char PressPad[] = "settings.press_pad";       // {0}: the action
inline constexpr char KeyTaken[] = "settings.key_taken";       // {0}: the action that has it
inline constexpr char KeyFixed[] = "settings.key_fixed";
inline constexpr char KeysRestored[] = "settings.keys_restored";
inline constexpr char SaveExported[] = "settings.save_exported";
inline constexpr char SaveFailed[] = "settings.save_failed";
inline constexpr char SaveMissing[] = "settings.save_missing";
inline constexpr char SaveDamaged[] = "settings.save_damaged";
// Action names as the player reads them. The part after the dot keeps its inner capitals, as in
// "action.fireUp".
inline constexpr char ActionLeft[] = "action.left";
inline constexpr char ActionRight[] = "action.right";
inline constexpr char ActionJump[] = "action.jump";
inline constexpr char ActionFire[] = "action.fire";
inline constexpr char ActionFireUp[] = "action.fireUp";
inline constexpr char ActionShipUp[] = "action.shipUp";
inline constexpr char ActionShipDown[] = "action.shipDown";
inline constexpr char ActionPause[] = "action.pause";

// Every key above, for the asset checker's look for unused and missing texts.
inline constexpr const char* kShownByCode[] = {
    AlienForces, AlienFleet, AsteroidBelt, LevelCompleted, AsteroidBeltPassed, GameOver, YouScored,
    AreYouSure, Guide, Health, ShootingRate, Damage, AdCollected, AdDouble, AdRecommendation,
    YourHighscore, HighscoreHint, ChallengesWelcome, ChallengesAbout, IntroPage1, IntroPage2,
    IntroPage3, IntroPage4, IntroPage5, FinalCaption1, FinalCaption2, FinalCaption3, FinalCaption4,
    FinalCaption5, FinalCaption6, PressKey, PressPad, KeyTaken, KeyFixed, KeysRestored,
    SaveExported, SaveFailed, SaveMissing, SaveDamaged, ActionLeft,
    ActionRight, ActionJump, ActionFire, ActionFireUp, ActionShipUp, ActionShipDown, ActionPause};
}  // namespace text

}  // namespace eg
