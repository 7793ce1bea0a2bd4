#include "state/difficulty.h"

namespace {

// Saved values of "AimAssist": 0 (absent) means the player has not chosen.
constexpr int32_t kAimAssistOffSaved = 1;
constexpr int32_t kAimAssistLowSaved = 2;
constexpr int32_t kAimAssistHighSaved = 3;

}  // namespace

DifficultyScale ScaleOf(DifficultyLevel level) {
    switch (level) {
        // Easy: a hit costs 60 %, shots come 1.4 times as far apart, the aim wanders 1.8 times as
        // far: about 40 % of normal's damage per second, and more misses on top.
        case DifficultyLevel::Easy: return {0.6f, 1.4f, 1.8f};
        // Hard: a hit costs 30 % more, shots come 20 % sooner, the aim is 40 % tighter: about 1.6
        // times normal's damage per second before the better aim.
        case DifficultyLevel::Hard: return {1.2f, 0.85f, 0.6f};
        case DifficultyLevel::Normal: break;
    }
    return {};
}

std::string_view DifficultyName(DifficultyLevel level) {
    switch (level) {
        case DifficultyLevel::Easy: return "easy";
        case DifficultyLevel::Hard: return "hard";
        case DifficultyLevel::Normal: break;
    }
    return "normal";
}

std::optional<DifficultyLevel> ParseDifficulty(std::string_view name) {
    for (DifficultyLevel level : {DifficultyLevel::Easy, DifficultyLevel::Normal, DifficultyLevel::Hard})
        if (name == DifficultyName(level)) return level;
    return std::nullopt;
}

DifficultyLevel SavedDifficulty(const eng::PreferencesStore& store) {
    switch (store.GetInt(SavedKeys::Difficulty)) {
        case static_cast<int32_t>(DifficultyLevel::Easy): return DifficultyLevel::Easy;
        case static_cast<int32_t>(DifficultyLevel::Hard): return DifficultyLevel::Hard;
        default: return DifficultyLevel::Normal;
    }
}

void SaveDifficulty(eng::PreferencesStore& store, DifficultyLevel level) {
    store.SetInt(SavedKeys::Difficulty, static_cast<int32_t>(level));
}

std::string_view AimAssistName(AimAssistLevel level) {
    switch (level) {
        case AimAssistLevel::Low: return "low";
        case AimAssistLevel::High: return "high";
        case AimAssistLevel::Off: break;
    }
    return "off";
}

bool AimAssistChosen(const eng::PreferencesStore& store) {
    int32_t saved = store.GetInt(SavedKeys::AimAssist);
    return saved >= kAimAssistOffSaved && saved <= kAimAssistHighSaved;
}

AimAssistLevel EffectiveAimAssist(const eng::PreferencesStore& store, bool touchSeen) {
    switch (store.GetInt(SavedKeys::AimAssist)) {
        case kAimAssistOffSaved: return AimAssistLevel::Off;
        case kAimAssistLowSaved: return AimAssistLevel::Low;
        case kAimAssistHighSaved: return AimAssistLevel::High;
        default: return touchSeen ? AimAssistLevel::Low : AimAssistLevel::Off;
    }
}

void SaveAimAssist(eng::PreferencesStore& store, AimAssistLevel level) {
    store.SetInt(SavedKeys::AimAssist, static_cast<int32_t>(level) + kAimAssistOffSaved);
}
