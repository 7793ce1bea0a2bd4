// TerrainCollider: static ground from a procedural height field (heightfield.h).
//
// The object's position is the terrain's corner; the field spans `size.x` along x
// and `size.z` along z from there, with heights up to `size.y`. The object's
// rotation and scale are ignored, and a terrain never belongs to a body. The
// renderer draws the same surface from heightField().
#pragma once

#include <memory>

#include "platform/physics/collider.h"
#include "platform/physics/heightfield.h"

namespace eng {

class TerrainCollider : public Collider {
public:
    ENG_COMPONENT(TerrainCollider)
    static void Describe(ClassBuilder<TerrainCollider>& c) {
        Collider::Describe(c);
        c.Field("size", &TerrainCollider::size);
        c.Field("resolution", &TerrainCollider::resolution);
        c.Field("seed", &TerrainCollider::seed);
        c.Field("hilliness", &TerrainCollider::hilliness);
        c.Field("flatRadius", &TerrainCollider::flatRadius);
    }
    Vec3 size{200, 20, 200};   ///< extent along x and z, greatest hill height along y, units
    int32_t resolution = 129;  ///< grid points per side
    int32_t seed = 1;
    float hilliness = 1;       ///< 0 flat .. 1 full hills
    float flatRadius = 0;      ///< units round the centre that stay flat

    HeightFieldSettings settings() const { return {size, resolution, seed, hilliness, flatRadius}; }
    /// The generated heights (built on first use; null when the settings are unusable).
    std::shared_ptr<const HeightField> heightField() const;
    /// World height of the surface below a world point (x, z).
    float HeightAtWorld(float x, float z) const;

    ShapeDesc Shape() const override;

private:
    mutable std::shared_ptr<const HeightField> field_;
    mutable HeightFieldSettings builtFrom_;
};

}  // namespace eng
