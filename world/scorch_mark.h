// ScorchMark: a blast's burn on the ground that fades. After `delay` seconds it blends its
// MeshRenderer's colour into `groundColor` and shrinks to nothing over `fadeTime` seconds,
// then removes its object.
#pragma once

#include "platform/core/behaviour.h"

class ScorchMark : public eng::Behaviour {
public:
    ENG_COMPONENT(ScorchMark)
    static void Describe(eng::ClassBuilder<ScorchMark>& c) {
        c.Field("delay", &ScorchMark::delay);
        c.Field("fadeTime", &ScorchMark::fadeTime);
        c.Field("groundColor", &ScorchMark::groundColor);
    }

    float delay = 6;     ///< seconds at full darkness
    float fadeTime = 4;  ///< seconds of the fade
    eng::Color groundColor{0.42f, 0.40f, 0.30f, 1};

    void OnStart() override;
    void OnUpdate() override;

private:
    eng::Color start_;
    eng::Vec3 scale_{1};
    float age_ = 0;
};
