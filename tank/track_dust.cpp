#include "tank/track_dust.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_module.h"

void TrackDust::OnStart() {
    body_ = gameObject().GetComponentInParent<eng::Rigidbody>();
    const eng::RenderModule* render = engine().Get<eng::RenderModule>();
    presentation_ = !render || render->hasGpu();
    for (auto& e : emitters)
        if (eng::ParticleEmitter* emitter = e.get()) emitter->emit = false;
}

float TrackDust::RateAt(float speed) const {
    if (!(speed > minSpeed) || !(fullSpeed > minSpeed)) return 0;
    return maxRate * std::min(1.0f, (speed - minSpeed) / (fullSpeed - minSpeed));
}

void TrackDust::OnUpdate() {
    const eng::Rigidbody* body = body_.get();
    if (!presentation_ || !body) return;
    const eng::Vec3 v = body->velocity();
    const float rate = RateAt(std::sqrt(v.x * v.x + v.z * v.z));
    for (auto& e : emitters) {
        eng::ParticleEmitter* emitter = e.get();
        if (!emitter) continue;
        emitter->emit = rate > 0;
        emitter->minEmission = emitter->maxEmission = rate;
    }
}
