// PatriotSwitch: the missile mode of the player's tank, on the tank's root object.
//
// While aircraft (objects tagged with one of `aircraftTags`) are about, it shows a MISSILE
// button at the right edge of the screen; a tap on it, or the M key, turns the missile mode
// (MainGameInfo::patriotFlag) on or off. In missile mode the tank's fire control launches its
// `patriotMissile` (a homing missile that seeks aircraft) instead of a shell, and the
// helicopters and jets show their reticles. With no aircraft left the mode goes off by itself.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect.h"
#include "state/protocol.h"

class PatriotSwitch : public eng::Behaviour {
public:
    ENG_COMPONENT(PatriotSwitch)
    static void Describe(eng::ClassBuilder<PatriotSwitch>& c) {
        c.Field("aircraftTags", &PatriotSwitch::aircraftTags);
        c.Receiver("TogglePatriot", &PatriotSwitch::TogglePatriot);
        c.Receiver("SetPatriot", &PatriotSwitch::SetPatriot);
    }

    static constexpr float kLookupInterval = 0.5f;  ///< seconds between counts of the aircraft

    std::vector<std::string> aircraftTags{std::string(Tags::Aircraft)};

    void OnStart() override;
    void OnUpdate() override;
    void OnGui() override;
    void OnDisable() override;

    void TogglePatriot();
    void SetPatriot(bool on);
    bool aircraftPresent() const { return aircraftPresent_; }
    /// The button's rectangle in GUI pixels (from the top-left) for the current screen.
    eng::Rect ButtonRect() const;

private:
    void CountAircraft();

    std::vector<eng::GameObject*> found_;  // reused by the look-ups
    bool aircraftPresent_ = false;
    float sinceLookup_ = 0;
};
