/*
 * Keeps the shared missile-mode flag in step with the aircraft in the scene. CountAircraft
 * refreshes aircraftPresent_ at the start and then about twice a second from OnUpdate; input,
 * setters and drawing go by that stored answer. The key, a tap and the receivers all end in
 * SetPatriot, which writes MainGameInfo::patriotFlag, while OnGui only reads it.
 */
#include "enemies/patriot_switch.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/render_module.h"
#include "platform/ui/gui.h"
#include "state/main_game_info.h"

using GlobalInfo::MainGameInfo;

void PatriotSwitch::OnStart() { CountAircraft(); }

void PatriotSwitch::CountAircraft() {
    sinceLookup_ = 0;
    std::vector<eng::GameObject*> found;
    aircraftPresent_ = false;
    for (const std::string& tag : aircraftTags) {
        found.clear();
        engine().FindAllWithTag(tag, found);
        // Objects already marked for destruction do not count, so the mode can end before they
        // have left the scene.
        aircraftPresent_ = aircraftPresent_ ||
                           std::any_of(found.begin(), found.end(), [](eng::GameObject* o) { return !o->destroyRequested(); });
    }
    if (!aircraftPresent_) MainGameInfo::patriotFlag = false;
}

eng::Rect PatriotSwitch::ButtonRect() const {
    float w = static_cast<float>(eng::ScreenWidth(engine()));
    float h = static_cast<float>(eng::ScreenHeight(engine()));
    // The tighter screen side sets the scale, with 0.5 as the floor: 1920 × 1080 gives 1.5, so a
    // 255 × 96 button at (1635, 324) with 30 pixels free on its right.
    float s = std::max(0.5f, std::min(w / 1280.0f, h / 720.0f));
    return {w - 190 * s, h * 0.30f, 170 * s, 64 * s};
}

void PatriotSwitch::OnUpdate() {
    sinceLookup_ += time().deltaTime;
    if (sinceLookup_ >= kLookupInterval) CountAircraft();
    if (MainGameInfo::pauseFlag || !aircraftPresent_) return;
    auto* input = engine().Get<eng::Input>();
    if (!input) return;
    if (input->GetKeyDown(eng::Key::M)) TogglePatriot();
    const eng::Rect button = ButtonRect();
    const float h = static_cast<float>(eng::ScreenHeight(engine()));
    for (int i = 0; i < input->touchCount(); ++i) {
        const eng::Touch& touch = input->GetTouch(i);
        if (touch.phase != eng::TouchPhase::Began) continue;
        // Touch positions count y from the bottom and the rectangle from the top, hence the flip.
        if (button.Contains({touch.position.x, h - touch.position.y})) TogglePatriot();
    }
}

void PatriotSwitch::TogglePatriot() { SetPatriot(!MainGameInfo::patriotFlag); }

// Switching on without aircraft leaves the mode off; switching off works at any time.
void PatriotSwitch::SetPatriot(bool on) { MainGameInfo::patriotFlag = on && aircraftPresent_; }

// The flag is shared state that outlives this component, so it must be cleared here.
void PatriotSwitch::OnDisable() { MainGameInfo::patriotFlag = false; }

void PatriotSwitch::OnGui() {
    if (MainGameInfo::pauseFlag || !aircraftPresent_) return;
    eng::Gui* gui = eng::Gui::Of(engine());
    if (!gui) return;
    const eng::Rect r = ButtonRect();
    const bool on = MainGameInfo::patriotFlag;
    gui->DrawRect(r, on ? eng::Color{0.75f, 0.18f, 0.12f, 0.85f} : eng::Color{0.1f, 0.12f, 0.1f, 0.6f});
    gui->DrawText(r, on ? "MISSILE ON" : "MISSILE", r.height * 0.38f, eng::Color{1, 1, 1, 1},
                  eng::TextAnchor::MiddleCenter);
}
