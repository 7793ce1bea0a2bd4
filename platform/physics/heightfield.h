// Procedural terrain heights: the one height function that the terrain collider and
// the terrain renderer both use, so what is drawn is what the tanks drive on.
//
// A height field covers [0, size.x] x [0, size.z] of its object's local frame (the
// object's position is the terrain's corner, as level data places terrains), with
// heights from 0 up to size.y. Heights come from a seeded value noise of a few
// octaves; `hilliness` scales them (0 is a flat plane) and `flatRadius` keeps a
// disc round the centre flat, blending into the hills outside it.
//
// Between grid points the surface is made of two triangles per cell, split along the
// diagonal from (i+1, j) to (i, j+1); HeightAt follows the same triangles as the
// physics, so a wheel resting on the terrain sits exactly on the drawn surface.
//
// Dependencies: platform/math only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/math.h"

namespace eng {

struct HeightFieldSettings {
    Vec3 size{200, 20, 200};   ///< x, z: extent in units; y: the highest a hill can reach
    int32_t resolution = 129;  ///< grid points per side, 2..4097
    int32_t seed = 1;          ///< same seed, same hills
    float hilliness = 1;       ///< 0 (flat) .. 1 (hills up to size.y)
    float flatRadius = 0;      ///< units round the centre kept at height 0
};

/// Empty when the settings can be used, otherwise what is wrong with them.
std::string ValidateHeightField(const HeightFieldSettings& settings);

class HeightField {
public:
    /// Builds the grid. Settings must pass ValidateHeightField; out-of-range values are clamped.
    static HeightField Generate(const HeightFieldSettings& settings);

    const HeightFieldSettings& settings() const { return settings_; }
    int resolution() const { return settings_.resolution; }
    Vec3 size() const { return settings_.size; }
    float cellSizeX() const { return settings_.size.x / float(settings_.resolution - 1); }
    float cellSizeZ() const { return settings_.size.z / float(settings_.resolution - 1); }

    /// Height of grid point (ix, iz); row-major samples, iz * resolution + ix.
    float Sample(int ix, int iz) const { return samples_[size_t(iz) * size_t(settings_.resolution) + size_t(ix)]; }
    const std::vector<float>& samples() const { return samples_; }
    float minHeight() const { return minHeight_; }
    float maxHeight() const { return maxHeight_; }

    /// Surface height at a local point; points outside the field take the nearest edge.
    float HeightAt(float x, float z) const;
    /// Upward unit normal of the surface triangle under a local point.
    Vec3 NormalAt(float x, float z) const;
    /// Where a ray (local frame, unit direction) first meets the surface within maxDistance,
    /// from above or below: false when it does not. The walk goes cell by cell along the ray
    /// and stops in the first cell it crosses the surface in, so a long ray costs no more than
    /// the cells up to its hit.
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, float& distance) const;

private:
    static constexpr int kBlock = 8;  ///< cells a side of a block of blockTops_

    /// The highest corner of any cell of the block that holds cell (ix, iz).
    float BlockTop(int ix, int iz) const {
        return blockTops_[size_t(iz / kBlock) * size_t(blocksPerRow_) + size_t(ix / kBlock)];
    }
    void NoteBlockTops();

    HeightFieldSettings settings_;
    std::vector<float> samples_;
    std::vector<float> blockTops_;  ///< row-major, blocksPerRow_ a row
    int blocksPerRow_ = 0;
    float minHeight_ = 0;
    float maxHeight_ = 0;
};

}  // namespace eng
