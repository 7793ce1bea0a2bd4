// EnemyFlags: a small marker drawn over an enemy in the GUI pass while the enemy is near the
// middle of the main camera's view (within about 45.6° of its forward axis).
#pragma once

#include <string>

#include "platform/core/behaviour.h"

class EnemyFlags : public eng::Behaviour {
public:
    ENG_COMPONENT(EnemyFlags)
    static void Describe(eng::ClassBuilder<EnemyFlags>& c) { c.Field("FlagBar", &EnemyFlags::FlagBar); }

    std::string FlagBar;  ///< marker texture (render library name)

    void OnGui() override;
};
