/*
 * Turns a height field into a coloured ground mesh when the component is created. The field comes
 * from the collider on the same object or, without one, is generated from the component's own
 * settings. BuildTerrain fills the mesh, Paint then derives one colour per vertex from position,
 * height, slope and distance to the tracks, and the renderer receives the result. A missing
 * renderer or bad settings are logged and end the work before any mesh is made.
 */
#include "content/terrain_mesh.h"

#include <algorithm>
#include <cmath>

#include "content/meshes.h"
#include "platform/core/engine.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_module.h"

namespace content {

void TerrainMesh::OnCreate() {
    auto* renderer = gameObject().GetComponent<eng::MeshRenderer>();
    if (!renderer) {
        log().Error("TerrainMesh on {}: the object needs a MeshRenderer to show the ground", gameObject().Path());
        return;
    }
    std::shared_ptr<const eng::HeightField> field;
    if (auto* collider = gameObject().GetComponent<eng::TerrainCollider>()) {
        field = collider->heightField();
        if (!field) {
            log().Error("TerrainMesh on {}: the TerrainCollider's settings make no ground ({})", gameObject().Path(),
                        eng::ValidateHeightField(collider->settings()));
            return;
        }
    } else {
        eng::HeightFieldSettings s{size, resolution, seed, hilliness, flatRadius};
        std::string problem = eng::ValidateHeightField(s);
        if (!problem.empty()) {
            log().Error("TerrainMesh on {}: {}", gameObject().Path(), problem);
            return;
        }
        field = std::make_shared<const eng::HeightField>(eng::HeightField::Generate(s));
    }
    // A headless run without a GPU draws nothing, so it gets no ground mesh (the checks above still run).
    if (auto* render = engine().Get<eng::RenderModule>(); render && !render->hasGpu()) return;
    auto mesh = std::make_shared<eng::Mesh>();
    BuildTerrain(*mesh, *field, textureRepeat);
    // Needs the vertices and normals from BuildTerrain, and must precede the move below, which
    // leaves this pointer empty.
    Paint(*mesh, *field);
    renderer->SetMesh(std::move(mesh));
}

namespace {
float Lattice(int x, int z, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(z) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}
/// Smooth noise 0..1 with features `cell` units across.
float Noise(float x, float z, float cell, uint32_t seed) {
    x /= cell, z /= cell;
    // floor, not a plain cast, keeps cells even below zero: x = -3 with cell 28 gives -0.107, so
    // cell -1 at fraction 0.893.
    int x0 = static_cast<int>(std::floor(x)), z0 = static_cast<int>(std::floor(z));
    float tx = x - static_cast<float>(x0), tz = z - static_cast<float>(z0);
    tx = tx * tx * (3 - 2 * tx), tz = tz * tz * (3 - 2 * tz);
    float a = Lattice(x0, z0, seed) + (Lattice(x0 + 1, z0, seed) - Lattice(x0, z0, seed)) * tx;
    float b = Lattice(x0, z0 + 1, seed) + (Lattice(x0 + 1, z0 + 1, seed) - Lattice(x0, z0 + 1, seed)) * tx;
    return a + (b - a) * tz;
}
float DistanceToSegment(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b) {
    eng::Vec2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // The clamp makes points beyond an end measure to that end. Two equal points have len2 of 0
    // and count as a single spot.
    float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0;
    return glm::length(p - (a + ab * t));
}
}  // namespace

void TerrainMesh::Paint(eng::Mesh& mesh, const eng::HeightField& field) const {
    // Vertices are local but trackPoints are in world space. Only the position is added, hence the
    // need for an unrotated, unscaled object.
    const eng::Vec3 origin = transform().position();
    const auto& vertices = mesh.vertices();
    const auto& normals = mesh.normals();
    std::vector<eng::Color> colors;
    colors.reserve(vertices.size());
    // The lower bound keeps the height division below valid on ground of zero height.
    const float top = std::max(field.size().y, 1e-3f);
    const eng::Vec3 dirt(1.08f, 0.82f, 0.62f), dry(1.08f, 1.02f, 0.78f), lush(0.86f, 1.0f, 0.84f);
    for (size_t i = 0; i < vertices.size(); ++i) {
        const eng::Vec3 p = vertices[i];
        // The y of this pair holds world z.
        const eng::Vec2 w(p.x + origin.x, p.z + origin.z);
        float patches = Noise(w.x, w.y, 28, 1) * 0.65f + Noise(w.x, w.y, 9, 2) * 0.35f;
        // Patchiness 0 gives an even half mix everywhere; 0.25 keeps the mix between about 0.19
        // and 0.81.
        eng::Vec3 c = glm::mix(lush, dry, std::clamp((patches - 0.5f) * 2.5f * patchiness + 0.5f, 0.0f, 1.0f));
        // valleys a little darker, tops a little lighter
        c *= 0.9f + 0.16f * std::clamp(p.y / top, 0.0f, 1.0f);
        // steep slopes show bare earth
        float n = i < normals.size() ? normals[i].y : 1;
        // Earth starts to show where the normal's y drops below 0.93, a slope of about 22 degrees,
        // and stops at a 0.7 share near 36 degrees.
        c = glm::mix(c, dirt * 0.95f, std::clamp((0.93f - n) * 6, 0.0f, 0.7f));
        if (trackPoints.size() >= 2) {
            float d = 1e9f;
            // Taking the nearest segment keeps joints and crossings from being painted twice.
            for (size_t k = 0; k + 1 < trackPoints.size(); ++k)
                d = std::min(d, DistanceToSegment(w, trackPoints[k], trackPoints[k + 1]));
            float edge = d + (Noise(w.x, w.y, 4, 3) - 0.5f) * trackWidth * 0.35f;
            // With a width of 6 the dirt is full up to 1.8 units from the line and gone at 3.9;
            // the noise shifts that border by up to 1.05 units either way.
            float t = 1 - std::clamp((edge - trackWidth * 0.3f) / (trackWidth * 0.35f), 0.0f, 1.0f);
            c = glm::mix(c, dirt * (0.9f + 0.1f * Noise(w.x, w.y, 3, 4)), t);
        }
        colors.push_back({c.x, c.y, c.z, 1});
    }
    mesh.SetColors(colors);
}

}  // namespace content
