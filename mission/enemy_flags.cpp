/*
 * Projects the enemy's position through the main camera each GUI pass and draws the marker beside
 * that point, or nothing without a GUI or camera or outside the view cone.
 */
#include "mission/enemy_flags.h"

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render_module.h"
#include "platform/ui/gui.h"

void EnemyFlags::OnGui() {
    eng::Gui* gui = eng::Gui::Of(engine());
    eng::Camera* cam = eng::Camera::main(engine());
    if (!gui || !cam) return;
    eng::Vec3 pos = transform().position();
    eng::Vec3 toEnemy = eng::Normalized(pos - cam->transform().position());
    if (glm::dot(cam->transform().forward(), toEnemy) <= 0.7f) return;
    eng::Vec3 screen = cam->WorldToScreenPoint(pos);
    float height = static_cast<float>(eng::ScreenHeight(engine()));
    // WorldToScreenPoint's y grows upward and GUI y downward, hence height minus y.
    gui->DrawTexture({screen.x - 50, height - screen.y - 55, 30, 20}, FlagBar);
}
