/*
 * Casts one ray a frame ahead of the missile until calcFlag latches on the first collider found.
 */
#include "enemies/fighter_missile_behaviour.h"

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "state/protocol.h"

void FighterMissileBehaviour::OnUpdate() {
    if (calcFlag || time().timeScale == 0) return;
    auto* physics = engine().Get<eng::PhysicsWorld>();
    if (!physics) return;
    // A frame of 0.02 s looks 160 units ahead; a frame time of 0 still gives 0.8 units.
    float dt = time().deltaTime > 0 ? time().deltaTime : kLeastFrame;
    eng::RaycastHit hit;
    if (!physics->Raycast(transform().position(), transform().forward(), hit, kReachPerSecond * dt) || !hit.collider)
        return;
    calcFlag = true;
    hit.collider->gameObject().SendMessage(Messages::OnHealthCalc);
}
