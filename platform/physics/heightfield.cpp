#include "platform/physics/heightfield.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

namespace eng {

namespace {

constexpr int kMaxResolution = 4097;
constexpr float kBaseWavelength = 64;  // units between the largest hills
constexpr int kOctaves = 4;

uint32_t Hash(uint32_t seed, int32_t x, int32_t z) {
    uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<uint32_t>(x) * 0x85EBCA77u;
    h = (h ^ (h >> 15)) * 0xC2B2AE3Du;
    h ^= static_cast<uint32_t>(z) * 0x27D4EB2Fu;
    h = (h ^ (h >> 13)) * 0x165667B1u;
    return h ^ (h >> 16);
}

float Lattice(uint32_t seed, int32_t x, int32_t z) { return float(Hash(seed, x, z) & 0xFFFFFF) / float(0xFFFFFF); }

float Smooth(float t) { return t * t * (3 - 2 * t); }

/// Where one grid line falls in one octave's lattice: the cell and the smoothed offset in it.
/// Every sample of a row shares the row's, and every sample of a column the column's.
struct LatticeStep {
    int32_t cell = 0;
    float t = 0;
};

LatticeStep StepAt(float v) {
    const float f = std::floor(v);
    return {int32_t(f), Smooth(v - f)};
}

/// The lattice values round the last cell one octave was sampled in: neighbouring samples of a
/// height field mostly fall in the same cell, so the corners are hashed once per cell.
struct LatticeCell {
    int32_t ix = 0, iz = 0;
    bool known = false;
    float a = 0, b = 0, c = 0, d = 0;
};

/// Value noise in 0..1 with smooth interpolation between lattice points.
float ValueNoise(uint32_t seed, LatticeStep x, LatticeStep z, LatticeCell& cell) {
    if (!cell.known || cell.ix != x.cell || cell.iz != z.cell) {
        cell = {x.cell, z.cell, true, Lattice(seed, x.cell, z.cell), Lattice(seed, x.cell + 1, z.cell),
                Lattice(seed, x.cell, z.cell + 1), Lattice(seed, x.cell + 1, z.cell + 1)};
    }
    const float a = cell.a, b = cell.b, c = cell.c, d = cell.d, tx = x.t, tz = z.t;
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

/// The frequency of each octave, in lattice cells per unit.
std::array<float, kOctaves> OctaveFrequencies() {
    std::array<float, kOctaves> frequencies;
    float frequency = 1 / kBaseWavelength;
    for (float& f : frequencies) {
        f = frequency;
        frequency *= 2;
    }
    return frequencies;
}

/// Sum of octaves, normalised to 0..1, from each octave's step of the sample's column and row.
float Hills(uint32_t seed, const std::array<LatticeStep, kOctaves>& x, const std::array<LatticeStep, kOctaves>& z,
            std::array<LatticeCell, kOctaves>& cells) {
    float sum = 0, amplitude = 1, total = 0;
    for (size_t o = 0; o < kOctaves; ++o) {
        sum += amplitude * ValueNoise(seed + uint32_t(o) * 1013u, x[o], z[o], cells[o]);
        total += amplitude;
        amplitude *= 0.5f;
    }
    return sum / total;
}

}  // namespace

std::string ValidateHeightField(const HeightFieldSettings& s) {
    if (!(s.size.x > 0) || !(s.size.z > 0) || !(s.size.y >= 0))
        return fmt::format("size ({}, {}, {}) must be positive in x and z and not negative in y", s.size.x, s.size.y,
                           s.size.z);
    if (s.resolution < 2 || s.resolution > kMaxResolution)
        return fmt::format("resolution {} must be between 2 and {}", s.resolution, kMaxResolution);
    if (!(s.hilliness >= 0 && s.hilliness <= 1)) return fmt::format("hilliness {} must be between 0 and 1", s.hilliness);
    if (!(s.flatRadius >= 0)) return fmt::format("flatRadius {} must not be negative", s.flatRadius);
    return {};
}

HeightField HeightField::Generate(const HeightFieldSettings& in) {
    HeightField f;
    f.settings_ = in;
    HeightFieldSettings& s = f.settings_;
    s.resolution = std::clamp(s.resolution, 2, kMaxResolution);
    s.size.x = std::max(s.size.x, 1e-3f);
    s.size.z = std::max(s.size.z, 1e-3f);
    s.size.y = std::max(s.size.y, 0.0f);
    s.hilliness = Clamp01(s.hilliness);
    s.flatRadius = std::max(s.flatRadius, 0.0f);

    const int n = s.resolution;
    const float amplitude = s.size.y * s.hilliness;
    const float blendWidth = std::max(10.0f, s.flatRadius * 0.5f);
    const float cx = s.size.x * 0.5f, cz = s.size.z * 0.5f;
    f.samples_.resize(size_t(n) * size_t(n));
    f.minHeight_ = kInfinity;
    f.maxHeight_ = -kInfinity;
    // What depends on the column alone is worked out once per column, and the row's once per row.
    const std::array<float, kOctaves> frequencies = OctaveFrequencies();
    std::vector<std::array<LatticeStep, kOctaves>> columnSteps(static_cast<size_t>(n));
    std::vector<float> columnOffsets(static_cast<size_t>(n));  // squared distance from the centre along x
    for (int ix = 0; ix < n; ++ix) {
        const float x = s.size.x * float(ix) / float(n - 1);
        for (size_t o = 0; o < kOctaves; ++o) columnSteps[size_t(ix)][o] = StepAt(x * frequencies[o]);
        columnOffsets[size_t(ix)] = (x - cx) * (x - cx);
    }
    std::array<LatticeCell, kOctaves> cells;
    std::array<LatticeStep, kOctaves> rowSteps;
    for (int iz = 0; iz < n; ++iz) {
        const float z = s.size.z * float(iz) / float(n - 1);
        for (size_t o = 0; o < kOctaves; ++o) rowSteps[o] = StepAt(z * frequencies[o]);
        const float rowOffset = (z - cz) * (z - cz);
        for (int ix = 0; ix < n; ++ix) {
            float h = 0;
            if (amplitude > 0) {
                float weight = 1;
                if (s.flatRadius > 0) {
                    float r = std::sqrt(columnOffsets[size_t(ix)] + rowOffset);
                    weight = Smooth(Clamp01((r - s.flatRadius) / blendWidth));
                }
                h = amplitude * weight * Hills(uint32_t(s.seed), columnSteps[size_t(ix)], rowSteps, cells);
            }
            f.samples_[size_t(iz) * size_t(n) + size_t(ix)] = h;
            f.minHeight_ = std::min(f.minHeight_, h);
            f.maxHeight_ = std::max(f.maxHeight_, h);
        }
    }
    f.NoteBlockTops();
    return f;
}

void HeightField::NoteBlockTops() {
    const int cells = resolution() - 1;
    blocksPerRow_ = (cells + kBlock - 1) / kBlock;
    blockTops_.assign(size_t(blocksPerRow_) * size_t(blocksPerRow_), -kInfinity);
    for (int iz = 0; iz <= cells; ++iz)
        for (int ix = 0; ix <= cells; ++ix) {
            // a grid point is a corner of the cells on both sides of it, which may lie in two blocks
            const float h = Sample(ix, iz);
            for (int bz = std::max(iz - 1, 0) / kBlock; bz <= std::min(iz, cells - 1) / kBlock; ++bz)
                for (int bx = std::max(ix - 1, 0) / kBlock; bx <= std::min(ix, cells - 1) / kBlock; ++bx) {
                    float& top = blockTops_[size_t(bz) * size_t(blocksPerRow_) + size_t(bx)];
                    top = std::max(top, h);
                }
        }
}

namespace {
struct Cell {
    int ix, iz;
    float u, v;  // position inside the cell, 0..1 along x and z
};

/// eng::Clamp, inlined here for the walk's sake.
float ClampTo(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

/// The first least (greatest) of the values, as std::min({...}) (std::max) picks it, without its list.
float Least(float a, float b, float c) { return std::min(std::min(a, b), c); }
float Least(float a, float b, float c, float d) { return std::min(Least(a, b, c), d); }
float Greatest(float a, float b, float c, float d) { return std::max(std::max(std::max(a, b), c), d); }

Cell Locate(const HeightField& f, float x, float z) {
    const int n = f.resolution();
    float gx = ClampTo(x / f.cellSizeX(), 0, float(n - 1));
    float gz = ClampTo(z / f.cellSizeZ(), 0, float(n - 1));
    int ix = std::min(int(gx), n - 2), iz = std::min(int(gz), n - 2);
    return {ix, iz, gx - float(ix), gz - float(iz)};
}
}  // namespace

float HeightField::HeightAt(float x, float z) const {
    Cell c = Locate(*this, x, z);
    float h00 = Sample(c.ix, c.iz), h10 = Sample(c.ix + 1, c.iz);
    float h01 = Sample(c.ix, c.iz + 1), h11 = Sample(c.ix + 1, c.iz + 1);
    // Cells split along the diagonal from (1, 0) to (0, 1).
    if (c.u + c.v <= 1) return h00 + (h10 - h00) * c.u + (h01 - h00) * c.v;
    return h11 + (h01 - h11) * (1 - c.u) + (h10 - h11) * (1 - c.v);
}

Vec3 HeightField::NormalAt(float x, float z) const {
    Cell c = Locate(*this, x, z);
    float dx = cellSizeX(), dz = cellSizeZ();
    float h00 = Sample(c.ix, c.iz), h10 = Sample(c.ix + 1, c.iz);
    float h01 = Sample(c.ix, c.iz + 1), h11 = Sample(c.ix + 1, c.iz + 1);
    float slopeX, slopeZ;  // height change per unit along x and z on this triangle
    if (c.u + c.v <= 1) {
        slopeX = (h10 - h00) / dx;
        slopeZ = (h01 - h00) / dz;
    } else {
        slopeX = (h11 - h01) / dx;
        slopeZ = (h11 - h10) / dz;
    }
    return Normalized(Vec3(-slopeX, 1, -slopeZ));
}

namespace {
/// The part [enter, exit] of the ray inside lo <= origin + direction * t <= hi on one axis.
bool ClipAxis(float origin, float direction, float lo, float hi, float& enter, float& exit) {
    if (direction == 0) return origin >= lo && origin <= hi;
    float a = (lo - origin) / direction, b = (hi - origin) / direction;
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    exit = std::min(exit, b);
    return enter <= exit;
}
}  // namespace

bool HeightField::Raycast(Vec3 origin, Vec3 dir, float maxDistance, float& distance) const {
    // Only the part of the ray over the field and within its heights can meet the surface (the
    // heights with a margin, so that the clipped ray still starts off the surface of a flat field).
    constexpr float kMargin = 1;
    float enter = 0, exit = maxDistance;
    if (!(maxDistance >= 0) || !ClipAxis(origin.x, dir.x, 0, size().x, enter, exit) ||
        !ClipAxis(origin.z, dir.z, 0, size().z, enter, exit) ||
        !ClipAxis(origin.y, dir.y, minHeight_ - kMargin, maxHeight_ + kMargin, enter, exit))
        return false;
    auto above = [&](float t) {  // height of the ray over the surface at t
        Vec3 p = origin + dir * t;
        return p.y - HeightAt(p.x, p.z);
    };
    // Along one triangle the height over the surface is linear in t, so a change of sign between
    // two points of the same triangle is a crossing, found exactly by interpolation (Bullet's
    // triangle test sees the same crossings: from either side, not from a start on the surface).
    float t0 = enter, f0 = 0;
    bool known = false;  // whether f0 is the height over the surface at t0
    auto crossed = [&](float t1, float& at) {
        if (!known) f0 = above(t0);
        float f1 = above(t1);
        bool hit = (f0 > 0 && f1 <= 0) || (f0 < 0 && f1 >= 0);  // a ray that starts on the surface has not met it yet
        if (hit) at = t0 + (t1 - t0) * f0 / (f0 - f1);
        t0 = t1;
        f0 = f1;
        known = true;
        return hit;
    };

    // Grid walk over the cells the ray's ground track passes, in order.
    const int last = resolution() - 2;
    const float cx = cellSizeX(), cz = cellSizeZ();
    Vec3 start = origin + dir * enter;
    int ix = std::clamp(int(start.x / cx), 0, last), iz = std::clamp(int(start.z / cz), 0, last);
    const int stepX = dir.x > 0 ? 1 : -1, stepZ = dir.z > 0 ? 1 : -1;
    auto nextEdge = [](float o, float d, int i, int step, float cell) {  // t where the ray leaves cell i
        if (d == 0) return kInfinity;
        return ((float(i) + (step > 0 ? 1.0f : 0.0f)) * cell - o) / d;
    };
    float tx = nextEdge(origin.x, dir.x, ix, stepX, cx), tz = nextEdge(origin.z, dir.z, iz, stepZ, cz);
    // On to the next cell of the ground track; false when the track leaves the field.
    auto stepCell = [&] {
        if (tx <= tz) {
            ix += stepX;
            tx = nextEdge(origin.x, dir.x, ix, stepX, cx);
        } else {
            iz += stepZ;
            tz = nextEdge(origin.z, dir.z, iz, stepZ, cz);
        }
        return ix >= 0 && ix <= last && iz >= 0 && iz <= last;
    };
    auto blockOf = [this](int x, int z) {  // cells on the field, so never negative
        return int(unsigned(z) / kBlock) * blocksPerRow_ + int(unsigned(x) / kBlock);
    };
    auto blockEnd = [last](int i, int step) {  // the last cell along `step` of the block holding cell i
        const int first = int(unsigned(i) / kBlock * kBlock);
        return step > 0 ? std::min(first + kBlock - 1, last) : first;
    };
    const float diagonalRate = dir.x / cx + dir.z / cz;  // change of u + v along the ray
    float y0 = origin.y + dir.y * t0;  // the ray's height where it enters the cell
    int lookedAt = -1;  // the block last looked at whole
    for (;;) {
        // A block whose highest ground lies below the whole of the ray's way over it: the walk
        // jumps to the cell where the ray leaves it, in the state its steps through each cell
        // would have left (each clear of the ray as the test below would find: the ray's height
        // is monotonic along it, and no cell of the block ends past `through`).
        const int block = blockOf(ix, iz);
        if (block != lookedAt) {
            lookedAt = block;
            const int lastX = blockEnd(ix, stepX), lastZ = blockEnd(iz, stepZ);
            const float endX = nextEdge(origin.x, dir.x, lastX, stepX, cx);
            const float endZ = nextEdge(origin.z, dir.z, lastZ, stepZ, cz);
            const float through = Least(endX, endZ, exit);
            if (std::min(y0, origin.y + dir.y * through) > BlockTop(ix, iz)) {
                if (through >= exit) return false;
                if (endX <= endZ) {  // out across x, after every z edge met before it (ties step x first)
                    while (tz < endX) {
                        iz += stepZ;
                        tz = nextEdge(origin.z, dir.z, iz, stepZ, cz);
                    }
                    ix = lastX + stepX;
                    tx = nextEdge(origin.x, dir.x, ix, stepX, cx);
                } else {  // out across z, after every x edge met before it or with it
                    while (tx <= endZ) {
                        ix += stepX;
                        tx = nextEdge(origin.x, dir.x, ix, stepX, cx);
                    }
                    iz = lastZ + stepZ;
                    tz = nextEdge(origin.z, dir.z, iz, stepZ, cz);
                }
                if (ix < 0 || ix > last || iz < 0 || iz > last) return false;
                t0 = through;
                known = false;
                y0 = origin.y + dir.y * t0;
                continue;
            }
        }
        float leave = Least(tx, tz, exit);
        const float y1 = origin.y + dir.y * leave;
        // A cell whose corners all lie below (or above) the ray's piece over it cannot be crossed there.
        float h00 = Sample(ix, iz), h10 = Sample(ix + 1, iz), h01 = Sample(ix, iz + 1), h11 = Sample(ix + 1, iz + 1);
        if (std::min(y0, y1) > Greatest(h00, h10, h01, h11) || std::max(y0, y1) < Least(h00, h10, h01, h11)) {
            t0 = leave;
            known = false;
        } else {
            // the cell's diagonal (u + v = 1) splits it into its two triangles
            if (diagonalRate != 0) {
                float td = (float(ix + iz + 1) - (origin.x / cx + origin.z / cz)) / diagonalRate;
                if (td > t0 && td < leave && crossed(td, distance)) return true;
            }
            if (crossed(leave, distance)) return true;
        }
        y0 = y1;  // every way through the cell above ends at `leave`, where the next cell begins
        if (leave >= exit || !stepCell()) return false;
    }
}

}  // namespace eng
