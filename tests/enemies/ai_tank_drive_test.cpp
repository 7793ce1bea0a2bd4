// The AI tank body's driving: only Aggressive tanks drive, they hold still near the player,
// steer towards their waypoints and go round the route.
#include "tests/enemies/ai_tank_fixture.h"

namespace enemies_test {
namespace {

class AITankDriveTest : public AITankFixture {
protected:
    eng::GameObject* Waypoint(const char* name, Vec3 at) {
        eng::GameObject* w = engine.CreateObject(name);
        w->transform().SetPosition(at);
        return w;
    }
};

TEST_F(AITankDriveTest, AggressiveTankHoldsWithinFortyAndResumesBeyond) {
    eng::GameObject* tank = SpawnTank(AIType::Aggressive, AIType::Patrol);
    body->waypoints = {Waypoint("Far", {0, 0, 100})};
    player->transform().SetPosition({0, 0, 30});
    Run(1);
    EXPECT_EQ(tank->transform().position(), Vec3(0));

    player->transform().SetPosition({0, 0, -50});
    Run(2);
    EXPECT_NEAR(tank->transform().position().z, 3.0f, 0.05f);  // 1.5 units per second, straight ahead
    EXPECT_NEAR(tank->transform().position().x, 0.0f, 1e-4f);

    player->transform().SetPosition({0, 0, 42});  // 39 away now
    Vec3 held = tank->transform().position();
    Run(1);
    EXPECT_EQ(tank->transform().position(), held);
}

TEST_F(AITankDriveTest, OnlyAggressiveTanksDrive) {
    for (AIType type : {AIType::Idle, AIType::Patrol, AIType::Guarder}) {
        eng::GameObject* tank = SpawnTank(type, AIType::Patrol, {20.0f * static_cast<float>(type), 0, 0});
        body->waypoints = {Waypoint("Far", {0, 0, 100})};
        Vec3 start = tank->transform().position();
        Run(1);
        EXPECT_EQ(tank->transform().position(), start) << static_cast<int>(type);
    }
}

TEST_F(AITankDriveTest, SteersTowardsAWaypointOnItsRight) {
    eng::GameObject* tank = SpawnTank(AIType::Aggressive, AIType::Patrol);
    body->waypoints = {Waypoint("Right", {60, 0, 0})};
    Run(2);
    float heading = eng::SignedAngle(eng::kVecForward, tank->transform().forward(), eng::kVecUp);
    EXPECT_NEAR(heading, 30.0f, 0.5f);  // 15° per second to the right
    Run(10);
    heading = eng::SignedAngle(eng::kVecForward, tank->transform().forward(), eng::kVecUp);
    EXPECT_NEAR(heading, 90.0f, 11.0f);  // pointing at it within the 10° dead band
}

struct RouteCase {
    int waypoints;       // the waypoint at startIndex lies 6 ahead, any other off to the side
    int32_t startIndex;
    int32_t nextIndex;   // index once the first one is reached
};

void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.waypoints << " waypoints from " << c.startIndex;
}

class AITankRouteTest : public AITankDriveTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(AITankRouteTest, ReachingAWaypointSelectsTheNextOneRoundTheLoop) {
    const RouteCase& c = GetParam();
    eng::GameObject* tank = SpawnTank(AIType::Aggressive, AIType::Patrol);
    std::vector<Vec3> places;
    for (int i = 0; i < c.waypoints; ++i) {
        places.push_back(i == c.startIndex ? Vec3(0, 0, 6) : Vec3(30, 0, 6 + 10 * i));
        body->waypoints.push_back(Waypoint("WP", places.back()));
    }
    body->currentIndex = c.startIndex;
    Run(2.2f);  // 3 units to go at 1.5 units per second
    EXPECT_GT(tank->transform().position().z, 3.0f);
    EXPECT_EQ(body->currentIndex, c.nextIndex);
    EXPECT_EQ(body->currentWaypoint, places[static_cast<size_t>(c.nextIndex)]);
}

INSTANTIATE_TEST_SUITE_P(Loop, AITankRouteTest,
                         ::testing::Values(RouteCase{1, 0, 0},   // a single waypoint selects itself again
                                           RouteCase{3, 0, 1},
                                           RouteCase{3, 2, 0}));  // from the last back to the first

TEST_F(AITankDriveTest, AggressiveTankWithoutWaypointsSaysSoAndStands) {
    eng::GameObject* tank = SpawnTank(AIType::Aggressive, AIType::Patrol);
    Run(1);
    EXPECT_TRUE(engine.log().CapturedContains("AITank: Aggressive, but waypoint 0 of its 0 waypoints is missing"));
    EXPECT_EQ(tank->transform().position(), Vec3(0));
}

TEST_F(AITankDriveTest, WheelsAreBrakedForGood) {
    SpawnTank(AIType::Idle, AIType::Patrol);
    ASSERT_EQ(body->wheelColliders.size(), 4u);
    Run(0.02f);
    for (auto& wheel : body->wheelColliders) EXPECT_EQ(wheel->brakeTorque, eng::kInfinity);
}

}  // namespace
}  // namespace enemies_test
