/*
 * Builds a soldier's parts as separate low-triangle meshes and adds them to a render library by
 * name. Most are stacks of rings, listed from the bottom up and skinned by Loft; the boot is a
 * side profile stretched across x. Each maker fills its own FlatBuilder and ends with Finish.
 */
#include "content/soldier_models.h"

#include <array>
#include <initializer_list>
#include <vector>

#include "content/flat_builder.h"
#include "platform/render/render_library.h"

namespace content {

namespace {

using eng::Vec2;
using eng::Vec3;

constexpr int kSides = 7;

// The side count holds for a whole stack, so its rings match point for point. {0.28, 0.46, 1.0}
// becomes a seven-sided ring of radius 0.46 at height 0.28.
std::vector<Ring> Rounds(std::initializer_list<std::array<float, 3>> levels, int sides = kSides) {
    // each level: height, radius, squash front to back
    std::vector<Ring> rings;
    for (const auto& l : levels) rings.push_back({l[0], Circle(l[1], sides, l[2])});
    return rings;
}

std::shared_ptr<eng::Mesh> MakeLeg() {
    FlatBuilder b;
    Loft(b,
         Rounds({{-0.5f, 0.34f, 0.9f}, {-0.3f, 0.4f, 1.0f}, {-0.02f, 0.37f, 0.95f}, {0.28f, 0.46f, 1.0f}, {0.5f, 0.5f, 1.0f}}),
         false, false);
    return b.Finish(0.15f);
}

std::shared_ptr<eng::Mesh> MakeBoot() {
    FlatBuilder b;
    // Set before the extrusion so that the whole boot is dark.
    b.paint = Vec3(0.8f);
    // side profile (z, y), convex: heel, sole, a rounded toe, the instep up to the shaft
    ExtrudeAcross(b, {{-0.5f, -0.5f}, {0.42f, -0.5f}, {0.5f, -0.3f}, {0.4f, -0.05f}, {0.05f, 0.2f}, {-0.1f, 0.5f}, {-0.5f, 0.5f}},
                  -0.5f, 0.5f, 0.08f);
    return b.Finish(0.2f);
}

std::shared_ptr<eng::Mesh> MakeArm() {
    FlatBuilder b;
    std::vector<Ring> sleeve =
        Rounds({{-0.3f, 0.36f, 1.0f}, {-0.02f, 0.4f, 1.0f}, {0.3f, 0.46f, 1.0f}, {0.44f, 0.5f, 1.0f}, {0.5f, 0.3f, 1.0f}});
    // The cuff stays open because the glove begins there, at height -0.3, slightly narrower (0.34
    // against 0.36).
    Loft(b, sleeve, false, true);
    // Must follow the sleeve's Loft, or the sleeve would darken too.
    b.paint = Vec3(0.35f);  // the glove
    Loft(b, Rounds({{-0.5f, 0.3f, 0.8f}, {-0.3f, 0.34f, 0.9f}}));
    return b.Finish(0.15f);
}

std::shared_ptr<eng::Mesh> MakeTorso() {
    FlatBuilder b;
    // The chest ring at 0.22 reaches 0.5 on all sides and so sets the full width; the collar
    // shrinks to 0.2 by 0.28.
    Loft(b, {{-0.5f, Chamfered(-0.42f, 0.42f, -0.42f, 0.42f, 0.14f)},
             {-0.15f, Chamfered(-0.4f, 0.4f, -0.44f, 0.44f, 0.14f)},
             {0.22f, Chamfered(-0.5f, 0.5f, -0.5f, 0.5f, 0.18f)},
             {0.4f, Chamfered(-0.47f, 0.47f, -0.42f, 0.42f, 0.2f)},
             {0.5f, Chamfered(-0.2f, 0.2f, -0.28f, 0.28f, 0.08f)}});
    return b.Finish(0.2f);
}

std::shared_ptr<eng::Mesh> MakeHead() {
    FlatBuilder b;
    Loft(b, Rounds({{-0.5f, 0.2f, 1.0f}, {-0.3f, 0.42f, 1.1f}, {0.05f, 0.5f, 1.05f}, {0.35f, 0.42f, 1.0f}, {0.5f, 0.18f, 1.0f}}, 8));
    b.paint = Vec3(0.9f);
    FlatBuilder nose = BevelBox(0.2f);
    // Scaling applies first, then the move: a point at z 0.5 lands at 0.5 * 0.14 + 0.5 = 0.57, so
    // the nose stands out of the face.
    b.Append(nose, glm::scale(glm::translate(eng::Mat4(1), Vec3(0, -0.08f, 0.5f)), Vec3(0.14f, 0.22f, 0.14f)));
    return b.Finish(0.1f);
}

std::shared_ptr<eng::Mesh> MakeHelmet() {
    FlatBuilder b;
    // The radius drops from 0.5 to 0.44 in the lowest 0.14 of height, which forms the brim.
    Loft(b, Rounds({{-0.5f, 0.5f, 1.0f}, {-0.36f, 0.44f, 1.0f}, {-0.2f, 0.4f, 1.0f}, {0.2f, 0.34f, 1.0f}, {0.5f, 0.14f, 1.0f}}, 9));
    return b.Finish(0.2f);
}

}  // namespace

void AddSoldierModels(eng::RenderLibrary& library) {
    library.AddMesh("soldier_leg", [] { return MakeLeg(); });
    library.AddMesh("soldier_boot", [] { return MakeBoot(); });
    library.AddMesh("soldier_arm", [] { return MakeArm(); });
    library.AddMesh("soldier_torso", [] { return MakeTorso(); });
    library.AddMesh("soldier_head", [] { return MakeHead(); });
    library.AddMesh("soldier_helmet", [] { return MakeHelmet(); });
}

}  // namespace content
