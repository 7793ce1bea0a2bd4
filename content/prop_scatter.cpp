/*
 * Bakes many jittered copies of one model into a single mesh and hands it to the object's
 * MeshRenderer. All the work happens once in OnStart: it checks the setup, draws positions from a
 * seeded generator, sorts the copies into square ground patches, then writes their vertices and
 * triangles patch by patch. Each patch becomes one chunk with its own bounds and index ranges. A
 * failed check logs an error and leaves the renderer's mesh as it was.
 */
#include "content/prop_scatter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_library.h"
#include "platform/render/render_module.h"

namespace content {

using eng::Vec3;

namespace {
// One xorshift step, changing the state in place. A state of 0 would yield 0 for ever.
uint32_t Next(uint32_t& s) {
    s ^= s << 13, s ^= s >> 17, s ^= s << 5;
    return s;
}
// Takes the low 24 bits, which a float holds exactly, so both 0 and 1 can come out.
float Unit(uint32_t& s) { return static_cast<float>(Next(s) & 0xffffff) / 16777215.0f; }
}  // namespace

void PropScatter::OnStart() {
    auto* renderer = gameObject().GetComponent<eng::MeshRenderer>();
    auto* library = engine().Get<eng::RenderLibrary>();
    if (!renderer) {
        log().Error("PropScatter on {}: the object needs a MeshRenderer to show the copies", gameObject().Path());
        return;
    }
    auto source = library ? library->GetMesh(engine(), model) : nullptr;
    if (!source || source->triangles().empty()) {
        log().Error("PropScatter on {}: no model named \"{}\"{}", gameObject().Path(), model,
                    library ? " (known: " + library->MeshNames() + ")" : "");
        return;
    }
    if (count < 0 || patchSize <= 0 || areaMax.x < areaMin.x || areaMax.y < areaMin.y) {
        log().Error("PropScatter on {}: count must be 0 or more, patchSize above 0 and areaMax beyond areaMin",
                    gameObject().Path());
        return;
    }
    // Placed after the checks so that a faulty setup is still logged on a headless run.
    if (const auto* render = engine().Get<eng::RenderModule>(); render && !render->hasGpu()) return;  // nothing draws them
    const eng::TerrainCollider* ground = engine().FindObjectOfType<eng::TerrainCollider>();

    // Place the copies first, then write them patch by patch so each patch is one index range.
    struct Copy {
        eng::Mat4 m;
        float tint;
    };
    std::map<std::pair<int, int>, std::vector<Copy>> patches;
    // The added 1 gives seed 0 a non-zero state to start from.
    uint32_t s = static_cast<uint32_t>(seed) * 2654435761u + 1u;
    // A rejected spot costs a try but no copy. The cap of 20 tries per copy ends the loop even
    // when the clear circle covers the whole area; fewer than count copies then come out.
    for (int i = 0, tries = 0; i < count && tries < count * 20; ++tries) {
        float x = areaMin.x + (areaMax.x - areaMin.x) * Unit(s);
        float z = areaMin.y + (areaMax.y - areaMin.y) * Unit(s);
        // Every copy draws from the one sequence, so adding or reordering Unit calls moves all
        // later copies for the same seed.
        if (std::hypot(x - clearCentre.x, z - clearCentre.y) < clearRadius) continue;
        float y = ground ? ground->HeightAtWorld(x, z) : 0;
        float k = 1 + scaleJitter * (2 * Unit(s) - 1);
        Vec3 size = scale * k;
        // the model's base (y = −0.5) on the ground
        eng::Mat4 m = glm::translate(eng::Mat4(1), Vec3(x, y - sink + size.y * 0.5f, z));
        m = glm::rotate(m, Unit(s) * 6.2831853f, Vec3(0, 1, 0));
        m = glm::scale(m, size);
        // floor, not a plain cast, keeps cells equal in size across zero: with patchSize 10, x =
        // -3 falls in cell -1 and x = 3 in cell 0.
        patches[{static_cast<int>(std::floor(x / patchSize)), static_cast<int>(std::floor(z / patchSize))}].push_back(
            {m, 1 + tintJitter * (2 * Unit(s) - 1)});
        ++i;
    }

    const auto& sv = source->vertices();
    const auto& sn = source->normals();
    const auto& st = source->triangles();
    const auto& suv = source->uvs();
    const auto& sc = source->colors();
    std::vector<Vec3> vertices, normals;
    std::vector<eng::Vec2> uvs;
    std::vector<eng::Color> colors;
    std::vector<int32_t> triangles;
    std::vector<eng::MeshChunk> chunks;
    // With a draw distance (grass), a patch past half of it draws every other copy: there the
    // tufts are a few pixels tall and half of them read the same. Those copies come first, so
    // both levels are ranges from the patch's start; the last level, past the distance, is empty.
    const bool thinned = drawDistance > 0;
    std::vector<size_t> order;
    for (const auto& [cell, copies] : patches) {
        eng::MeshChunk chunk;
        chunk.levels = thinned ? 3 : 1;
        const auto start = static_cast<uint32_t>(triangles.size());
        chunk.first[0] = chunk.first[1] = start;
        order.clear();
        // Even copies go first when thinned: five copies give the order 0, 2, 4, 1, 3 with kept =
        // 3, so the far level is the first three.
        for (size_t i = 0; i < copies.size(); i += thinned ? 2 : 1) order.push_back(i);
        const size_t kept = order.size();
        for (size_t i = 1; thinned && i < copies.size(); i += 2) order.push_back(i);
        Vec3 lo(1e9f), hi(-1e9f);
        for (size_t k = 0; k < order.size(); ++k) {
            if (k == kept) chunk.count[1] = static_cast<uint32_t>(triangles.size()) - start;
            const Copy& c = copies[order[k]];
            int32_t base = static_cast<int32_t>(vertices.size());
            // The inverse transpose keeps normals perpendicular to their faces when scale differs
            // between axes.
            glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(c.m)));
            for (size_t v = 0; v < sv.size(); ++v) {
                Vec3 p = Vec3(c.m * eng::Vec4(sv[v], 1));
                vertices.push_back(p);
                lo = glm::min(lo, p), hi = glm::max(hi, p);
                normals.push_back(v < sn.size() ? glm::normalize(nm * sn[v]) : Vec3(0, 1, 0));
                uvs.push_back(v < suv.size() ? suv[v] : eng::Vec2(0));
                eng::Color col = v < sc.size() ? sc[v] : eng::Color{1, 1, 1, 1};
                colors.push_back({col.r * c.tint, col.g * c.tint, col.b * c.tint, col.a});
            }
            for (int32_t t : st) triangles.push_back(base + t);
        }
        chunk.count[0] = static_cast<uint32_t>(triangles.size()) - start;
        // A patch of one copy has no odd ones, so the loop never reaches k == kept and the far
        // level takes the full count here.
        if (thinned && kept == order.size()) chunk.count[1] = chunk.count[0];
        chunk.bounds = {lo, hi};
        chunks.push_back(chunk);
    }
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    mesh->SetChunks(chunks, thinned ? drawDistance / 2 : 0);
    mesh->SetUVs(uvs);
    mesh->SetNormals(normals);
    mesh->SetColors(colors);
    renderer->SetMesh(std::move(mesh));
}

}  // namespace content
