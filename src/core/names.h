#pragma once
// The game's own names that code tests: preference keys, tags and looked-up object names. Use
// these instead of string literals, so that a typo is a compile error.

namespace eg {

namespace key {
inline constexpr char Character_[] = "Character_";   // + 1..6: the hero is owned
inline constexpr char Credits[] = "Credits";
inline constexpr char Date_[] = "Date_";             // + 0..9
inline constexpr char EffectsVolume[] = "EffectsVolume";   // 0..100, see core/audio_volumes.h
inline constexpr char GameLanguage[] = "GameLanguage";
inline constexpr char Highscore[] = "Highscore";
inline constexpr char MusicVolume[] = "MusicVolume";       // 0..100, see core/audio_volumes.h
inline constexpr char NewChallenge[] = "NewChallenge";
inline constexpr char NewSession[] = "NewSession";
inline constexpr char Progress[] = "Progress";
inline constexpr char Scores_[] = "Scores_";         // + 0..9
inline constexpr char Selected[] = "Selected";
inline constexpr char soundOn[] = "soundOn";
}  // namespace key

// Values stored under the keys.
namespace value {
inline constexpr char English[] = "English";
inline constexpr char Russian[] = "Russian";
inline constexpr char Character_1[] = "Character_1";
}  // namespace value

namespace tag {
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
inline constexpr char lightUFO[] = "lightUFO";
inline constexpr char NumberButton[] = "NumberButton";
inline constexpr char Player[] = "Player";
inline constexpr char PlayerBullet[] = "PlayerBullet";
inline constexpr char PlayerBulletRocket[] = "PlayerBulletRocket";
inline constexpr char PlayerBulletRound[] = "PlayerBulletRound";
inline constexpr char RobotBomber[] = "RobotBomber";
}  // namespace tag

// Names of objects that behaviours look up.
namespace obj {
inline constexpr char Arrow[] = "Arrow";
inline constexpr char Control[] = "Control";
inline constexpr char FinalButton[] = "Final Button";
inline constexpr char MainCamera[] = "Main Camera";
inline constexpr char Player[] = "Player";
inline constexpr char Scenario[] = "Scenario";
inline constexpr char SpaceShip[] = "SpaceShip";
inline constexpr char UFOLight[] = "UFOLight";
}  // namespace obj

// Moments a script gives a theme of their own (assets/music/themes.json, "cues").
namespace cue {
inline constexpr char closingMovie[] = "closingMovie";
}  // namespace cue

}  // namespace eg
