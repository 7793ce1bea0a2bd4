#include "content/tread_scroll.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_module.h"

namespace content {

void TreadScroll::OnStart() {
    // nothing draws the links on a screen without a GPU (headless runs): no need to move them
    const eng::RenderModule* render = engine().Get<eng::RenderModule>();
    if (render && !render->hasGpu()) SetEnabled(false);
}

void TreadScroll::OnEnable() { last_ = transform().position(); }

void TreadScroll::OnLateUpdate() {
    auto* renderer = gameObject().GetComponent<eng::MeshRenderer>();
    eng::Vec3 now = transform().position();
    float moved = glm::dot(now - last_, transform().forward());
    last_ = now;
    if (!renderer || linkLength <= 0) return;
    // the upper run moves backwards as the tank goes forwards: the texture runs with the loop
    offset_ = std::fmod(offset_ - moved / linkLength, 1.0f);
    renderer->material().textureOffset.y = offset_;
}

}  // namespace content
