/*
 * Multiplies each element's stored inset, offset or font size in place by the ratio of real screen
 * to layout, so running it twice would scale everything twice.
 */
#include "mission/gui_scale.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/render_module.h"
#include "platform/ui/screen_elements.h"

void GuiScale::OnStart() {
    const float kx = static_cast<float>(eng::ScreenWidth(engine())) / 800.0f;
    const float ky = static_cast<float>(eng::ScreenHeight(engine())) / 480.0f;

    std::vector<eng::ScreenImage*> images;
    gameObject().GetComponentsInChildren<eng::ScreenImage>(images);
    for (eng::ScreenImage* i : images) {
        eng::Rect& r = i->pixelInset;
        r = {r.x * kx, r.y * ky, r.width * kx, r.height * ky};
    }

    std::vector<eng::ScreenText*> texts;
    gameObject().GetComponentsInChildren<eng::ScreenText>(texts);
    for (eng::ScreenText* t : texts) {
        t->pixelOffset = {t->pixelOffset.x * kx, t->pixelOffset.y * ky};
        // Rounds down to a whole size: on a screen 1200 wide the factor is 1.5, and size 15
        // becomes 22.
        t->fontSize = static_cast<int32_t>(std::floor(static_cast<float>(t->fontSize) * kx));
        fsize = t->fontSize;
    }
}
