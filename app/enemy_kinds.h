// The kinds of enemy in a mission's container, as the report counts them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {
class GameObject;
}

enum class EnemyKind : int32_t { Tank, Bunker, Soldier, Truck, Helicopter, Jet, Target, Other, Count };

/// The report's name of a kind: "tank", "bunker", "soldier", "truck", "helicopter", "jet",
/// "target" (a training target) or "other".
std::string_view EnemyKindName(EnemyKind kind);

/// What an enemy (a direct child of the container) is, from the component that runs it.
EnemyKind KindOf(eng::GameObject& enemy);

struct EnemyKindCounts {
    std::array<int32_t, static_cast<size_t>(EnemyKind::Count)> counts{};
    int32_t& operator[](EnemyKind kind) { return counts[static_cast<size_t>(kind)]; }
    int32_t operator[](EnemyKind kind) const { return counts[static_cast<size_t>(kind)]; }
    /// {"tank": 4, "bunker": 2}: the kinds present, in the order of EnemyKind; {} when none.
    std::string ToJson() const;
};

/// The direct children of `container`, counted by kind.
EnemyKindCounts CountEnemyKinds(eng::GameObject& container);
