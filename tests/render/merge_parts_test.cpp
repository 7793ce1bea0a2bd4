/*
 * Checks how MergeFixedParts joins the renderers below one parent into a single mesh. Model sets
 * up a parent that is moved and turned, hangs triangles under it and finds the merged child by its
 * name. The first test compares the merged mesh corner by corner with its parts, whose meshes and
 * transforms remain after the merge. The second puts parts that must stay separate beside two that
 * may merge.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/merge_parts.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "tests/support/test_world.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::MeshRenderer;
using eng::Vec3;

/// One triangle with a vertex colour of grey.
std::shared_ptr<eng::Mesh> Triangle() {
    auto m = std::make_shared<eng::Mesh>();
    const Vec3 v[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const int32_t t[3] = {0, 1, 2};
    const Vec3 n[3] = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    // Half grey shows whether the tint is multiplied in: a merge that replaced the vertex colour
    // would give twice the expected value.
    const Color c[3] = {{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}};
    m->SetVertices(v);
    m->SetTriangles(t);
    m->SetNormals(n);
    m->SetColors(c);
    return m;
}

struct Model {
    test_support::TestWorld world;
    // Created in the world above, so the order of these two members matters.
    GameObject* parent = world.engine.CreateObject("Hull");

    Model() {
        // With the parent away from the origin, corners stored in world space would be moved a
        // second time when drawn.
        parent->transform().SetLocalPosition({10, 2, -4});
        parent->transform().SetLocalRotation(glm::angleAxis(0.7f, Vec3(0, 1, 0)));
    }
    MeshRenderer* Part(const char* name, Vec3 at, Color color, bool castShadows = true) {
        GameObject* o = world.engine.CreateObject(name, parent);
        o->transform().SetLocalPosition(at);
        // The part's own turn and uneven scale have to end up in the merged corners.
        o->transform().SetLocalRotation(glm::angleAxis(1.2f, Vec3(1, 0, 0)));
        o->transform().SetLocalScale({2, 1, 3});
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetMesh(Triangle());
        r->material().color = color;
        r->castShadows = castShadows;
        return r;
    }
    MeshRenderer* Merged() const {
        for (const auto& child : parent->children())
            if (child->name().find("+merged") != std::string::npos) return child->GetComponent<MeshRenderer>();
        // Null means that nothing was merged.
        return nullptr;
    }
};

TEST(MergeParts, PartsOfOneLookBecomeOneMeshThatDrawsWhereAndInTheColourTheyDid) {
    Model model;
    MeshRenderer* a = model.Part("A", {1, 0, 0}, {1, 0, 0, 1});
    MeshRenderer* b = model.Part("B", {0, 3, 1}, {0, 1, 0.5f, 1});
    ASSERT_EQ(eng::MergeFixedParts(*model.parent), 2);

    MeshRenderer* merged = model.Merged();
    ASSERT_NE(merged, nullptr);
    EXPECT_TRUE(merged->enabled());
    EXPECT_FALSE(a->enabled()) << "a merged part no longer draws itself";
    EXPECT_FALSE(b->enabled());
    EXPECT_EQ(merged->sharedMaterial()->color, (Color{1, 1, 1, 1})) << "the colours went into the vertices";
    const eng::Mesh& mesh = *merged->sharedMesh();
    ASSERT_EQ(mesh.vertexCount(), 6u);
    ASSERT_EQ(mesh.triangles().size(), 6u);
    ASSERT_EQ(mesh.chunks().size(), 2u) << "each part culled on its own";
    // Bounds are in the parent's space. B stands at y = 3 and its turned triangle reaches up by
    // cos(1.2), about 0.36, so the centre is near 3.18.
    EXPECT_NEAR(mesh.chunks()[1].bounds.center().y, 3, 0.5f);
    const eng::Mat4 drawnAt = merged->transform().localToWorldMatrix();
    int k = 0;
    for (MeshRenderer* part : {a, b}) {
        const eng::Mat4 wasAt = part->transform().localToWorldMatrix();
        const Color tint = part->sharedMaterial()->color;
        // k runs on across both parts, because the merged indices keep their order: 0 to 2 belong
        // to A and 3 to 5 to B.
        for (int i = 0; i < 3; ++i, ++k) {
            const auto v = static_cast<size_t>(mesh.triangles()[static_cast<size_t>(k)]);
            const Vec3 before = Vec3(wasAt * eng::Vec4(part->sharedMesh()->vertices()[static_cast<size_t>(i)], 1));
            const Vec3 after = Vec3(drawnAt * eng::Vec4(mesh.vertices()[v], 1));
            EXPECT_NEAR(glm::length(after - before), 0, 1e-4f) << part->gameObject().name() << " corner " << i;
            EXPECT_NEAR(mesh.colors()[v].r, 0.5f * tint.r, 1e-6f);
            EXPECT_NEAR(mesh.colors()[v].g, 0.5f * tint.g, 1e-6f);
            EXPECT_NEAR(mesh.colors()[v].b, 0.5f * tint.b, 1e-6f);
            // the normal turned with the part: still square to its triangle
            const Vec3 n = glm::mat3(drawnAt) * mesh.normals()[v];
            // This is the triangle's edge from its first to its second corner. The 0 in w leaves
            // the position out, as a direction needs.
            const Vec3 edge = Vec3(wasAt * eng::Vec4(1, 0, 0, 0));
            EXPECT_NEAR(glm::dot(n, edge), 0, 1e-4f);
        }
    }
}

// Apart from its place, each part that stays differs from Lit in one respect, so a failure names
// the rule that broke.
TEST(MergeParts, PartsThatLookDifferentMoveOnTheirOwnOrStandAloneKeepTheirOwnDraw) {
    Model model;
    MeshRenderer* lit = model.Part("Lit", {1, 0, 0}, {1, 1, 1, 1});
    MeshRenderer* litToo = model.Part("LitToo", {2, 0, 0}, {1, 1, 1, 1});
    MeshRenderer* noShadow = model.Part("NoShadow", {3, 0, 0}, {1, 1, 1, 1}, false);  // a look of its own
    MeshRenderer* smoking = model.Part("Smoking", {4, 0, 0}, {1, 1, 1, 1});
    smoking->gameObject().AddComponent<eng::ParticleEmitter>();  // code may move or change it
    MeshRenderer* holder = model.Part("Holder", {5, 0, 0}, {1, 1, 1, 1});
    model.world.engine.CreateObject("Child", &holder->gameObject());  // it carries something that may move
    MeshRenderer* glass = model.Part("Glass", {6, 0, 0}, {1, 1, 1, 0.5f});  // see-through: drawn sorted

    ASSERT_EQ(eng::MergeFixedParts(*model.parent), 2);
    EXPECT_FALSE(lit->enabled());
    EXPECT_FALSE(litToo->enabled());
    for (MeshRenderer* kept : {noShadow, smoking, holder, glass}) EXPECT_TRUE(kept->enabled()) << kept->gameObject().name();
    // Two triangles of three corners: nothing of the kept parts was copied in, which would draw
    // them twice.
    EXPECT_EQ(model.Merged()->sharedMesh()->vertexCount(), 6u);
}

}  // namespace
