/*
 * Paints the reticle pixel by pixel, with its shape held in alpha alone, and registers its maker
 * with the library.
 */
#include "content/enemy_models.h"

#include <algorithm>
#include <cmath>

#include "platform/render/render_library.h"

namespace content {

std::shared_ptr<eng::Texture> MakeReticle() {
    constexpr int n = 64;
    auto t = std::make_shared<eng::Texture>(n, n);
    t->wrap = eng::TextureWrap::Clamp;
    const float c = (n - 1) * 0.5f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = static_cast<float>(x) - c, dy = static_cast<float>(y) - c;
            float r = std::sqrt(dx * dx + dy * dy);
            // Full at radius 26 and gone 1.8 away: at 26.9 the value is 0.5, which softens the
            // edge.
            float ring = std::max(0.0f, 1.0f - std::abs(r - 26.0f) / 1.8f);           // the circle
            // The centre, 31.5, lies between pixels, so the limit of 1.2 takes columns 31 and 32:
            // a line two pixels wide.
            bool onAxis = std::abs(dx) < 1.2f || std::abs(dy) < 1.2f;
            float ticks = onAxis && r > 17 && r < 31 ? 1.0f : 0.0f;                    // four ticks across it
            float a = std::min(1.0f, ring + ticks);
            t->SetPixel(x, y, eng::Color{1.0f, 0.22f, 0.15f, a});
        }
    return t;
}

void AddEnemyContent(eng::RenderLibrary& library) { library.AddTexture("reticle", [] { return MakeReticle(); }); }

}  // namespace content
