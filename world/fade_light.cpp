/*
 * Both components dim a light on every update: FadeLight overwrites it with its own running
 * intensity, while FlashLightT subtracts from whatever value the light holds.
 */
#include "world/fade_light.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/light.h"

void FadeLight::OnStart() {
    eng::Light* light = gameObject().GetComponent<eng::Light>();
    if (!light) {
        engine().Destroy(this);
        return;
    }
    intensity = light->intensity;
    fadeTime = std::abs(fadeTime);
    // Intensity 2 with fadeTime 4 gives 0.5 a second; the zero case avoids dividing by zero.
    fadeSpeed = fadeTime > 0 ? intensity / fadeTime : intensity;
}

void FadeLight::OnUpdate() {
    eng::Light* light = gameObject().GetComponent<eng::Light>();
    if (!light) return;
    const float dt = time().deltaTime;
    if (delay > 0) {
        delay -= dt;
    } else if (intensity > 0) {
        intensity -= fadeSpeed * dt;
        light->intensity = intensity;
    }
    // Tests the light itself, so one already at 0 schedules the removal even during the delay.
    if (light->intensity <= 0 && !removalScheduled_) {
        removalScheduled_ = true;  // once: the parent goes kRemoveAfter after the light first went out
        if (eng::GameObject* parent = gameObject().parent()) engine().Destroy(parent, kRemoveAfter);
    }
}

void FlashLightT::OnUpdate() {
    eng::Light* light = light_.get();
    if (!light) light_ = light = gameObject().GetComponent<eng::Light>();
    // With LightMult 2, a 0.02 s frame takes off 0.04.
    if (light) light->intensity -= LightMult * time().deltaTime;
}
