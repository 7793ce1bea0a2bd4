/*
 * Shows and changes three saved settings: difficulty, aim assist and aim speed. The button
 * handlers only write to the saved store, and OnUpdate reads the store again each frame and
 * redraws the rows from it, so the store is the one link between a press and what is lit. No
 * choice is kept in the component itself. Without a store, presses do nothing and the buttons keep
 * their last look.
 */
#include "frontend/game_settings.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "state/difficulty.h"
#include "state/saved_keys.h"
#include "state/saved_store.h"

namespace {

std::string_view NoteOf(DifficultyLevel level) {
    switch (level) {
        case DifficultyLevel::Easy: return "Easy: enemies hit softer, fire less often and miss more.";
        case DifficultyLevel::Hard: return "Hard: enemies hit harder, fire sooner, aim closer.";
        // Normal leaves the switch and shares the final return, so a value outside the three
        // levels also gets a text.
        case DifficultyLevel::Normal: break;
    }
    return "Normal: the battle as it was made.";
}

void Save(eng::Engine& engine, DifficultyLevel level) {
    if (eng::PreferencesStore* store = SavedStore(engine)) SaveDifficulty(*store, level);
}

void Save(eng::Engine& engine, AimAssistLevel level) {
    if (eng::PreferencesStore* store = SavedStore(engine)) SaveAimAssist(*store, level);
}

}  // namespace

void GameSettings::OnUpdate() {
    const eng::Input* in = engine().Get<eng::Input>();
    const bool fingerSeen = in && in->fingerPresent();
    const eng::PreferencesStore* store = SavedStore(engine());
    if (!store) return;
    const DifficultyLevel level = SavedDifficulty(*store);
    Light(easy.get(), level == DifficultyLevel::Easy);
    Light(normal.get(), level == DifficultyLevel::Normal);
    Light(hard.get(), level == DifficultyLevel::Hard);
    if (difficultyNote) difficultyNote->text = NoteOf(level);
    const AimAssistLevel assist = EffectiveAimAssist(*store, fingerSeen);
    Light(assistOff.get(), assist == AimAssistLevel::Off);
    Light(assistLow.get(), assist == AimAssistLevel::Low);
    Light(assistHigh.get(), assist == AimAssistLevel::High);
    int32_t aim = store->GetInt(SavedKeys::AimSensitivity);
    if (aim <= 0) aim = kAimNormal;  // never chosen: the game's default
    // Halfway points between the presets: (12 + 20) / 2 = 16 and (20 + 30) / 2 = 25. A saved 16
    // lights slow, 17 to 24 normal, 25 and above fast, so exactly one choice is lit even for a
    // value that is no preset.
    const int32_t slowFromHere = (kAimSlow + kAimNormal) / 2, fastFromHere = (kAimNormal + kAimFast) / 2;
    Light(aimSlow.get(), aim <= slowFromHere);
    Light(aimNormal.get(), aim > slowFromHere && aim < fastFromHere);
    Light(aimFast.get(), aim >= fastFromHere);
}

void GameSettings::SaveAimSpeed(int32_t hundredths) {
    if (eng::PreferencesStore* store = SavedStore(engine())) store->SetInt(SavedKeys::AimSensitivity, hundredths);
}

// Sets both states in full, since the same button is passed lit in one frame and unlit in another.
// A row may lack a button: null is skipped.
void GameSettings::Light(eng::Button* button, bool lit) const {
    if (!button) return;
    button->color = lit ? litColor : idleColor;
    button->textColor = lit ? litTextColor : idleTextColor;
    button->selected = lit;
}

void GameSettings::SetEasy() { Save(engine(), DifficultyLevel::Easy); }
void GameSettings::SetNormal() { Save(engine(), DifficultyLevel::Normal); }
void GameSettings::SetHard() { Save(engine(), DifficultyLevel::Hard); }
void GameSettings::AssistOff() { Save(engine(), AimAssistLevel::Off); }
void GameSettings::AssistLow() { Save(engine(), AimAssistLevel::Low); }
void GameSettings::AssistHigh() { Save(engine(), AimAssistLevel::High); }
void GameSettings::AimSlow() { SaveAimSpeed(kAimSlow); }
void GameSettings::AimNormal() { SaveAimSpeed(kAimNormal); }
void GameSettings::AimFast() { SaveAimSpeed(kAimFast); }
