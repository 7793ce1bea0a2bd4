// Draws a mesh with a material at its object's pose (position, rotation and scale).
//
// Level data names the mesh and texture of the render library (content/ fills it):
//   {"type": "MeshRenderer", "mesh": "box", "color": "#556b2f", "texture": "camo"}
// An empty mesh name gives the renderer an empty mesh of its own for code to build at run
// time (track bands, terrain). A "material" name shares one material among all renderers
// that give the same name: the first one's colour and texture set it up, and a change through
// material() shows on all of them.
//
// Switching the component off (SetEnabled(false)) hides the mesh; it keeps its data.
#pragma once

#include <memory>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace eng {

class MeshRenderer : public Behaviour {
public:
    ENG_COMPONENT(MeshRenderer)
    static void Describe(ClassBuilder<MeshRenderer>& c) {
        c.Field("mesh", &MeshRenderer::meshName);
        c.Field("material", &MeshRenderer::materialName);
        c.Field("color", &MeshRenderer::color);
        c.Field("texture", &MeshRenderer::textureName);
        c.Field("textureOffset", &MeshRenderer::textureOffset);
        c.Field("textureScale", &MeshRenderer::textureScale);
        c.Field("unlit", &MeshRenderer::unlit);
        c.Field("specular", &MeshRenderer::specular);
        c.Field("castShadows", &MeshRenderer::castShadows);
        c.Field("receiveShadows", &MeshRenderer::receiveShadows);
        c.Field("static", &MeshRenderer::isStatic);
    }

    // Level-data settings, read when the renderer is first created.
    std::string meshName;       ///< a render-library mesh; empty: an own mesh built by code
    std::string materialName;   ///< empty: a material of its own
    Color color;
    std::string textureName;    ///< a render-library texture; empty: none
    Vec2 textureOffset{0, 0};
    Vec2 textureScale{1, 1};
    bool unlit = false;
    float specular = 0;
    bool castShadows = true;
    bool receiveShadows = true;
    /// Never moves (buildings, trees, walls): its shadow is drawn once and reused while the shadow
    /// map stays put. Level data: "static": true.
    bool isStatic = false;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The mesh drawn; an own empty mesh is made on first use when there is none.
    Mesh& mesh();
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    /// The material drawn with (made from the settings above on first use).
    Material& material();
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

private:
    void BuildMaterial();

    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
};

}  // namespace eng
