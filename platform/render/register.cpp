/*
 * Passes the render component types to the given registry in a single call; a further type needs
 * its include above and its own Register line in the function below.
 */
#include "platform/render/register.h"

#include "platform/core/registry.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/merge_parts.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_settings.h"

namespace eng {

void RegisterRenderComponents(Registry& registry) {
    registry.Register<Camera>();
    registry.Register<MeshRenderer>();
    registry.Register<MergeParts>();
    registry.Register<Light>();
    registry.Register<ParticleEmitter>();
    registry.Register<RenderSettings>();
}

}  // namespace eng
