// The keys the game keeps in the preferences store, and the few rules that
// read or write more than one of them.
//
// Every integer read without a value reads 0 and every text reads "", so a
// fresh install takes the zero path everywhere. Coins, progress and settings are
// written to the store at once; the store's owner decides when to flush.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/prefs/preferences.h"
#include "state/protocol.h"

namespace SavedKeys {

// Progress and coins
inline constexpr std::string_view Coins = "Coins";          ///< int: coin balance
inline constexpr std::string_view MaxLevel = "MaxLevel";    ///< int: highest mission number cleared, 0 when none
inline constexpr std::string_view NextToPlay = "NextToPlay";  ///< int: 1 left by the next button, 0 by the main menu
inline constexpr std::string_view NextLevelPlay = "nextlevelplay";  ///< int: 0 written at every start

// Settings and consent
inline constexpr std::string_view Sound = "Sound";            ///< int: non-zero mutes
inline constexpr std::string_view PlayerName = "PlayerName";  ///< text: the player's chosen name
inline constexpr std::string_view Name = "Name";              ///< int: 1 once a name was confirmed
inline constexpr std::string_view GDPRPenal = "GDPRPenal";    ///< int: 1 once privacy consent was accepted
inline constexpr std::string_view AdmobGdpr = "AdmobGdpr";    ///< int: 1 once ad consent was given
inline constexpr std::string_view Welcomegift = "Welcomegift";  ///< int: 1 once the welcome gift was collected
/// int: aiming drag sensitivity in hundredths of a degree per pixel (20 = 0.2°/px); 0 or absent: the default
inline constexpr std::string_view AimSensitivity = "AimSensitivity";
inline constexpr std::string_view MoreGamesReward = "MoreGamesReward";  ///< int: 1 once the more-games reward was paid
/// int: enemy difficulty, 0 or absent normal, 1 easy, 2 hard (see difficulty.h)
inline constexpr std::string_view Difficulty = "Difficulty";
/// int: aim assist, 0 or absent not chosen (off until touch input is seen), 1 off, 2 low, 3 high
inline constexpr std::string_view AimAssist = "AimAssist";

// Read by the game but written by nothing yet; they read 0 or "" in every install
inline constexpr std::string_view GameMode = "GameMode";            ///< text: compared with "Levels"
inline constexpr std::string_view LevelID = "LevelID";              ///< int: level object the loader shows
inline constexpr std::string_view SelectedTank = "SelectedTank";    ///< int: player tank 0..3
inline constexpr std::string_view RateUs = "RateUs";                ///< int: non-zero never offers the rate pop-up
inline constexpr std::string_view MissionStatus = "MissionStatus";  ///< int: 0 warzone, 1 leapord
inline constexpr std::string_view Mission2 = "Mission2";            ///< int: 1 shows the lock object
inline constexpr std::string_view CarID = "CarID";                  ///< int: vehicle being customised

// Vehicle and environment customisation
inline constexpr std::string_view CarColorPrefix = "CarColor";  ///< followed by a vehicle index, see CarColorKey
inline constexpr std::string_view FirstRun = "FirstRun";        ///< int: kFirstRunDone once the first-run defaults are written
inline constexpr std::string_view LevelNum = "LevelNum";
inline constexpr std::string_view AmbientSound = "AmbientSound";
inline constexpr std::string_view Sea = "Sea";
inline constexpr std::string_view Car0 = "Car0";
inline constexpr std::string_view LevelXP = "LevelXP";
inline constexpr std::string_view CarColor0 = "CarColor0";
inline constexpr std::string_view CarColor1 = "CarColor1";
inline constexpr std::string_view CarPatternPrefix = "CarPattern";  ///< followed by a vehicle index: camouflage pattern
inline constexpr std::string_view OwnedColorPrefix = "OwnedColor";  ///< followed by a colour number: 1 once bought
inline constexpr std::string_view OwnedPatternPrefix = "OwnedPattern";  ///< followed by a pattern number: 1 once bought
/// Suffixes of the thirty numbered keys: "0Ring0", "0Spoiler0", "0Mirror0", ... "9Mirror0".
inline constexpr std::string_view RingSuffix = "Ring0";
inline constexpr std::string_view SpoilerSuffix = "Spoiler0";
inline constexpr std::string_view MirrorSuffix = "Mirror0";

/// "FirstRun" holds this once the defaults have been written.
inline constexpr int32_t kFirstRunDone = 3;
/// `maxLevelIndex` is the saved "MaxLevel" clamped to this range.
inline constexpr int32_t kMinLevelIndex = 0;
inline constexpr int32_t kMaxLevelIndex = Missions::Count;

}  // namespace SavedKeys

/// The first-run defaults in the order they are written.
const std::vector<std::pair<std::string, int32_t>>& FirstRunDefaults();

/// Writes FirstRunDefaults() in order unless "FirstRun" already reads kFirstRunDone; then touches nothing.
void WriteFirstRunDefaults(eng::PreferencesStore& store);

/// Raises "MaxLevel" to `currentMission` when it is lower; it never decreases.
void RaiseMaxLevel(eng::PreferencesStore& store, int32_t currentMission);

/// Adds `amount` to "Coins" (read, add, write) and returns the new balance.
/// The balance stops at the 32-bit limits instead of wrapping round.
int32_t AwardCoins(eng::PreferencesStore& store, int32_t amount);

/// "CarColor" followed by the vehicle index in decimal, e.g. "CarColor2".
std::string CarColorKey(int32_t carId);
/// "CarPattern" followed by the vehicle index in decimal: the garage's camouflage pattern.
std::string CarPatternKey(int32_t carId);
/// The colour key of the vehicle being customised ("CarID"; "CarColor0" when absent).
std::string SelectedCarColorKey(const eng::PreferencesStore& store);

/// True when "Sound" holds a non-zero value.
bool IsMuted(const eng::PreferencesStore& store);

/// The saved "MaxLevel" clamped to 0..10, the value `maxLevelIndex` takes.
int32_t MaxLevelIndexFromSaved(const eng::PreferencesStore& store);
