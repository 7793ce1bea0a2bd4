/*
 * Lets a bunker watch for the player, turn its cannon and fire shells, and replaces it with ruins
 * when its health falls below zero. OnUpdate advances the reload, notes a sighting in
 * aggressiveFlag, turns the gun and calls Fire when a ray confirms the player. Fire clears both
 * reload and sighting and draws the next aim error. OnStart supplies the difficulty behind error
 * and reload, and the starting health that scales the bar in OnGui.
 */
#include "enemies/bunker_behaviour.h"

#include "enemies/enemy_support.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/gui.h"
#include "state/main_game_info.h"
#include "state/protocol.h"
#include "state/saved_store.h"

using eng::Vec3;
using GlobalInfo::MainGameInfo;

// [SECTION] First activation

void BunkerBehaviour::OnStart() {
    difficulty_ = CurrentDifficulty(engine());
    DrawOffset();
    mainPlayer = engine().Find(ObjectNames::MainPlayer);
    originHealth = health;
    if (!mainPlayer && currentType == BunkerType::Aggressive)
        log().Error("BunkerBehaviour on {}: there is no \"MainPlayer\" to fire at; it stays idle", gameObject().Path());
}

void BunkerBehaviour::DrawOffset() {
    const float bound = randomOffset * difficulty_.aimError;
    float x = engine().RandomRange(-bound, bound);
    float z = engine().RandomRange(-bound, bound);
    offset = Vec3(x, 0, z);
}

// [SECTION] Frame

void BunkerBehaviour::OnUpdate() {
    if (MainGameInfo::pauseFlag || currentType != BunkerType::Aggressive || !mainPlayer) return;
    const float dt = time().deltaTime;
    // Counted before the range test, so the reload goes on while the player is out of range and a
    // shot may follow soon after a return.
    shotTimeCounter += dt;

    const Vec3 here = transform().position();
    const Vec3 player = mainPlayer->transform().position();
    if (eng::Distance(here, player) >= shotRange) return;
    const Vec3 toPlayer = eng::Normalized(player - here);
    // Stays set when the player leaves the sight cone, until Fire clears it; each shot therefore
    // needs a new sighting.
    if (eng::AngleBetween(transform().forward(), toPlayer) < sightAngle) aggressiveFlag = true;

    if (cannon) {
        eng::Transform& gun = cannon->transform();
        // Taking the gun's own height keeps the aim point level with it, so a higher or lower
        // player does not tilt the cannon.
        Vec3 aim(player.x, gun.position().y, player.z);
        gun.SetRotation(enemy_support::SlerpToward(gun.rotation(), gun.position(), aim, dt));
    }
    if (shotTimeCounter >= kShotPeriod * difficulty_.firePeriod && aggressiveFlag && RayReachesPlayer(toPlayer)) Fire();
}

// The first thing hit must carry the player's tag, so a wall or another tank in between holds
// fire, and so does hitting nothing.
bool BunkerBehaviour::RayReachesPlayer(Vec3 direction) {
    auto* physics = engine().Get<eng::PhysicsWorld>();
    eng::RaycastHit hit;
    if (!physics || !physics->Raycast(transform().position(), direction, hit)) return false;
    return hit.collider && hit.collider->CompareTag(Tags::Player);
}

void BunkerBehaviour::Fire() {
    shotTimeCounter = 0;
    aggressiveFlag = false;
    eng::Transform& muzzle = cannonSP ? cannonSP->transform() : transform();
    if (shotFlame) engine().Instantiate(shotFlame.get(), muzzle.position(), muzzle.rotation());
    if (guardShell)
        if (eng::GameObject* shell = engine().Instantiate(guardShell.get(), muzzle.position(), muzzle.rotation())) {
            shell->SendMessage(Messages::SetFlag, false);
            // Replaces the muzzle's rotation: the shell points at the player's real height plus
            // the aim error, even if the cannon is still turning.
            shell->transform().LookAt(mainPlayer->transform().position() + offset);
        }
    DrawOffset();
}

// [SECTION] GUI pass

void BunkerBehaviour::OnGui() {
    if (MainGameInfo::pauseFlag) return;
    if (++interpolation < 0) return;
    interpolation = 0;
    const Vec3 here = transform().position();
    if (enemy_support::ViewCos(engine(), here) <= kBarViewCos || originHealth <= 0) return;
    if (!enemy_support::BarInSight(engine(), here + transform().up() * kBarSightHeight, transform())) return;
    eng::Gui* gui = eng::Gui::Of(engine());
    if (!gui) return;
    eng::Vec2 p = enemy_support::GuiPoint(engine(), here);
    gui->DrawTexture(enemy_support::BarRect(engine(), p, kBarLeft, kBarAbove, kBarWidth, kBarHeight, health / originHealth),
                     healthBar, healthBarTint);
}

// [SECTION] Hit points

void BunkerBehaviour::OnDamage(float amount) {
    // A bunker at exactly 0 still stands. Once below 0, further hits return here, so the coins and
    // the enemyProgress step come once.
    if (health < 0) return;
    health -= amount;
    if (health >= 0) return;
    enemy_support::PayCoins(engine(), CoinAward::Bunker);
    MainGameInfo::enemyProgress -= 1;
    const Vec3 here = transform().position();
    if (explosion) engine().Instantiate(explosion.get(), here, eng::QuatIdentity());
    if (ruins) engine().Instantiate(ruins.get(), here, eng::QuatIdentity());
    engine().Destroy(&gameObject());
    engine().ReleaseUnusedAssets();
}
