// AirBurst: the blast of the player's anti-aircraft missile, on its explosion effect. When it
// appears it sends OnDamage(`damage`) once to every object within `radius` that carries one of
// `targetTags` (the aircraft), whichever of their colliders the blast touches.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "state/protocol.h"

class AirBurst : public eng::Behaviour {
public:
    ENG_COMPONENT(AirBurst)
    static void Describe(eng::ClassBuilder<AirBurst>& c) {
        c.Field("damage", &AirBurst::damage);
        c.Field("radius", &AirBurst::radius);
        c.Field("targetTags", &AirBurst::targetTags);
    }

    float damage = 10;
    float radius = 8;  ///< units
    std::vector<std::string> targetTags{std::string(Tags::Aircraft)};

    void OnStart() override;
};
