// stumbleTree: a tree that falls over. The first RotationTree(direction) sets the direction
// of the fall (later calls are ignored); from then on `tree` swings about the axis
// (−forward) × dir through its own position at kFallRate until its back points along `dir`.
// TreeHitter (on the tree's trunk collider) calls it when the tank or a blast hits the tree.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

class stumbleTree : public eng::Behaviour {
public:
    ENG_COMPONENT(stumbleTree)
    static void Describe(eng::ClassBuilder<stumbleTree>& c) {
        c.Field("falldowntree", &stumbleTree::falldowntree);
        c.Field("dir", &stumbleTree::dir);
        c.Field("tree", &stumbleTree::tree);
    }

    static constexpr float kFallRate = 60;  ///< degrees per second

    bool falldowntree = false;           ///< the fall has been triggered
    eng::Vec3 dir{0};                    ///< direction of the fall
    eng::Ref<eng::GameObject> tree;      ///< the object that falls

    void OnUpdate() override;
    void RotationTree(eng::Vec3 direction);
};
