// Gives the battlefield's ground the look of one scenery variant: when enabled, it sets the
// texture and colour of the ground's MeshRenderer, and before the first frame it takes the
// colour out of the ground's painted patches and tracks as far as paintSaturation says (the
// green and brown paint of farmland would stain snow or sand). The heights under the ground
// stay as they are, so every variant drives the same.
//
//   {"type": "GroundLook", "ground": "Terrain#MeshRenderer", "texture": "ground_snow",
//    "color": [1.0, 0.98, 1.1], "paintSaturation": 0.3}
//
// The colour multiplies the texture and the paint; values above 1 are allowed.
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
        c.Field("paintSaturation", &GroundLook::paintSaturation);
    }

    eng::Ref<eng::MeshRenderer> ground;  ///< the terrain's renderer
    std::string texture;                 ///< a render-library texture; empty: keep the ground's
    eng::Color color;                    ///< white
    float paintSaturation = 1;           ///< 1 keeps the paint's colours, 0 leaves only its light and shade

    void OnEnable() override;
    void OnStart() override;  // after the scene's creation, when the ground mesh is painted
};

}  // namespace content
