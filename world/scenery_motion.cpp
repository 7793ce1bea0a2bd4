/*
 * Small per-object scenery behaviours; both rotations scale by deltaTime, so their pace does not
 * depend on the frame rate.
 */
#include "world/scenery_motion.h"

#include "platform/render/mesh_renderer.h"

void WaterFloat::OnUpdate() {
    eng::Transform& t = transform();
    eng::Vec3 p = t.position();
    if (p.y < WaterHeight) t.SetPosition({p.x, WaterHeight, p.z});
}

void Rotator::OnStart() { target = &gameObject(); }

void Rotator::OnUpdate() {
    if (target) target->transform().Rotate(dir * (speed * time().deltaTime), eng::Space::Self);
}

void RotateTanks::OnUpdate() { transform().Rotate(eng::kVecUp, speed * time().deltaTime, eng::Space::World); }

void Parallax::OnUpdate() {
    // Taken from the absolute clock, not accumulated, so objects with equal start and speed stay
    // in step; start 0 and speed 0.5 at clock 4 give 2.
    offset.x = start + static_cast<float>(time().time) * speed;
    if (auto* image = gameObject().GetComponent<eng::MeshRenderer>()) image->material().textureOffset = offset;
}

void DisableRenderer::OnStart() {
    if (auto* renderer = gameObject().GetComponent<eng::MeshRenderer>()) renderer->SetEnabled(false);
}
