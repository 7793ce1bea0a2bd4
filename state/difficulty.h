// The player's difficulty level and aim-assist setting, and what each one means in numbers.
//
// Difficulty scales three things of every enemy: the damage the player's tank takes, the time
// between an enemy's shots and the spread of an enemy's aim. Normal is exactly 1 on each, so
// the level data's numbers hold as they stand. Enemies read the scale once, on their first
// activation; the level is chosen in the menu, never in the middle of a mission.
//
// Aim assist pulls the player's crosshair gently toward the enemy nearest it, inside a small
// cone (tank/aim_assist.h). Unchosen, it stays off for keyboard and mouse and turns on (low)
// once the game sees a touch.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/prefs/preferences.h"
#include "state/saved_keys.h"

enum class DifficultyLevel : int32_t { Normal = 0, Easy = 1, Hard = 2 };

struct DifficultyScale {
    float damage = 1;      ///< factor on every hit the player's tank takes
    float firePeriod = 1;  ///< factor on the seconds between an enemy's shots (above 1 fires less often)
    float aimError = 1;    ///< factor on an enemy's random aim offset
};

/// The factors of one level; Normal is {1, 1, 1} exactly.
DifficultyScale ScaleOf(DifficultyLevel level);

/// "easy", "normal" or "hard".
std::string_view DifficultyName(DifficultyLevel level);
/// The level named `name` ("easy", "normal", "hard"); nothing for any other text.
std::optional<DifficultyLevel> ParseDifficulty(std::string_view name);

/// The saved "Difficulty"; absent or any value other than 1 or 2 reads Normal.
DifficultyLevel SavedDifficulty(const eng::PreferencesStore& store);
void SaveDifficulty(eng::PreferencesStore& store, DifficultyLevel level);

enum class AimAssistLevel : int32_t { Off = 0, Low = 1, High = 2 };

/// "off", "low" or "high".
std::string_view AimAssistName(AimAssistLevel level);

/// The assist in force: the saved choice, or, when the player has not chosen, Low once a finger
/// has touched the screen (Input::fingerPresent) and Off before.
AimAssistLevel EffectiveAimAssist(const eng::PreferencesStore& store, bool touchSeen);
/// True once the player picked a level in the settings.
bool AimAssistChosen(const eng::PreferencesStore& store);
void SaveAimAssist(eng::PreferencesStore& store, AimAssistLevel level);

