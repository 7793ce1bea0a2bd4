/*
 * Joins a parent's simple child meshes into fewer draws at start. Children that pass the filter
 * are grouped by look, and each group's geometry is moved into the parent's space with material
 * colours baked into the vertices. The result goes onto a new child with its own renderer, and the
 * source renderers are disabled, not removed. A second run passes over both, since disabled
 * renderers and chunked meshes fail the filter.
 */
#include "platform/render/merge_parts.h"

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_module.h"

namespace eng {

namespace {

/// Parts with the same look draw as one: everything of the material but its colour, which goes
/// into the vertex colours, and the renderer's shadow settings.
bool SameLook(const MeshRenderer& a, const MeshRenderer& b) {
    // Both materials are dereferenced unchecked, so this may be called only for parts that
    // Mergeable accepted. Textures match by pointer and numbers exactly.
    const Material& x = *a.sharedMaterial();
    const Material& y = *b.sharedMaterial();
    return x.texture == y.texture && x.textureOffset == y.textureOffset && x.textureScale == y.textureScale &&
           x.unlit == y.unlit && x.specular == y.specular && a.castShadows == b.castShadows &&
           a.receiveShadows == b.receiveShadows && a.isStatic == b.isStatic;
}

bool Mergeable(GameObject& part) {
    if (!part.activeSelf() || !part.children().empty() || part.components().size() != 1) return false;
    auto* r = part.GetComponent<MeshRenderer>();
    if (!r || !r->enabled() || !r->materialName.empty()) return false;
    const auto& mesh = r->sharedMesh();
    const auto& mat = r->sharedMaterial();
    // A chunked mesh may hold several levels of detail in its triangles, and Append would copy
    // them all to be drawn at once. The merged material has alpha 1, so a translucent part would
    // lose its material's alpha there: 0.9995 passes, 0.99 does not.
    return mesh && mat && !mesh->triangles().empty() && mesh->chunks().empty() && mat->color.a >= 0.999f;
}

/// Appends a part's mesh, posed by `pose` (the part in the merged object's space) and coloured by its
/// material's colour times its own vertex colours.
void Append(const Mesh& part, const Mat4& pose, Color tint, std::vector<Vec3>& vertices, std::vector<Vec3>& normals,
            std::vector<Vec2>& uvs, std::vector<Color>& colors, std::vector<int32_t>& triangles) {
    // Indices count from the part's own first vertex, so they shift by the vertices already
    // present: after 24 vertices, index 5 becomes 29.
    const auto base = static_cast<int32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
    // halves a normal's x part. Its length changes too, hence the normalize below.
    const glm::mat3 normalPose = glm::transpose(glm::inverse(glm::mat3(pose)));
    const auto& pv = part.vertices();
    const auto& pn = part.normals();
    const auto& puv = part.uvs();
    const auto& pc = part.colors();
    for (size_t i = 0; i < pv.size(); ++i) {
        vertices.push_back(Vec3(pose * Vec4(pv[i], 1)));
        normals.push_back(pn.size() == pv.size() ? glm::normalize(normalPose * pn[i]) : Vec3(0, 1, 0));
        uvs.push_back(puv.size() == pv.size() ? puv[i] : Vec2(0));
        const Color c = pc.size() == pv.size() ? pc[i] : Color{1, 1, 1, 1};
        colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    }
    for (int32_t t : part.triangles()) triangles.push_back(base + t);
}

}  // namespace

void MergeParts::OnStart() {
    // Returning here leaves the parts as they are, with their renderers enabled.
    if (auto* render = engine().Get<RenderModule>(); !render || !render->hasGpu()) return;  // nothing draws them
    MergeFixedParts(gameObject());
}

int MergeFixedParts(GameObject& parent) {
    Engine& engine = parent.engine();
    // Candidates are gathered before any merging, because the merge creates new children of the
    // same parent that this loop must not meet.
    std::vector<MeshRenderer*> parts;
    for (const auto& child : parent.children())
        if (Mergeable(*child)) parts.push_back(child->GetComponent<MeshRenderer>());

    const Mat4 toLocal = parent.transform().worldToLocalMatrix();
    int merged = 0;
    std::vector<bool> taken(parts.size(), false);
    std::vector<Vec3> vertices, normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;
    std::vector<int32_t> triangles;
    std::vector<MeshChunk> chunks;
    std::vector<MeshRenderer*> group;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (taken[i]) continue;
        group.clear();
        // Starting at i makes parts[i] the front of its group, and later code takes the shared
        // settings from there. With looks A B A C B the groups are {0, 2} and {1, 4}; C stays
        // alone.
        for (size_t j = i; j < parts.size(); ++j)
            if (!taken[j] && SameLook(*parts[i], *parts[j])) taken[j] = true, group.push_back(parts[j]);
        if (group.size() < 2) continue;  // one part is one draw already
        vertices.clear(), normals.clear(), uvs.clear(), colors.clear(), triangles.clear(), chunks.clear();
        for (MeshRenderer* r : group) {
            const size_t firstVertex = vertices.size();
            MeshChunk& chunk = chunks.emplace_back();
            // Ranges are in indices, not triangles: parts with 36 and 12 indices get first 0,
            // count 36 and first 36, count 12.
            chunk.first[0] = static_cast<uint32_t>(triangles.size());
            Append(*r->sharedMesh(), toLocal * r->transform().localToWorldMatrix(), r->sharedMaterial()->color,
                   vertices, normals, uvs, colors, triangles);
            chunk.count[0] = static_cast<uint32_t>(triangles.size()) - chunk.first[0];
            // Starts from a real vertex, since default bounds would wrongly take in the origin.
            // Mergeable requires triangles, so the part has at least one vertex.
            chunk.bounds = {vertices[firstVertex], vertices[firstVertex]};
            for (size_t v = firstVertex; v < vertices.size(); ++v)
                chunk.bounds = {glm::min(chunk.bounds.min, vertices[v]), glm::max(chunk.bounds.max, vertices[v])};
        }
        auto mesh = std::make_shared<Mesh>();
        // The order matters: SetTriangles checks indices against the vertices and drops chunks, so
        // vertices come first and chunks after the triangles.
        mesh->SetVertices(vertices);
        mesh->SetTriangles(triangles);
        // each part a chunk: culled on its own as it was, and a small one throws no shadow from afar
        mesh->SetChunks(chunks, 0);
        mesh->SetNormals(normals);
        mesh->SetUVs(uvs);
        mesh->SetColors(colors);
        auto material = std::make_shared<Material>(*group.front()->sharedMaterial());
        // The colours are already in the vertices, so keeping the tint would apply it twice. The
        // material is a copy, which leaves the part's own untouched.
        material->color = Color{1, 1, 1, 1};

        GameObject* object = engine.CreateObject(group.front()->gameObject().name() + "+merged", &parent);
        // The vertices are already in the parent's space, so the new child must add no offset.
        object->transform().SetLocalPosition(Vec3(0));
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->castShadows = group.front()->castShadows;
        renderer->receiveShadows = group.front()->receiveShadows;
        renderer->isStatic = group.front()->isStatic;
        renderer->SetMesh(std::move(mesh));
        renderer->SetMaterial(std::move(material));
        for (MeshRenderer* r : group) r->SetEnabled(false);
        // Counts source parts, not merged objects: groups of 3 and 2 return 5.
        merged += static_cast<int>(group.size());
    }
    return merged;
}

}  // namespace eng
