// Tools for the procedural models: flat-shaded faces, lofts between outlines, and the baked shade
// the models share (see content/models.h and content/enemy_models.h).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/mesh.h"

namespace content {

inline constexpr float kPi = 3.14159265358979f;

/// Flat-shaded faces: every face has vertices of its own, so its plates show crisp edges.
struct FlatBuilder {
    std::vector<eng::Vec3> vertices, normals;
    std::vector<eng::Vec3> paints;  ///< per vertex: a tint on the material's colour
    eng::Vec3 paint{1};             ///< the tint of the faces added next
    std::vector<eng::Vec2> uvs;
    std::vector<int32_t> triangles;

    /// A convex polygon; the front is the side its normal points to (turned to face `outward`).
    void Face(std::initializer_list<eng::Vec3> corners, eng::Vec3 outward, bool twoSided = false);
    void Emit(const std::vector<eng::Vec3>& p, eng::Vec3 n);
    void Append(const FlatBuilder& other, const eng::Mat4& m);
    /// Squeezes the model into the unit box and bakes the shade in: lower vertices darker, as the
    /// sky reaches them less.
    std::shared_ptr<eng::Mesh> Finish(float occlusion = 0.35f);
};

/// One level of a loft: a convex outline (the same number of points at every level) at height y.
struct Ring {
    float y;
    std::vector<eng::Vec2> points;  ///< x, z
};

/// Plates between consecutive rings, and caps at both ends.
void Loft(FlatBuilder& b, const std::vector<Ring>& rings, bool capBottom = true, bool capTop = true);

/// A convex side profile, points (z, y), pushed across x from x0 to x1, its edges cut by `bevel`
/// on both ends (a truck cab, a bunker's casemate).
void ExtrudeAcross(FlatBuilder& b, const std::vector<eng::Vec2>& profile, float x0, float x1, float bevel);

/// A rectangle with its corners cut by c: eight points, counter-clockwise seen from above.
std::vector<eng::Vec2> Chamfered(float x0, float x1, float z0, float z1, float c);

std::vector<eng::Vec2> Circle(float r, int n, float squashZ = 1, float shiftZ = 0);

/// A box with chamfered edges in the unit box.
FlatBuilder BevelBox(float c = 0.08f);

/// The next of a repeatable sequence of numbers in 0..1.
float Random(uint32_t& seed);

}  // namespace content
