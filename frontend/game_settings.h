// GameSettings: the difficulty, aim-assist and aim-speed rows of the home screen's settings panel.
//
// Each row is three buttons; the one in force is drawn lit and selected (a bright fill with dark
// text inside a thick light frame, the others dark with light text), and `difficultyNote` says in words what the chosen level does.
// A press saves the choice at once ("Difficulty", "AimAssist", "AimSensitivity": slow, normal and
// fast turn the view 0.12, 0.2 and 0.3 degrees per pixel dragged). Until the player picks an aim
// assist, the row shows the one in force: off, or low once a finger has touched the screen.
//
//   {"type": "GameSettings", "easy": "Canvas/Settings/Easy#Button", ..., "difficultyNote": "...#Label"}
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

class GameSettings : public eng::Behaviour {
public:
    ENG_COMPONENT(GameSettings)
    static void Describe(eng::ClassBuilder<GameSettings>& c) {
        c.Field("easy", &GameSettings::easy);
        c.Field("normal", &GameSettings::normal);
        c.Field("hard", &GameSettings::hard);
        c.Field("assistOff", &GameSettings::assistOff);
        c.Field("assistLow", &GameSettings::assistLow);
        c.Field("assistHigh", &GameSettings::assistHigh);
        c.Field("aimSlow", &GameSettings::aimSlow);
        c.Field("aimNormal", &GameSettings::aimNormal);
        c.Field("aimFast", &GameSettings::aimFast);
        c.Field("difficultyNote", &GameSettings::difficultyNote);
        c.Field("litColor", &GameSettings::litColor);
        c.Field("litTextColor", &GameSettings::litTextColor);
        c.Field("idleColor", &GameSettings::idleColor);
        c.Field("idleTextColor", &GameSettings::idleTextColor);
        c.Receiver("SetEasy", &GameSettings::SetEasy);
        c.Receiver("SetNormal", &GameSettings::SetNormal);
        c.Receiver("SetHard", &GameSettings::SetHard);
        c.Receiver("AssistOff", &GameSettings::AssistOff);
        c.Receiver("AssistLow", &GameSettings::AssistLow);
        c.Receiver("AssistHigh", &GameSettings::AssistHigh);
        c.Receiver("AimSlow", &GameSettings::AimSlow);
        c.Receiver("AimNormal", &GameSettings::AimNormal);
        c.Receiver("AimFast", &GameSettings::AimFast);
    }

    /// Saved "AimSensitivity" values, hundredths of a degree per pixel.
    static constexpr int32_t kAimSlow = 12, kAimNormal = 20, kAimFast = 30;

    eng::Ref<eng::Button> easy, normal, hard;
    eng::Ref<eng::Button> assistOff, assistLow, assistHigh;
    eng::Ref<eng::Button> aimSlow, aimNormal, aimFast;
    eng::Ref<eng::Label> difficultyNote;  ///< what the chosen level does, in words
    eng::Color litColor{0.91f, 0.66f, 0.13f, 1};
    eng::Color litTextColor{0.1f, 0.1f, 0.08f, 1};
    eng::Color idleColor{0.24f, 0.29f, 0.2f, 1};
    eng::Color idleTextColor{0.94f, 0.9f, 0.78f, 1};

    void OnUpdate() override;  ///< shows the choices in force

    void SetEasy();
    void SetNormal();
    void SetHard();
    void AssistOff();
    void AssistLow();
    void AssistHigh();
    void AimSlow();
    void AimNormal();
    void AimFast();

private:
    void Light(eng::Button* button, bool lit) const;
    void SaveAimSpeed(int32_t hundredths);
};
