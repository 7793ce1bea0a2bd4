// BuildingFall: a building that collapses when the player drives into its trigger volume.
// Every entry writes the log line "Player"; an entry by an object tagged "Player" makes the
// building's own rigid body non-kinematic, so it falls under physics from then on.
#pragma once

#include "platform/core/behaviour.h"

class BuildingFall : public eng::Behaviour {
public:
    ENG_COMPONENT(BuildingFall)
    void OnTriggerEnter(const eng::TriggerInfo& trigger) override;
};
