/*
 * Runs a foot soldier that turns toward the player, shoots at him and swings its limbs in code.
 * OnUpdate drives turning, animation and the shot timer, and calls LineToPlayer before Fire. Death
 * comes through OnContactBegin or OnDamage; both end in Die, and `dead_` keeps it to one payout.
 * OnStart must run first, since it records the rest poses and the full health that Animate and
 * OnGui rely on.
 */
#include "enemies/soldier_behaviour.h"

#include <cmath>

#include "enemies/enemy_support.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/gui.h"
#include "state/protocol.h"
#include "state/saved_store.h"

using eng::Vec3;
using GlobalInfo::AIType;
using GlobalInfo::MainGameInfo;

// [SECTION] First activation

void SoldierBehaviour::OnStart() {
    mainPlayer = engine().Find(ObjectNames::MainPlayer);
    difficulty_ = CurrentDifficulty(engine());
    originHealth = health;
    restPoses_.clear();
    // An empty slot still gets an identity pose, so both lists share the same indices.
    for (auto& part : walkParts) restPoses_.push_back(part ? part->transform().localRotation() : eng::QuatIdentity());
}

// [SECTION] Frame

void SoldierBehaviour::OnUpdate() {
    const float dt = time().deltaTime;
    if (currentType != AIType::Guarder || !mainPlayer) {
        Animate(dt, false);
        return;
    }
    eng::Transform& t = transform();
    const Vec3 player = mainPlayer->transform().position();
    // Out of range the shot timer stops but keeps its value.
    if (eng::Distance(t.position(), player) >= kEngageRange) {
        Animate(dt, false);
        return;
    }
    // Aiming at the soldier's own height keeps him upright on slopes.
    Vec3 aim(player.x, t.position().y, player.z);
    eng::Quat before = t.rotation();
    // Turns by the share `dt` of the remaining angle: with 90 degrees left and a 0.02 s frame, 1.8
    // degrees.
    t.SetRotation(enemy_support::SlerpToward(before, t.position(), aim, dt));
    Animate(dt, eng::AngleBetween(before, t.rotation()) > 0.02f);

    shotTimeCounter += dt;
    // A blocked line does not reset the timer, so he fires on the first frame in range with a
    // clear one.
    if (shotTimeCounter < shotTime * difficulty_.firePeriod) return;
    Vec3 muzzle = cannonSP ? cannonSP->transform().position() : t.position();
    if (LineToPlayer(muzzle)) Fire();
}

// Needs a non-null `mainPlayer`, which OnUpdate has checked. The first collider on the ray
// decides: terrain blocks the shot, any other permits it, and no hit means no shot.
bool SoldierBehaviour::LineToPlayer(Vec3 muzzle) {
    auto* physics = engine().Get<eng::PhysicsWorld>();
    eng::RaycastHit hit;
    Vec3 direction = eng::Normalized(mainPlayer->transform().position() - muzzle);
    if (!physics || !physics->Raycast(muzzle, direction, hit)) return false;
    return hit.collider && !hit.collider->CompareTag(Tags::Terrain);
}

void SoldierBehaviour::Fire() {
    eng::Transform& muzzle = cannonSP ? cannonSP->transform() : transform();
    if (missile) engine().Instantiate(missile.get(), muzzle.position(), muzzle.rotation());
    if (explosionFlame) engine().Instantiate(explosionFlame.get(), muzzle.position(), muzzle.rotation());
    shotTimeCounter = 0;
}

void SoldierBehaviour::Animate(float dt, bool walking) {
    // A walk while it turns, a slow sway of the arms while it stands.
    swingPhase_ += dt * (walking ? kSwingRate : kSwingRate * 0.25f);
    // Even parts swing against odd ones, so neighbours in `walkParts` move in opposition.
    float amplitude = walking ? kSwingDegrees : kSwingDegrees * 0.15f;
    for (size_t i = 0; i < walkParts.size() && i < restPoses_.size(); ++i) {
        if (!walkParts[i]) continue;
        float sign = (i % 2 == 0) ? 1.0f : -1.0f;
        float angle = sign * amplitude * std::sin(swingPhase_);
        // Built from the rest pose each frame, so the swing never accumulates.
        walkParts[i]->transform().SetLocalRotation(restPoses_[i] * eng::AngleAxis(angle, eng::kVecRight));
    }
}

// [SECTION] Contacts and hit points

void SoldierBehaviour::OnContactBegin(const eng::ContactInfo& contact) {
    const eng::Transform& t = transform();
    if (death) engine().Instantiate(death.get(), t.position(), t.rotation());
    bool player = contact.otherCollider ? contact.otherCollider->CompareTag(Tags::Player)
                                        : (contact.other && contact.other->CompareTag(Tags::Player));
    if (!player || dead_) return;
    if (death) engine().Instantiate(death.get(), t.position(), t.rotation());
    Die();
}

void SoldierBehaviour::OnDamage(float amount) {
    // Health of exactly 0 is still alive: a hit of 10 on 10 leaves him standing, and the next
    // positive hit kills.
    if (dead_ || health < 0) return;
    health -= amount;
    if (health >= 0) return;
    const eng::Transform& t = transform();
    if (death) engine().Instantiate(death.get(), t.position(), t.rotation());
    Die();
}

void SoldierBehaviour::Die() {
    // Set before the payout so that further contacts or hits cannot pay again.
    dead_ = true;
    enemy_support::PayCoins(engine(), CoinAward::Soldier);
    engine().Destroy(&gameObject());
    engine().ReleaseUnusedAssets();
}

// [SECTION] GUI pass

void SoldierBehaviour::OnGui() {
    // A starting health of 0 would make the bar's share below a division by zero.
    if (MainGameInfo::pauseFlag || originHealth <= 0) return;
    const Vec3 here = transform().position();
    // The cheap angle test comes first and spares the ray for soldiers out of view.
    if (enemy_support::ViewCos(engine(), here) <= kBarViewCos) return;
    if (!enemy_support::BarInSight(engine(), here + transform().up() * kBarSightHeight, transform())) return;
    eng::Gui* gui = eng::Gui::Of(engine());
    if (!gui) return;
    eng::Vec2 p = enemy_support::GuiPoint(engine(), here);
    gui->DrawTexture(enemy_support::BarRect(engine(), p, kBarLeft, kBarAbove, kBarWidth, kBarHeight, health / originHealth),
                     healthBar, healthBarTint);
}
