/*
 * Watches one tank through two independent checks made every frame: whether it has come to rest on
 * its wheels, and how far it drives under a set throttle. Each check reports once and then stays
 * quiet, held by settled_ and driveStage_. The drive goes through the shared MainGameInfo::spd, so
 * anything else writing that value during the run changes the result.
 */
#include "tank/test_tank_monitor.h"

#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "state/main_game_info.h"
#include "tank/crawler_controller.h"

void TestTankMonitor::OnStart() { start_ = time().time; }

// Empty wheel slots count towards total but never as grounded, so a tank with a missing wheel
// collider cannot settle.
int TestTankMonitor::GroundedWheels(int& total) const {
    total = 0;
    int grounded = 0;
    auto* crawler = tank ? tank->GetComponent<CrawlerController>() : nullptr;
    if (!crawler) return 0;
    for (auto* list : {&crawler->leftWheelCollider, &crawler->rightWheelCollider})
        for (auto& w : *list) {
            ++total;
            if (w && w->isGrounded()) ++grounded;
        }
    return grounded;
}

void TestTankMonitor::OnUpdate() {
    eng::GameObject* t = tank.get();
    auto* body = t ? t->GetComponent<eng::Rigidbody>() : nullptr;
    if (!body) return;
    const float elapsed = float(time().time - start_);
    if (!settled_) {
        int total = 0, grounded = GroundedWheels(total);
        bool still = eng::Length(body->velocity()) < 0.05f && eng::Length(body->angularVelocity()) < 0.05f;
        // One frame of movement or a lifted wheel starts the half second again. The total > 0 test
        // keeps a tank without a crawler, where 0 == 0 wheels, from passing as settled.
        stillFor_ = (total > 0 && grounded == total && still) ? stillFor_ + time().deltaTime : 0;
        if (stillFor_ >= 0.5f) {
            settled_ = true;
            log().Info("TestTankMonitor: \"{}\" settled on its suspension after {:.1f} s: {} of {} wheels on the ground, "
                       "body at height {:.2f}",
                       t->Path(), elapsed, grounded, total, t->transform().position().y);
        }
    }
    if (driveAt < 0) return;
    // Times count from OnStart, not from settling: driveAt 3 and driveFor 2 open the throttle at 3
    // s and close it at 5 s.
    if (driveStage_ == 0 && elapsed >= driveAt) {
        driveStage_ = 1;
        driveFrom_ = t->transform().position();
        GlobalInfo::MainGameInfo::spd = throttle;
    } else if (driveStage_ == 1 && elapsed >= driveAt + driveFor) {
        driveStage_ = 2;
        GlobalInfo::MainGameInfo::spd = 0;
        eng::Vec3 moved = t->transform().position() - driveFrom_;
        // The distance is the displacement projected on the final heading, so sideways drift is
        // left out and reversing gives a negative number.
        log().Info("TestTankMonitor: \"{}\" drove {:.1f} units forward in {:.1f} s with throttle {:g}, now at {:.1f} "
                   "units/s",
                   t->Path(), glm::dot(moved, t->transform().forward()), driveFor, throttle,
                   eng::Length(body->velocity()));
    }
}
