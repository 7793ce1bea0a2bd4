#include "state/difficulty.h"

namespace {

// Saved values of "AimAssist": 0 (absent) means the player has not chosen.
constexpr int32_t kAimAssistOffSaved = 1;
constexpr int32_t kAimAssistLowSaved = 2;
constexpr int32_t kAimAssistHighSaved = 3;

}  // namespace

DifficultyScale ScaleOf(DifficultyLevel level) {
    switch (level) {
        // Easy: a hit costs half, shots come 1.6 times as far apart, the aim wanders twice as far.
        case DifficultyLevel::Easy: return {0.5f, 1.6f, 2.0f};
        // Hard: a hit costs half as much again, shots come 30 % sooner, the aim is twice as tight.
        case DifficultyLevel::Hard: return {1.5f, 0.7f, 0.5f};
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
