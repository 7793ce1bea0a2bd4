// Content the enemy kinds add to the render library:
//   "reticle"  the target reticle drawn over helicopters and jets in the missile mode: a red ring
//              with four ticks and a clear middle, on a transparent ground (64 × 64)
// The enemies' own models are built from the primitive meshes in their templates.
#pragma once

#include <memory>

#include "platform/render/texture.h"

namespace eng {
class RenderLibrary;
}

namespace content {

std::shared_ptr<eng::Texture> MakeReticle();
/// Adds the textures above to a render library.
void AddEnemyContent(eng::RenderLibrary& library);

}  // namespace content
