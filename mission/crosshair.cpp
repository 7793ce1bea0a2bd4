#include "mission/crosshair.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/render_module.h"
#include "platform/ui/gui.h"
#include "platform/ui/ui.h"
#include "state/main_game_info.h"

using GlobalInfo::MainGameInfo;

namespace {

/// Screen pixels per pixel of an 800 × 480 screen, by the geometric mean of both ratios (as a
/// canvas that matches width and height half and half).
float ScreenScale(eng::Vec2 screen) { return std::sqrt((screen.x / 800.0f) * (screen.y / 480.0f)); }

}  // namespace

void Crosshair::OnStart() {
    if (eng::Gui* gui = eng::Gui::Of(engine()); gui && playHud) gui->SetOverlayPanel(playHud.get());
}

void Crosshair::OnUpdate() {
    if (fromTop < 0) return;
    eng::Rect area{0, 0, static_cast<float>(eng::ScreenWidth(engine())), static_cast<float>(eng::ScreenHeight(engine()))};
    if (auto* ui = engine().Get<eng::Ui>()) area = ui->safeArea();  // clear of a notch, like the HUD
    MainGameInfo::crossHair_Pos = {area.x + area.width * 0.5f, area.y + area.height * fromTop};
}

void Crosshair::OnGui() {
    if (MainGameInfo::pauseFlag) return;
    eng::Gui* gui = eng::Gui::Of(engine());
    if (!gui) return;
    const eng::Vec2 c = MainGameInfo::crossHair_Pos;  // pixels from the top-left
    const eng::Color tint = MainGameInfo::aimReady ? lockedColor : color;
    const float k = ScreenScale(gui->screenSize());
    const float reach = size * k, open = gap * k, width = std::max(1.0f, std::round(thickness * k));
    const float arm = reach - open, half = width * 0.5f;
    const eng::Rect arms[] = {
        {c.x - reach, c.y - half, arm, width},  // left
        {c.x + open, c.y - half, arm, width},   // right
        {c.x - half, c.y - reach, width, arm},  // top
        {c.x - half, c.y + open, width, arm},   // bottom
        {c.x - half, c.y - half, width, width},
    };
    // Over the health bars, with a dark rim, so it reads over smoke, fire and bright sky alike.
    eng::Gui::OnTop top(*gui);
    const float rim = std::max(1.0f, std::round(k));
    const eng::Color dark{0, 0, 0, outlineAlpha * tint.a};
    for (const eng::Rect& r : arms) gui->DrawRect({r.x - rim, r.y - rim, r.width + 2 * rim, r.height + 2 * rim}, dark);
    for (const eng::Rect& r : arms) gui->DrawRect(r, tint);
}
