// TrackDust: dust thrown up behind the tracks while the tank drives.
//
// Every frame the emitters in `emitters` (one behind each track) emit at a rate that follows the
// tank's ground speed: none below `minSpeed`, rising evenly to `maxRate` particles a second at
// `fullSpeed` and beyond. Runs that draw nothing (headless without a GPU) leave them off.
//
//   {"type": "TrackDust", "body": ".", "emitters": ["DustL#ParticleEmitter", "DustR#ParticleEmitter"]}
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/render/particle_emitter.h"

namespace eng {
class Rigidbody;
}

class TrackDust : public eng::Behaviour {
public:
    ENG_COMPONENT(TrackDust)
    static void Describe(eng::ClassBuilder<TrackDust>& c) {
        c.Field("emitters", &TrackDust::emitters);
        c.Field("minSpeed", &TrackDust::minSpeed);
        c.Field("fullSpeed", &TrackDust::fullSpeed);
        c.Field("maxRate", &TrackDust::maxRate);
    }

    // [SECTION] Fields
    std::vector<eng::Ref<eng::ParticleEmitter>> emitters;  ///< behind the tracks
    float minSpeed = 1.0f;   ///< units per second below which no dust rises
    float fullSpeed = 8.0f;  ///< units per second of the thickest dust
    float maxRate = 14;      ///< particles per second per emitter at fullSpeed

    // [SECTION] Moments
    void OnStart() override;
    void OnUpdate() override;

    /// Particles a second per emitter at a ground speed of `speed` units per second.
    float RateAt(float speed) const;

private:
    eng::Ref<eng::Rigidbody> body_;
    bool presentation_ = true;
};
