/*
 * Caches each enemy's component pointers against its tree stamp; the active target or body is
 * picked at each read, from lists that include inactive ones.
 */
#include "app/enemy_parts.h"

#include "enemies/ai_tank_body_behaviour.h"
#include "enemies/bunker_behaviour.h"
#include "enemies/f16_health_behaviour.h"
#include "enemies/soldier_behaviour.h"
#include "mission/training_target.h"
#include "platform/core/game_object.h"
#include "platform/kits/damage_manager.h"

template <class T>
T* EnemyParts::FirstActive(const std::vector<T*>& all) {
    // an object active in the scene has every ancestor active, as the look-up from the top demands
    for (T* t : all)
        if (t->gameObject().activeInHierarchy()) return t;
    return nullptr;
}

// The header's inline accessors call this template from other files, so each element type needs
// its instantiation here.
template TrainingTarget* EnemyParts::FirstActive(const std::vector<TrainingTarget*>&);
template AITankBodyBehaviour* EnemyParts::FirstActive(const std::vector<AITankBodyBehaviour*>&);

// The reference holds only until the next call, which may move or overwrite entries.
const EnemyParts& EnemyPartsCache::Of(eng::GameObject& enemy) {
    EnemyParts* entry = nullptr;
    for (size_t i = 0; i < entries_.size();) {
        eng::GameObject* known = entries_[i].enemy.get();
        if (!known) {  // destroyed
            // The last entry fills the gap and i stays put, so it is checked next; entry lies
            // below i and stays valid.
            entries_[i] = std::move(entries_.back());
            entries_.pop_back();
            continue;
        }
        if (known == &enemy) entry = &entries_[i];
        ++i;
    }
    // A new entry skips the stamp comparison, so it is filled even at stamp 0.
    if (!entry) {
        entry = &entries_.emplace_back();
        entry->enemy = &enemy;
    } else if (entry->treeStamp == enemy.treeStamp()) {
        return *entry;
    }
    entry->treeStamp = enemy.treeStamp();
    entry->targets.clear();
    entry->bodies.clear();
    enemy.GetComponentsInChildren(entry->targets, true);
    enemy.GetComponentsInChildren(entry->bodies, true);
    entry->bunker = enemy.GetComponent<BunkerBehaviour>();
    entry->soldier = enemy.GetComponent<SoldierBehaviour>();
    entry->damage = enemy.GetComponent<eng::DamageManager>();
    entry->jet = enemy.GetComponent<F16HealthBehaviour>();
    return *entry;
}
