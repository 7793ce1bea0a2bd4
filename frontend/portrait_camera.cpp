/*
 * Switches a camera between two framings as the screen changes shape. OnStart has to run before
 * OnUpdate, because it saves the landscape pose and angle that OnUpdate later puts back.
 */
#include "frontend/portrait_camera.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/render_module.h"

void PortraitCamera::OnStart() {
    landscapePosition_ = transform().localPosition();
    landscapeRotation_ = transform().localRotation();
    if (const auto* camera = gameObject().GetComponent<eng::Camera>()) landscapeFieldOfView_ = camera->fieldOfView;
}

void PortraitCamera::OnUpdate() {
    auto* camera = gameObject().GetComponent<eng::Camera>();
    if (!camera) return;
    const int portrait = eng::ScreenHeight(engine()) > eng::ScreenWidth(engine()) ? 1 : 0;
    // The initial -1 matches neither shape, so the first update applies a framing; a square screen
    // counts as landscape.
    if (portrait == framedPortrait_) return;
    framedPortrait_ = portrait;
    if (portrait) {
        transform().SetLocalPose(position, eng::Euler(rotation));
        camera->fieldOfView = fieldOfView;
    } else {
        transform().SetLocalPose(landscapePosition_, landscapeRotation_);
        camera->fieldOfView = landscapeFieldOfView_;
    }
}
