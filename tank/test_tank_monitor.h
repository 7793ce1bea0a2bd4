// TestTankMonitor: watches a tank with a CrawlerController in a test scene and logs what it
// does: once it has settled (every wheel on the ground and the body still for half a second)
// and, when `driveAt` >= 0, how far it gets with the throttle at `throttle` for `driveFor`
// seconds (it writes MainGameInfo::spd, then puts it back to 0).
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

class TestTankMonitor : public eng::Behaviour {
public:
    ENG_COMPONENT(TestTankMonitor)
    static void Describe(eng::ClassBuilder<TestTankMonitor>& c) {
        c.Field("tank", &TestTankMonitor::tank);
        c.Field("driveAt", &TestTankMonitor::driveAt);
        c.Field("driveFor", &TestTankMonitor::driveFor);
        c.Field("throttle", &TestTankMonitor::throttle);
    }
    eng::Ref<eng::GameObject> tank;
    float driveAt = -1;    ///< seconds after start; < 0: never drives
    float driveFor = 2;    ///< seconds
    float throttle = 0.05f;

    void OnStart() override;
    void OnUpdate() override;

private:
    int GroundedWheels(int& total) const;
    double start_ = 0;
    float stillFor_ = 0;
    bool settled_ = false;
    int driveStage_ = 0;  // 0 waiting, 1 driving, 2 done
    eng::Vec3 driveFrom_{0};
};
