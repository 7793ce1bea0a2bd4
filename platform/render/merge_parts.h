// Draws the fixed parts of a model as one mesh per look instead of one draw per part: a tank's
// hull, skirts and mantlet share a texture and become one draw, its road wheels, stripes and
// hatch (plain colours, baked into the vertex colours) another.
//
//   {"name": "Hull", "components": [{"type": "MergeParts"}], "children": [...]}
//
// At start it takes the direct children that are nothing but a MeshRenderer (no other
// component, no children of their own, a mesh of its own look: no shared "material" name,
// opaque, not chunked) and that keep their pose relative to this object; parts that move, or
// that code changes later, must sit elsewhere (under a child of their own, as the wheels do) or
// carry a component. The merged parts' renderers are switched off. Each part stays a chunk of the
// merged mesh, so the renderer still culls it, and leaves it out of the shadow map, on its own.
// Without a GPU it does nothing.
#pragma once

#include "platform/core/behaviour.h"

namespace eng {

class MergeParts : public Behaviour {
public:
    ENG_COMPONENT(MergeParts)
    static void Describe(ClassBuilder<MergeParts>&) {}

    void OnStart() override;
};

/// Merges the mergeable children of `parent` (see above) into one new child per look; returns how
/// many parts were merged.
int MergeFixedParts(GameObject& parent);

}  // namespace eng
