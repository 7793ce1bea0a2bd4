/*
 * Turns the tree a step each frame, deriving the axis afresh from its current pose until that axis
 * vanishes.
 */
#include "world/stumble_tree.h"

#include <algorithm>

#include <glm/geometric.hpp>

void stumbleTree::RotationTree(eng::Vec3 direction) {
    if (falldowntree) return;
    dir = direction;
    falldowntree = true;
}

void stumbleTree::OnUpdate() {
    // A non-zero dir is what starts the motion; falldowntree only blocks later triggers.
    if (!tree || dir == eng::Vec3(0)) return;
    eng::Transform& t = tree->transform();
    eng::Vec3 axis = glm::cross(-t.forward(), dir);
    if (eng::Length(axis) < 1e-6f) return;  // aligned: the fall is over
    t.RotateAround(t.position(), eng::Normalized(axis), kFallRate * time().deltaTime);
}
