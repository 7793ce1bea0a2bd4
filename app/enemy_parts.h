// The components that carry an enemy's hit points, for the pilot and the mission counter, which
// add up every enemy's hit points every frame. An enemy tank is a deep tree, so they are found
// once and found again only when something in the enemy's tree changed (its tree stamp).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/handle.h"

namespace eng {
class DamageManager;
class GameObject;
}  // namespace eng
class AITankBodyBehaviour;
class BunkerBehaviour;
class F16HealthBehaviour;
class SoldierBehaviour;
class TrainingTarget;

struct EnemyParts {
    /// As enemy.GetComponentInChildren<T>(): the first one on an active object, in tree order.
    TrainingTarget* trainingTarget() const { return FirstActive(targets); }
    AITankBodyBehaviour* tankBody() const { return FirstActive(bodies); }
    // As enemy.GetComponent<T>(): on the enemy's own object, active or not.
    BunkerBehaviour* bunker = nullptr;
    SoldierBehaviour* soldier = nullptr;
    eng::DamageManager* damage = nullptr;
    F16HealthBehaviour* jet = nullptr;

private:
    friend class EnemyPartsCache;
    template <class T>
    static T* FirstActive(const std::vector<T*>& all);

    eng::Ref<eng::GameObject> enemy;
    uint64_t treeStamp = 0;
    std::vector<TrainingTarget*> targets;  // every one in the tree, active or not, in tree order
    std::vector<AITankBodyBehaviour*> bodies;
};

class EnemyPartsCache {
public:
    /// The parts of an enemy as its tree is now.
    const EnemyParts& Of(eng::GameObject& enemy);

private:
    std::vector<EnemyParts> entries_;  // enemies gone are dropped as they are met
};
