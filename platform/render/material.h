// Materials: how a mesh surface looks. Colour times texture, lit by the sun, the point
// lights and the sky's ambient light, with fog on top.
#pragma once

#include <memory>

#include "platform/math/math.h"
#include "platform/render/texture.h"

namespace eng {

struct Material {
    Color color;                        ///< multiplies the texture
    std::shared_ptr<Texture> texture;   ///< null: plain colour
    Vec2 textureOffset{0, 0};           ///< added to the texture coordinates (after the scale)
    Vec2 textureScale{1, 1};            ///< repeats of the texture across the coordinates
    bool unlit = false;                 ///< colour as it is, no lighting (fog still applies)
    float specular = 0;                 ///< 0..1 strength of the sun's highlight
};

}  // namespace eng
