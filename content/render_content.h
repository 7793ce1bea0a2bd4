// The models, textures and content components the level data can name (see meshes.h,
// textures.h and terrain_mesh.h for the lists).
#pragma once

namespace eng {
class Registry;
class RenderLibrary;
}  // namespace eng

namespace content {

/// Adds the procedural meshes and textures to a render library.
void AddRenderContent(eng::RenderLibrary& library);
/// Registers TerrainMesh.
void RegisterContentComponents(eng::Registry& registry);

}  // namespace content
