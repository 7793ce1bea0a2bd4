// How the components of a mission find and talk to each other: object message
// names, tags, searched object names, the campaign's missions, and the damage,
// hit points and coin awards of every weapon and target. Hit points are the defaults of the
// components' editor-set fields; the level data may change them per object.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

/// Object message names. Every message is sent with no receiver required.
namespace Messages {
inline constexpr std::string_view OnDamage = "OnDamage";  ///< float amount; or none: turret guards / screen flash
inline constexpr std::string_view SetFlag = "SetFlag";    ///< bool: true marks a player shell, false an enemy shell
inline constexpr std::string_view OnShot = "OnShot";      ///< none: fire the player's gun
inline constexpr std::string_view OnHealthCalc = "OnHealthCalc";  ///< none: sent by the fighter missile, unanswered
/// none, to "GameManager": the player fired a shot (for the end panels' accuracy)
inline constexpr std::string_view OnPlayerShotFired = "OnPlayerShotFired";
/// none, to "GameManager": a player shell's blast reached an enemy (a collider tagged EnemyTank, RPG or Bunker)
inline constexpr std::string_view OnPlayerShellHit = "OnPlayerShellHit";
/// float, to "GameManager": the player's tank was hit from this compass bearing (degrees from
/// the tank to the shooter, 0 along +z, 90 along +x), for the HUD's hit-direction mark
inline constexpr std::string_view OnHitFrom = "OnHitFrom";
/// float 0..1, to the main camera: shake it this hard (a hit, a shot)
inline constexpr std::string_view Shake = "Shake";
}  // namespace Messages

/// Tags of scene objects and their colliders.
namespace Tags {
inline constexpr std::string_view Player = "Player";  ///< the player's tank and each of its colliders
inline constexpr std::string_view Terrain = "Terrain";
inline constexpr std::string_view Border = "Border";  ///< the mission's boundary walls
inline constexpr std::string_view EnemyTank = "EnemyTank";  ///< the three lock-on tags of the aim-ready test
inline constexpr std::string_view RPG = "RPG";
inline constexpr std::string_view Bunker = "Bunker";
inline constexpr std::string_view PlayerPoint = "playerpoint";  ///< target of the self-blasting truck
inline constexpr std::string_view Missile = "Missile";          ///< missiles of the weapons kit
inline constexpr std::string_view Aircraft = "Aircraft";        ///< helicopters and jets
}  // namespace Tags

/// Object names searched anywhere in the scene, and child paths.
namespace ObjectNames {
inline constexpr std::string_view MainPlayer = "MainPlayer";    ///< the player's tank object
inline constexpr std::string_view GameManager = "GameManager";  ///< carries the mission controller
inline constexpr std::string_view AITankHead = "Body/Head";     ///< turret below an AI tank's root
}  // namespace ObjectNames

/// The campaign's missions, counted from 0 in `currentMission`.
namespace Missions {
inline constexpr int32_t Count = 10;
/// `currentMission` of the last mission; it reads Count once the last mission is cleared.
inline constexpr int32_t LastIndex = Count - 1;
}  // namespace Missions

/// Damage amounts sent with OnDamage.
namespace Damage {
inline constexpr float PlayerShell = 10;       ///< per collider within PlayerShellBlastRadius
inline constexpr float EnemyShell = 5;         ///< per "Player" collider within EnemyShellBlastRadius
inline constexpr float HelicopterRocket = 2;   ///< to the "Player" object its forward ray hits
inline constexpr float HomingMissile = 10;     ///< to "MainPlayer"
inline constexpr float WarheadMessage = 8;     ///< to a "Player" object the warhead touches
inline constexpr int32_t WarheadHitPoints = 20;  ///< default integer damage of the warhead to DamageManager
inline constexpr float PlayerShellBlastRadius = 10;
inline constexpr float EnemyShellBlastRadius = 3;
}  // namespace Damage

/// Starting hit points of each target kind.
namespace HitPoints {
inline constexpr float PlayerTankAtMissionStart = 120;  ///< set by the mission controller
inline constexpr float PlayerTankAtProcessStart = 100;
inline constexpr float AITank = 200;
inline constexpr float Bunker = 100;
inline constexpr float Soldier = 9;
inline constexpr int32_t DamageManager = 100;
/// Hit points that fill the player's health bar, by the saved "SelectedTank" (0..3). The standard
/// tank starts every mission with PlayerTankAtMissionStart: a bar over 90 stood full through the
/// first 30 points of damage and hid what was left, so it divides by what the tank starts with.
inline constexpr std::array<float, 4> HealthBarFull = {PlayerTankAtMissionStart, 120, 150, 170};
}  // namespace HitPoints

/// Coins added to the saved "Coins" (see AwardCoins in saved_keys.h).
namespace CoinAward {
inline constexpr int32_t AITank = 100;
inline constexpr int32_t Bunker = 10;
inline constexpr int32_t Soldier = 50;  ///< killed by damage or run over by the player
inline constexpr int32_t Jet = 15;
inline constexpr int32_t DamageManager = 150;  ///< an object with the kit's hit-point component
inline constexpr int32_t Reward = 3000;        ///< a Reward component's first activation
inline constexpr int32_t MainMenuReward = 1000;   ///< RewardCoins of the main menu
inline constexpr int32_t WelcomeGift = 1000;      ///< WelcomeOkay of the home screen
inline constexpr int32_t HomeScreenReward = 1000;  ///< RewardUser of the home screen
inline constexpr int32_t RewardedVideo = 1000;     ///< a rewarded video watched to the end
inline constexpr int32_t DebugKey = 14000;         ///< the E key on the home screen
}  // namespace CoinAward
