/*
 * Looks up the camera, physics, GUI and preferences through the engine on each call and keeps no
 * state of its own. An enemy's bar passes through ViewCos and BarInSight, which reject it, then
 * GuiPoint and BarRect, which place it. DrawReticle runs its own shorter chain, without the sight
 * ray.
 */
#include "enemies/enemy_support.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/prefs_module.h"
#include "platform/render/camera.h"
#include "platform/render/render_module.h"
#include "platform/ui/gui.h"
#include "state/main_game_info.h"
#include "state/protocol.h"
#include "state/saved_keys.h"

namespace enemy_support {

void PayCoins(eng::Engine& engine, int32_t amount) {
    if (auto* prefs = engine.Get<eng::PrefsModule>()) AwardCoins(prefs->store(), amount);
}

eng::Quat SlerpToward(eng::Quat from, eng::Vec3 eye, eng::Vec3 point, float t) {
    eng::Vec3 d = point - eye;
    // A direction this short cannot be normalised reliably, so the old rotation stands.
    if (eng::Length(d) < 1e-5f) return from;
    return glm::slerp(from, eng::LookRotation(eng::Normalized(d), eng::kVecUp), eng::Clamp01(t));
}

float ViewCos(eng::Engine& engine, eng::Vec3 world) {
    eng::Camera* camera = eng::Camera::main(engine);
    // Below every real cosine, so a caller's threshold test fails and nothing is drawn.
    if (!camera) return -2;
    const eng::Transform& t = camera->transform();
    return glm::dot(t.forward(), eng::Normalized(world - t.position()));
}

eng::Vec2 GuiPoint(eng::Engine& engine, eng::Vec3 world) {
    eng::Camera* camera = eng::Camera::main(engine);
    if (!camera) return {0, 0};
    eng::Vec3 p = camera->WorldToScreenPoint(world);
    // Screen y grows upward, GUI y downward: on a 720 pixel high screen, y 700 becomes 20.
    return {p.x, static_cast<float>(eng::ScreenHeight(engine)) - p.y};
}

float BarScale(eng::Engine& engine) {
    const float width = static_cast<float>(eng::ScreenWidth(engine)), height = static_cast<float>(eng::ScreenHeight(engine));
    // The tighter axis decides: 2560 × 1080 gives min(2, 1.5) = 1.5.
    return std::max(1.0f, std::min(width / 1280.0f, height / 720.0f));
}

eng::Rect BarRect(eng::Engine& engine, eng::Vec2 at, float left, float above, float width, float height, float share) {
    const float k = BarScale(engine);
    // `share` shortens only the width, so the bar empties toward its fixed left end.
    return {at.x - left * k, at.y - above * k, width * share * k, height * k};
}

bool BarInSight(eng::Engine& engine, eng::Vec3 point, eng::Transform& self) {
    eng::Gui* gui = eng::Gui::Of(engine);
    eng::Camera* camera = eng::Camera::main(engine);
    auto* physics = engine.Get<eng::PhysicsWorld>();
    if (!gui || !gui->drawsAnything() || !camera || !physics) return true;
    const eng::Vec3 eye = camera->transform().position();
    const float distance = eng::Distance(eye, point);
    // Guards the division by `distance` below.
    if (distance < 1e-3f) return true;
    eng::RaycastHit hit;
    // The ray ends at `point`, so whatever stands behind it cannot hide the bar.
    if (!physics->Raycast(eye, (point - eye) / distance, hit, distance, eng::kDefaultRaycastLayers,
                          eng::QueryTriggers::Ignore) ||
        !hit.collider)
        return true;
    return hit.collider->transform().IsChildOf(*self.root()) || hit.collider->CompareTag(Tags::Player);
}

void DrawReticle(eng::Engine& engine, eng::Vec3 world, std::string_view texture) {
    using GlobalInfo::MainGameInfo;
    if (MainGameInfo::pauseFlag || !MainGameInfo::patriotFlag) return;
    // Also drops points behind the camera, whose projection would be meaningless.
    if (ViewCos(engine, world) < kReticleViewCos) return;
    eng::Gui* gui = eng::Gui::Of(engine);
    if (!gui) return;
    eng::Vec2 p = GuiPoint(engine, world);
    gui->DrawTexture({p.x - kReticleSize / 2, p.y - kReticleSize / 2, kReticleSize, kReticleSize}, texture);
}

}  // namespace enemy_support
