#include "mission/crosshair.h"

#include "platform/ui/gui.h"
#include "state/main_game_info.h"

using GlobalInfo::MainGameInfo;

void Crosshair::OnGui() {
    if (MainGameInfo::pauseFlag) return;
    eng::Gui* gui = eng::Gui::Of(engine());
    if (!gui) return;
    const eng::Vec2 c = MainGameInfo::crossHair_Pos;  // pixels from the top-left
    const eng::Color tint = MainGameInfo::aimReady ? lockedColor : color;
    const float arm = size - gap, half = thickness * 0.5f;
    gui->DrawRect({c.x - size, c.y - half, arm, thickness}, tint);  // left
    gui->DrawRect({c.x + gap, c.y - half, arm, thickness}, tint);   // right
    gui->DrawRect({c.x - half, c.y - size, thickness, arm}, tint);  // top
    gui->DrawRect({c.x - half, c.y + gap, thickness, arm}, tint);   // bottom
    gui->DrawRect({c.x - half, c.y - half, thickness, thickness}, tint);
}
