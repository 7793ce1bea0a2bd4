/*
 * Blends from the colour and scale captured at start, so the fade does not compound from frame to
 * frame.
 */
#include "world/scorch_mark.h"

#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"

void ScorchMark::OnStart() {
    if (auto* r = gameObject().GetComponent<eng::MeshRenderer>()) start_ = r->material().color;
    scale_ = transform().localScale();
}

void ScorchMark::OnUpdate() {
    age_ += time().deltaTime;
    if (age_ < delay) return;
    // A zero fadeTime jumps straight to the end instead of dividing by zero.
    float k = fadeTime > 0 ? eng::Clamp01((age_ - delay) / fadeTime) : 1;
    if (auto* r = gameObject().GetComponent<eng::MeshRenderer>()) {
        eng::Color& c = r->material().color;
        c.r = eng::Lerp(start_.r, groundColor.r, k);
        c.g = eng::Lerp(start_.g, groundColor.g, k);
        c.b = eng::Lerp(start_.b, groundColor.b, k);
    }
    // The default times at age 8 give k = 0.5 and 70% size; 40% is left at removal.
    transform().SetLocalScale(scale_ * (1 - 0.6f * k));
    if (k >= 1) engine().Destroy(&gameObject());
}
