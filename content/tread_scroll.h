// Moves the links of a crawler track drawn with the "track_band" model: scrolls the texture of
// the MeshRenderer on its object as the object travels along its forward axis. Off where nothing
// draws (a screen without a GPU).
//
//   {"type": "TreadScroll", "linkLength": 0.18}
//
// The renderer's textureScale.y is the number of links round the loop; linkLength is how far
// the tank rolls per link. Needs its own material (no shared "material" name).
#pragma once

#include "platform/core/behaviour.h"

namespace content {

class TreadScroll : public eng::Behaviour {
public:
    ENG_COMPONENT(TreadScroll)
    static void Describe(eng::ClassBuilder<TreadScroll>& c) { c.Field("linkLength", &TreadScroll::linkLength); }

    float linkLength = 0.18f;  ///< units

    void OnStart() override;
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    eng::Vec3 last_{0};
    float offset_ = 0;
};

}  // namespace content
