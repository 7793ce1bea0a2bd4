// TrainingTarget: a plain target for missions whose own enemies have not been built yet. It
// sits in a mission's enemy container, takes the player's shell damage (`OnDamage(amount)`)
// and, once its hit points fall below 0, leaves the container by destroying itself, so the
// mission can be won.
//
//   {"name": "Target", "components": [{"type": "TrainingTarget", "hitPoints": 30},
//                                     {"type": "BoxCollider"}, {"type": "MeshRenderer", "mesh": "box"}]}
#pragma once

#include "platform/core/behaviour.h"

class TrainingTarget : public eng::Behaviour {
public:
    ENG_COMPONENT(TrainingTarget)
    static void Describe(eng::ClassBuilder<TrainingTarget>& c) {
        c.Field("hitPoints", &TrainingTarget::hitPoints);
        c.Receiver("OnDamage", &TrainingTarget::OnDamage);
    }

    float hitPoints = 30;

    void OnDamage(float amount);

private:
    bool destroyed_ = false;
};
