// Pilot skill (--pilot-skill novice|normal|expert): makes the automatic pilot play like a
// less practised person, to measure how hard a mission is for players of different skill.
//
// It works beside the pilot rather than inside it. Every frame, after the pilot has laid the
// crosshair, it turns the orbit camera away by an aim error for the rest of the frame (so the
// turret, the lock and the shot all follow the erred aim), and takes the error out again at
// the end of the frame, so the pilot goes on judging its own aim. The error is made of
//   - a wander: a slow random drift of up to `aimErrorDegrees` on each axis;
//   - a reaction swing: each time the nearest enemy changes, the aim starts kSwingDegrees off
//     in a random direction and settles over `reactionSeconds`;
//   - a missed lead: a share (1 - `leadShare`) of the lead a moving target needs is taken
//     back, so the shot goes behind it.
// The pilot itself reads the rest of the profile: how fast its hand lays the crosshair
// (`aimSpeed`), how long it takes to press fire once the shot is there (`fireReactionSeconds`),
// and whether it waits for the turret's lock (a novice fires once the crosshair has sat on the
// enemy a moment, so its shots carry the whole error).
// "expert" is the pilot as it is, without any of them.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string_view>

#include "platform/core/handle.h"
#include "platform/core/subsystem.h"
#include "platform/math/math.h"

class CameraMove;
class EventHandler;
namespace eng {
class GameObject;
}

enum class PilotSkillLevel { Novice, Normal, Expert };

struct PilotSkillProfile {
    float reactionSeconds = 0;  ///< time the aim takes to settle on a new target
    float aimErrorDegrees = 0;  ///< bound of the wandering aim error on each axis
    float leadShare = 1;        ///< share of a moving target's lead that is right (1: all of it)
    float aimSpeed = 1;         ///< how fast the crosshair is laid, as a share of the pilot's own
    float fireReactionSeconds = 0;  ///< from the shot being there to the press of fire
    bool waitsForLock = true;   ///< fires on the turret's lock (or a long steady aim) only
};

std::optional<PilotSkillLevel> ParsePilotSkill(std::string_view name);
PilotSkillProfile ProfileOf(PilotSkillLevel level);

class PilotSkill : public eng::Subsystem {
public:
    PilotSkill(PilotSkillLevel level, uint32_t seed);

    void BeginFrame(eng::Engine& engine) override;  ///< after the pilot: turn the aim away
    void EndFrame(eng::Engine& engine) override;    ///< turn it back for the pilot's next look

    const PilotSkillProfile& profile() const { return profile_; }
    eng::Vec2 lastError() const { return applied_; }  ///< degrees (yaw, pitch) of this frame

private:
    static constexpr float kSwingDegrees = 6;     ///< how far off a new target the aim starts
    static constexpr float kWanderPeriod = 0.8f;  ///< seconds between new wander goals
    static constexpr float kShellSpeed = 60;      ///< units per second, for the lead

    eng::GameObject* NearestEnemy(EventHandler& mission, eng::Vec3 from) const;
    float Uniform(float bound);
    eng::Vec2 LeadError(eng::GameObject& enemy, eng::Vec3 from, float dt);

    PilotSkillProfile profile_;
    std::mt19937 random_;
    eng::Ref<EventHandler> mission_;
    eng::Ref<CameraMove> orbit_;
    eng::Ref<eng::GameObject> target_;
    eng::Vec3 targetLast_{0};
    eng::Vec2 wander_{0}, wanderGoal_{0}, swingDirection_{0};
    float wanderClock_ = 0, swingLeft_ = 0;
    eng::Vec2 applied_{0};
    bool hasTargetLast_ = false;
};
