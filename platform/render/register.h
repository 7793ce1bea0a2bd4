// Component classes of the render module, for level data.
#pragma once

namespace eng {
class Registry;
/// Camera, MeshRenderer, Light, ParticleEmitter, RenderSettings.
void RegisterRenderComponents(Registry& registry);
}  // namespace eng
