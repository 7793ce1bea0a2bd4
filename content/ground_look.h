// Gives the battlefield's ground the look of one scenery variant: when enabled, it sets the
// texture and colour of the ground's MeshRenderer. The ground mesh and the heights under it
// stay as they are, so every variant drives the same.
//
//   {"type": "GroundLook", "ground": "Terrain#MeshRenderer", "texture": "ground_snow",
//    "color": [1.03, 0.99, 1.2]}
//
// The colour multiplies the texture and the ground's painted patches; values above 1 are
// allowed (they make up for the warm tint of the paint on snow or sand).
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/render/mesh_renderer.h"

namespace content {

class GroundLook : public eng::Behaviour {
public:
    ENG_COMPONENT(GroundLook)
    static void Describe(eng::ClassBuilder<GroundLook>& c) {
        c.Field("ground", &GroundLook::ground);
        c.Field("texture", &GroundLook::texture);
        c.Field("color", &GroundLook::color);
    }

    eng::Ref<eng::MeshRenderer> ground;  ///< the terrain's renderer
    std::string texture;                 ///< a render-library texture; empty: keep the ground's
    eng::Color color;                    ///< white

    void OnEnable() override;
};

}  // namespace content
