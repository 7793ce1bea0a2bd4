/*
 * Moves the rocket, then checks the stretch the next frame would cover, so that it does not step
 * over a thin collider. bflag ends the checks after a hit, while the movement goes on until the
 * object is removed.
 */
#include "enemies/heli_rocket_behaviour.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "state/protocol.h"

void HeliRocketBehaviour::OnUpdate() {
    const float dt = time().deltaTime;
    eng::Transform& t = transform();
    t.Translate(t.forward() * (kSpeed * dt), eng::Space::World);
    if (time().timeScale == 0 || bflag) return;

    auto* physics = engine().Get<eng::PhysicsWorld>();
    eng::RaycastHit hit;
    // At 0.02 s a frame the ray is 2 units long; a frame time of 0 still leaves it a length.
    float look = dt > 0 ? kSpeed * dt : 0.01f;
    if (!physics || !physics->Raycast(t.position(), t.forward(), hit, look) || !hit.collider) return;
    if (hit.collider->CompareTag(Tags::Player)) {
        bflag = true;
        hit.collider->gameObject().SendMessage(Messages::OnDamage, Damage::HelicopterRocket);
        // The angle points back along the flight path: a rocket flying toward +x gives -90
        // degrees.
        if (eng::GameObject* manager = engine().Find(ObjectNames::GameManager))  // the HUD's hit-direction mark
            manager->SendMessage(Messages::OnHitFrom, std::atan2(-t.forward().x, -t.forward().z) * eng::kRadToDeg);
        if (explosionParticle) engine().Instantiate(explosionParticle.get(), hit.point, eng::QuatIdentity());
        engine().Destroy(&gameObject());
    } else if (hit.collider->CompareTag(Tags::Terrain)) {
        // The rocket outlives this hit by kTerrainLinger, and without the flag it could explode
        // again on each frame of it.
        bflag = true;
        if (explosionParticle) engine().Instantiate(explosionParticle.get(), hit.point, eng::QuatIdentity());
        engine().Destroy(&gameObject(), kTerrainLinger);
    }
}
