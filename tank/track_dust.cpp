/*
 * Sets the emission of the dust emitters from how fast the object moves over the ground. OnUpdate
 * measures the horizontal speed from the change in position, smooths it and lets RateAt turn it
 * into a rate.
 */
#include "tank/track_dust.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/render_module.h"

void TrackDust::OnStart() {
    const eng::RenderModule* render = engine().Get<eng::RenderModule>();
    presentation_ = !render || render->hasGpu();
    for (auto& e : emitters)
        if (eng::ParticleEmitter* emitter = e.get()) emitter->emit = false;
}

float TrackDust::RateAt(float speed) const {
    // The second test also keeps the division below from a zero or negative span. With minSpeed 2
    // and fullSpeed 10, a speed of 6 gives half of maxRate.
    if (!(speed > minSpeed) || !(fullSpeed > minSpeed)) return 0;
    return maxRate * std::min(1.0f, (speed - minSpeed) / (fullSpeed - minSpeed));
}

void TrackDust::OnUpdate() {
    const float dt = time().deltaTime;
    if (!presentation_ || dt <= 0) return;
    const eng::Vec3 here = transform().position();
    if (hasLast_) {
        const eng::Vec3 moved = here - last_;
        const float now = std::sqrt(moved.x * moved.x + moved.z * moved.z) / dt;
        // The exponential makes the smoothing independent of frame rate: a frame as long as
        // `smoothing` closes about 63% of the gap.
        const float k = smoothing > 0 ? 1 - std::exp(-dt / smoothing) : 1;
        speed_ += (now - speed_) * k;
    }
    last_ = here;
    hasLast_ = true;
    const float rate = RateAt(speed_);
    for (auto& e : emitters) {
        eng::ParticleEmitter* emitter = e.get();
        if (!emitter) continue;
        emitter->emit = rate > 0;
        emitter->minEmission = emitter->maxEmission = rate;
    }
}
