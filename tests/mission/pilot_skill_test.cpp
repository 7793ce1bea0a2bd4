// The pilot's skill levels: the aim is turned off for the frame and given back at its end, the
// error stays within what the level allows, and an expert is left alone.
#include "app/pilot_skill.h"
#include "platform/render/camera.h"
#include "scene_fixture.h"
#include "tank/camera_move.h"

namespace {

class PilotSkillTest : public ShippedScenes {
protected:
    PilotSkill* StartMission(PilotSkillLevel level) {
        auto* skill = engine.AddSubsystem(std::make_unique<PilotSkill>(level, 7));
        Load("MainMission");
        Tap("Canvas/Briefing/StartButton");
        Run(0.5);
        return skill;
    }
    CameraMove* Orbit() {
        eng::Camera* camera = eng::Camera::main(engine);
        return camera ? camera->gameObject().GetComponent<CameraMove>() : nullptr;
    }
};

TEST_F(PilotSkillTest, ANoviceErrsWithinItsBoundsAndTheAimComesBackAtTheEndOfEachFrame) {
    PilotSkill* skill = StartMission(PilotSkillLevel::Novice);
    CameraMove* orbit = Orbit();
    ASSERT_TRUE(orbit);
    const PilotSkillProfile p = skill->profile();
    float largest = 0;
    for (int i = 0; i < 300; ++i) {
        orbit->x = 10;
        orbit->y = 5;
        Frame();
        const eng::Vec2 e = skill->lastError();
        largest = std::max(largest, std::max(std::abs(e.x), std::abs(e.y)));
        // the camera's own follow may move it a little; the skill's offset must not stay behind
        EXPECT_NEAR(orbit->x, 10, 0.5f) << "frame " << i;
        EXPECT_NEAR(orbit->y, 5, 2.0f) << "frame " << i;
    }
    EXPECT_GT(largest, 0.2f);
    // wander + swing + a missed lead on enemies that barely move
    EXPECT_LT(largest, p.aimErrorDegrees + 6 + 3);
}

TEST_F(PilotSkillTest, AnExpertIsThePilotAsItIs) {
    PilotSkill* skill = StartMission(PilotSkillLevel::Expert);
    for (int i = 0; i < 100; ++i) {
        Frame();
        EXPECT_EQ(skill->lastError(), eng::Vec2(0));
    }
}

TEST(PilotSkillLevels, ReadFromTheirNamesAndOrderedBySkill) {
    EXPECT_EQ(ParsePilotSkill("novice"), PilotSkillLevel::Novice);
    EXPECT_EQ(ParsePilotSkill("normal"), PilotSkillLevel::Normal);
    EXPECT_EQ(ParsePilotSkill("expert"), PilotSkillLevel::Expert);
    EXPECT_FALSE(ParsePilotSkill("Expert"));
    const PilotSkillProfile n = ProfileOf(PilotSkillLevel::Novice), m = ProfileOf(PilotSkillLevel::Normal);
    EXPECT_GT(n.reactionSeconds, m.reactionSeconds);
    EXPECT_GT(n.aimErrorDegrees, m.aimErrorDegrees);
    EXPECT_LT(n.leadShare, m.leadShare);
    EXPECT_LT(n.aimSpeed, m.aimSpeed);
    EXPECT_GT(n.fireReactionSeconds, m.fireReactionSeconds);
    EXPECT_FALSE(n.waitsForLock);  // a novice's shots carry its whole aim error
    const PilotSkillProfile e = ProfileOf(PilotSkillLevel::Expert);
    EXPECT_EQ(e.aimSpeed, 1);
    EXPECT_EQ(e.fireReactionSeconds, 0);
    EXPECT_TRUE(e.waitsForLock);
}

}  // namespace
