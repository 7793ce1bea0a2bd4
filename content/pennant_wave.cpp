/*
 * Loads every frame's mesh once at start, then on each late update works out the frame from the
 * clock and swaps it in only when it differs from the one shown.
 */
#include "content/pennant_wave.h"

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_library.h"
#include "platform/render/render_module.h"

namespace content {

void PennantWave::OnStart() {
    const eng::RenderModule* render = engine().Get<eng::RenderModule>();
    const eng::RenderLibrary* library = engine().Get<eng::RenderLibrary>();
    if ((render && !render->hasGpu()) || !library || !gameObject().GetComponent<eng::MeshRenderer>()) {
        SetEnabled(false);
        return;
    }
    for (int k = 0; k < kFrames; ++k) {
        frames_[static_cast<size_t>(k)] = library->GetMesh(engine(), "pennant_wave_" + std::to_string(k));
        if (!frames_[static_cast<size_t>(k)]) {
            SetEnabled(false);
            return;
        }
    }
    const eng::Vec3 p = transform().position();
    // Only the fraction of the weighted position counts, scaled to frames: x = 10, z = 0 gives
    // 3.7, fraction 0.7, phase 4.2.
    phase_ = std::fmod(std::abs(p.x * 0.37f + p.z * 0.61f), 1.0f) * kFrames;
}

void PennantWave::OnLateUpdate() {
    // Written as a negated test so that NaN stops here too, along with zero and negative rates.
    if (!(framesPerSecond > 0)) return;
    const double t = time().time * framesPerSecond + phase_;
    const int frame = static_cast<int>(std::fmod(t, static_cast<double>(kFrames)));
    if (frame == shown_ || frame < 0 || frame >= kFrames) return;
    shown_ = frame;
    gameObject().GetComponent<eng::MeshRenderer>()->SetMesh(frames_[static_cast<size_t>(frame)]);
}

}  // namespace content
