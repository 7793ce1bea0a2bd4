/*
 * Classifies enemies by the components they carry and tallies a container's direct children into
 * one counter per kind, which ToJson prints as a JSON object. A kind's numeric value doubles as
 * its index in the counter array.
 */
#include "app/enemy_kinds.h"

#include <fmt/format.h>

#include "enemies/ai_tank_body_behaviour.h"
#include "enemies/bunker_behaviour.h"
#include "enemies/f16_behaviour.h"
#include "enemies/heli_behaviour.h"
#include "enemies/soldier_behaviour.h"
#include "mission/training_target.h"
#include "platform/core/game_object.h"
#include "world/truck_driver.h"
#include "world/truck_self_blast.h"

std::string_view EnemyKindName(EnemyKind kind) {
    switch (kind) {
        case EnemyKind::Tank: return "tank";
        case EnemyKind::Bunker: return "bunker";
        case EnemyKind::Soldier: return "soldier";
        case EnemyKind::Truck: return "truck";
        case EnemyKind::Helicopter: return "helicopter";
        case EnemyKind::Jet: return "jet";
        case EnemyKind::Target: return "target";
        default: return "other";
    }
}

EnemyKind KindOf(eng::GameObject& enemy) {
    // The first match wins, so an object with both a tank body and a bunker component counts once,
    // as a tank.
    if (enemy.GetComponent<AITankBodyBehaviour>()) return EnemyKind::Tank;
    if (enemy.GetComponent<BunkerBehaviour>()) return EnemyKind::Bunker;
    if (enemy.GetComponent<SoldierBehaviour>()) return EnemyKind::Soldier;
    if (enemy.GetComponent<TruckDriver>() || enemy.GetComponent<truckselfblast>()) return EnemyKind::Truck;
    if (enemy.GetComponent<HeliBehaviour>()) return EnemyKind::Helicopter;
    if (enemy.GetComponent<F16Behaviour>()) return EnemyKind::Jet;
    // Unlike the tests above, this one also searches children; coming last, it cannot override a
    // component found on the enemy itself.
    if (enemy.GetComponentInChildren<TrainingTarget>()) return EnemyKind::Target;
    return EnemyKind::Other;
}

std::string EnemyKindCounts::ToJson() const {
    std::string out = "{";
    for (size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] == 0) continue;
        // A length above 1 means an entry already follows the brace; testing i instead would print
        // a leading comma when there are no tanks.
        if (out.size() > 1) out += ", ";
        out += fmt::format("\"{}\": {}", EnemyKindName(static_cast<EnemyKind>(i)), counts[i]);
    }
    return out + "}";
}

EnemyKindCounts CountEnemyKinds(eng::GameObject& container) {
    EnemyKindCounts kinds;
    for (auto& child : container.children()) ++kinds[KindOf(*child)];
    return kinds;
}
