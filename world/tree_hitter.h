// TreeHitter: knocks a tree over when it is hit. On the tree's collider object, with the
// tree's stumbleTree on the same object or above it: a contact with the player's tank (tag
// "Player") or a blast (OnDamage) calls RotationTree with the level direction from the
// player's tank ("MainPlayer") to the tree, so it falls away from the tank.
#pragma once

#include "platform/core/behaviour.h"

class TreeHitter : public eng::Behaviour {
public:
    ENG_COMPONENT(TreeHitter)
    static void Describe(eng::ClassBuilder<TreeHitter>& c) { c.Receiver("OnDamage", &TreeHitter::OnDamage); }

    void OnContactBegin(const eng::ContactInfo& contact) override;
    void OnDamage();

private:
    void Fell(eng::Vec3 from);
};
