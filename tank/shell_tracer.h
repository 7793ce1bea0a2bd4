// ShellTracer: the glowing streak behind a shell in flight.
//
// `streak` is a child of the shell with an unlit, bright box. Every frame it is stretched from
// the shell back along its path: as long as the way flown so far, up to `length` units, and
// `width` units across, so it never pokes back into the barrel it left. Runs that draw nothing
// (headless without a GPU) switch the streak off instead.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

class ShellTracer : public eng::Behaviour {
public:
    ENG_COMPONENT(ShellTracer)
    static void Describe(eng::ClassBuilder<ShellTracer>& c) {
        c.Field("streak", &ShellTracer::streak);
        c.Field("length", &ShellTracer::length);
        c.Field("width", &ShellTracer::width);
    }

    // [SECTION] Fields
    eng::Ref<eng::GameObject> streak;  ///< child drawn as the streak (a unit box scaled by this component)
    float length = 5;                  ///< units of the full streak
    float width = 0.09f;               ///< units across

    // [SECTION] Moments
    void OnCreate() override;
    void OnLateUpdate() override;

    /// Length of the streak once the shell has flown `flown` units.
    float StreakLength(float flown) const { return flown < 0 ? 0 : (flown < length ? flown : length); }

private:
    eng::Vec3 origin_{0};
    bool presentation_ = true;
};
