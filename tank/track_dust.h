// TrackDust: dust thrown up behind the tracks while the tank drives.
//
// Every frame the emitters in `emitters` (one behind each track) emit at a rate that follows the
// tank's ground speed: none below `minSpeed`, rising evenly to `maxRate` particles a second at
// `fullSpeed` and beyond. The speed is read from how far the object moved across the ground,
// smoothed over about `smoothing` seconds (physics steps and frames do not line up), so it
// serves a tank driven by physics and one moved by its AI alike. Runs that draw nothing
// (headless without a GPU) leave the emitters off.
//
//   {"type": "TrackDust", "emitters": ["DustL#ParticleEmitter", "DustR#ParticleEmitter"]}
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/render/particle_emitter.h"

class TrackDust : public eng::Behaviour {
public:
    ENG_COMPONENT(TrackDust)
    static void Describe(eng::ClassBuilder<TrackDust>& c) {
        c.Field("emitters", &TrackDust::emitters);
        c.Field("minSpeed", &TrackDust::minSpeed);
        c.Field("fullSpeed", &TrackDust::fullSpeed);
        c.Field("maxRate", &TrackDust::maxRate);
        c.Field("smoothing", &TrackDust::smoothing);
    }

    // [SECTION] Fields
    std::vector<eng::Ref<eng::ParticleEmitter>> emitters;  ///< behind the tracks
    float minSpeed = 1.0f;   ///< units per second below which no dust rises
    float fullSpeed = 8.0f;  ///< units per second of the thickest dust
    float maxRate = 14;      ///< particles per second per emitter at fullSpeed
    float smoothing = 0.15f; ///< seconds over which the measured speed settles

    // [SECTION] Moments
    void OnStart() override;
    void OnUpdate() override;

    /// Particles a second per emitter at a ground speed of `speed` units per second.
    float RateAt(float speed) const;
    /// The smoothed ground speed, units per second.
    float groundSpeed() const { return speed_; }

private:
    bool presentation_ = true;
    bool hasLast_ = false;
    eng::Vec3 last_{0};
    float speed_ = 0;
};
