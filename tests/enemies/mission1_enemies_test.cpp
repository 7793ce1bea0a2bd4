// The shipped enemy container of mission 1: every direct child is one AI tank, the types
// cover every firing rule, and the Aggressive tank's route stays put while the tank drives.
#include <set>

#include "tests/enemies/ai_tank_fixture.h"

namespace enemies_test {
namespace {

TEST_F(AITankFixture, Mission1ContainerHoldsOnlyTanksAndTheirRouteStaysPut) {
    eng::GameObject* container = engine.Instantiate(engine.FindTemplate("Mission1Enemies"));
    ASSERT_NE(container, nullptr);
    Run(0.02f);

    std::set<AIType> types;
    eng::GameObject* aggressive = nullptr;
    ASSERT_GE(container->transform().childCount(), 4);
    for (int i = 0; i < container->transform().childCount(); ++i) {
        eng::GameObject& enemy = container->transform().GetChild(i)->gameObject();
        auto* tank = enemy.GetComponent<AITankBodyBehaviour>();
        ASSERT_NE(tank, nullptr) << enemy.Path() << " would count as an enemy that is never destroyed";
        auto* turret = enemy.transform().Find("Body/Head")->gameObject().GetComponent<AITankHeadyBehaviour>();
        EXPECT_EQ(turret->currentType, tank->currentType) << enemy.Path();
        types.insert(tank->currentType);
        if (tank->currentType == AIType::Aggressive) aggressive = &enemy;
    }
    EXPECT_EQ(types, (std::set<AIType>{AIType::Idle, AIType::Aggressive, AIType::Patrol, AIType::Guarder}));
    ASSERT_NE(aggressive, nullptr);

    auto* route = aggressive->GetComponent<AITankBodyBehaviour>();
    ASSERT_GE(route->waypoints.size(), 2u);
    for (auto& w : route->waypoints) ASSERT_TRUE(w);
    eng::GameObject* holder = route->waypoints[0]->parent();
    EXPECT_EQ(holder->parent(), nullptr);  // moved out from under the tank
    Vec3 waypointAt = route->waypoints[0]->transform().position();
    Vec3 tankAt = aggressive->transform().position();

    Run(5);  // the player is far away: the tank drives
    EXPECT_GT(eng::Distance(aggressive->transform().position(), tankAt), 7);
    // Only the holder's slow turn (0.02 rad/s) moves the waypoint: under 2 units in 5 s.
    EXPECT_LT(eng::Distance(route->waypoints[0]->transform().position(), waypointAt), 2);
}

TEST_F(AITankFixture, ShippedEnemyTemplatesLoadWithoutErrors) {
    const char* source = std::getenv("TB_SOURCE_DIR");
    std::vector<eng::LoadError> errors;
    test_support::TestWorld freshWorld;  // a second world, apart from the fixture's
    eng::Engine& fresh = freshWorld.engine;
    RegisterAllComponents(fresh.registry());
    auto data = eng::LevelData::Open(std::filesystem::path(source ? source : ".") / "assets", errors);
    ASSERT_NE(data, nullptr);
    auto built = fresh.UseLevelData(data);
    errors.insert(errors.end(), built.begin(), built.end());
    for (const char* name : {"AITank", "AITankWreck", "TankExplosion", "MuzzleFlash", "Mission1Enemies"}) {
        EXPECT_NE(fresh.FindTemplate(name), nullptr) << name;
        for (const auto& e : errors)
            EXPECT_EQ(e.file.find(std::string("/") + name + ".json"), std::string::npos) << e.ToString();
    }
}

}  // namespace
}  // namespace enemies_test
