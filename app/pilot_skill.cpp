/*
 * Makes the pilot's aim worse by turning the orbit camera away for part of each frame. BeginFrame
 * finds the nearest enemy, sums a wander, a swing that fades after a target change and the missed
 * lead from LeadError, and adds the sum to the camera's angles. EndFrame subtracts the same sum,
 * kept in applied_, so errors do not pile up from frame to frame. The wander and the swing draw
 * from one seeded generator, so adding or reordering draws changes a seed's whole run.
 */
#include "app/pilot_skill.h"

#include <cmath>

#include "mission/event_handler.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "state/main_game_info.h"
#include "tank/camera_move.h"

using GlobalInfo::MainGameInfo;

std::optional<PilotSkillLevel> ParsePilotSkill(std::string_view name) {
    if (name == "novice") return PilotSkillLevel::Novice;
    if (name == "normal") return PilotSkillLevel::Normal;
    if (name == "expert") return PilotSkillLevel::Expert;
    return std::nullopt;
}

// The values follow the field order of PilotSkillProfile, so a field inserted there shifts their
// meaning here. Expert takes the defaults, with which BeginFrame returns before it touches the
// camera.
PilotSkillProfile ProfileOf(PilotSkillLevel level) {
    switch (level) {
        case PilotSkillLevel::Novice: return {3.0f, 8.0f, 0.0f, 0.35f, 0.9f, false};
        case PilotSkillLevel::Normal: return {1.2f, 3.0f, 0.6f, 0.7f, 0.35f, true};
        default: return {};
    }
}

PilotSkill::PilotSkill(PilotSkillLevel level, uint32_t seed) : profile_(ProfileOf(level)), random_(seed ^ 0x5eed5u) {}

float PilotSkill::Uniform(float bound) {
    return std::uniform_real_distribution<float>(-bound, bound)(random_);
}

eng::GameObject* PilotSkill::NearestEnemy(EventHandler& mission, eng::Vec3 from) const {
    const int32_t index = MainGameInfo::currentMission;
    if (index < 0 || static_cast<size_t>(index) >= mission.mission_Levels.size()) return nullptr;
    eng::GameObject* container = mission.mission_Levels[static_cast<size_t>(index)].get();
    if (!container) return nullptr;
    eng::GameObject* best = nullptr;
    float bestDistance = 0;
    for (auto& child : container->children()) {
        // Inactive children and those about to be destroyed are passed over, so a dying enemy
        // stops being the target at once.
        if (!child->activeInHierarchy() || child->destroyRequested()) continue;
        const float d = eng::Distance(child->transform().position(), from);
        if (!best || d < bestDistance) {
            best = child.get();
            bestDistance = d;
        }
    }
    return best;
}

eng::Vec2 PilotSkill::LeadError(eng::GameObject& enemy, eng::Vec3 from, float dt) {
    const eng::Vec3 now = enemy.transform().position();
    // Velocity comes from two successive positions, so the first frame on a new target only stores
    // its position and gives no error.
    const bool known = hasTargetLast_ && dt > 0;
    const eng::Vec3 velocity = known ? (now - targetLast_) / dt : eng::Vec3(0);
    targetLast_ = now;
    hasTargetLast_ = true;
    const eng::Vec3 line = now - from;
    const float distance = eng::Length(line);
    if (!known || distance < 1 || profile_.leadShare >= 1) return eng::Vec2(0);
    // the lead is the angle the target crosses while the shell flies; the missed share goes behind it
    const eng::Vec3 across = velocity - line * (glm::dot(velocity, line) / (distance * distance));
    const eng::Vec3 ahead = now + across * (distance / kShellSpeed);
    const float yawNow = std::atan2(line.x, line.z), yawAhead = std::atan2(ahead.x - from.x, ahead.z - from.z);
    // The clamp keeps rounding from pushing the ratio past 1, where asin gives NaN.
    const float pitchNow = std::asin(eng::Clamp(line.y / distance, -1, 1));
    const float pitchAhead = std::asin(eng::Clamp((ahead.y - from.y) / std::max(1.0f, eng::Distance(ahead, from)), -1, 1));
    const float missed = 1 - profile_.leadShare;
    return {-missed * eng::DeltaAngle(yawNow * eng::kRadToDeg, yawAhead * eng::kRadToDeg),
            missed * (pitchAhead - pitchNow) * eng::kRadToDeg};
}

void PilotSkill::BeginFrame(eng::Engine& engine) {
    // Cleared before the early returns, so that EndFrame takes nothing out on a frame that added
    // nothing.
    applied_ = eng::Vec2(0);
    if (profile_.aimErrorDegrees <= 0 && profile_.reactionSeconds <= 0 && profile_.leadShare >= 1) return;
    if (MainGameInfo::pauseFlag || MainGameInfo::levelCompleted || MainGameInfo::levelFailed) return;
    if (!mission_) mission_ = engine.FindObjectOfType<EventHandler>();
    EventHandler* mission = mission_.get();
    if (!mission || mission->originEnemyCount() == 0) return;  // not in play
    if (!orbit_)
        if (eng::Camera* camera = eng::Camera::main(engine)) orbit_ = camera->gameObject().GetComponent<CameraMove>();
    CameraMove* orbit = orbit_.get();
    eng::GameObject* tank = mission->MainPlayer();
    if (!orbit || !tank) return;
    const float dt = engine.time().deltaTime;
    const eng::Vec3 from = tank->transform().position();

    wanderClock_ -= dt;
    if (wanderClock_ <= 0) {
        wanderClock_ = kWanderPeriod;
        wanderGoal_ = {Uniform(profile_.aimErrorDegrees), Uniform(profile_.aimErrorDegrees)};
    }
    // Closes a share of the gap each frame, 1/30 at 60 frames per second. The cap at 1 prevents
    // overshoot on long frames, so the wander stays within the bound of its goals.
    wander_ += (wanderGoal_ - wander_) * std::min(1.0f, dt * 2);

    eng::GameObject* enemy = NearestEnemy(*mission, from);
    if (enemy != target_.get()) {
        target_ = enemy;
        hasTargetLast_ = false;
        swingLeft_ = profile_.reactionSeconds;
        const float angle = std::uniform_real_distribution<float>(0, 6.2831853f)(random_);
        swingDirection_ = {std::cos(angle), std::sin(angle)};
    }
    swingLeft_ = std::max(0.0f, swingLeft_ - dt);
    eng::Vec2 error = wander_;
    // The swing shrinks in a straight line: with 1.2 s of reaction and 0.6 s left it is 3 degrees.
    // The test also avoids dividing by zero.
    if (profile_.reactionSeconds > 0) error += swingDirection_ * (kSwingDegrees * swingLeft_ / profile_.reactionSeconds);
    if (enemy) error += LeadError(*enemy, from, dt);

    orbit->x += error.x;
    orbit->y += error.y;
    applied_ = error;
}

void PilotSkill::EndFrame(eng::Engine&) {
    // Subtracting, rather than restoring saved angles, keeps any turn the game itself made during
    // the frame.
    if (CameraMove* orbit = orbit_.get(); orbit && (applied_.x != 0 || applied_.y != 0)) {
        orbit->x -= applied_.x;
        orbit->y -= applied_.y;
    }
}
