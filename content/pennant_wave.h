// Lets a pennant flap: swaps the MeshRenderer on its object through the frames of the
// "pennant_wave_<k>" models (a wave running from the hoist to the tip), a few frames a second.
//
//   {"type": "PennantWave", "framesPerSecond": 9}
//
// Each pennant starts at a frame of its own (from where it stands), so two tanks side by side do
// not flap in step. Beside a render module that draws nothing (headless) it switches itself off
// at start and costs nothing after.
#pragma once

#include <array>
#include <memory>

#include "platform/core/behaviour.h"
#include "platform/render/mesh.h"

namespace content {

class PennantWave : public eng::Behaviour {
public:
    ENG_COMPONENT(PennantWave)
    static void Describe(eng::ClassBuilder<PennantWave>& c) { c.Field("framesPerSecond", &PennantWave::framesPerSecond); }

    static constexpr int kFrames = 6;  ///< the "pennant_wave_0" .. "pennant_wave_5" models

    float framesPerSecond = 9;

    void OnStart() override;
    void OnLateUpdate() override;

private:
    std::array<std::shared_ptr<eng::Mesh>, kFrames> frames_;
    int shown_ = -1;
    double phase_ = 0;  ///< frames added to the clock's count, so pennants flap out of step
};

}  // namespace content
