/*
 * Paints two 128 × 128 grey textures pixel by pixel and registers their makers by name. The grain
 * and the square cells come from Hash, which keeps no state and depends only on seed and
 * coordinates, so the drawing order does not matter.
 */
#include "content/camo_patterns.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/render/render_library.h"
#include "platform/render/texture.h"

namespace content {

namespace {

uint32_t Hash(uint32_t seed, int x, int y) {
    uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^ static_cast<uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

float Unit(uint32_t h) { return static_cast<float>(h & 0xFFFF) / 65535.0f; }

eng::Color Grey(float v) { return {v, v, v, 1}; }

std::shared_ptr<eng::Texture> MakeDigital() {
    constexpr int n = 128, cell = 8;
    auto t = std::make_shared<eng::Texture>(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Dividing first gives all 64 pixels of an 8 × 8 cell the same hash: pixel (17, 5)
            // falls in cell (2, 0).
            float u = Unit(Hash(31, x / cell, y / cell));
            // Roughly 35% of the cells come out dark, 35% middle and 30% full.
            float v = u < 0.35f ? 0.55f : u < 0.7f ? 0.78f : 1.0f;
            t->SetPixel(x, y, Grey(v * (0.96f + 0.04f * Unit(Hash(7, x, y)))));
        }
    t->smooth = false;
    return t;
}

std::shared_ptr<eng::Texture> MakeStripes() {
    constexpr int n = 128;
    constexpr float kTwoPi = 6.2831853f;
    auto t = std::make_shared<eng::Texture>(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float fx = static_cast<float>(x) / n, fy = static_cast<float>(y) / n;
            // whole periods across the tile keep it seamless
            float wave = std::sin(kTwoPi * (4 * fx + 0.35f * std::sin(kTwoPi * 2 * fy) + 0.15f * std::sin(kTwoPi * 3 * fy)));
            // A sine exceeds 0.45 for about 35% of its period, so the dark stripes are narrower
            // than the gaps.
            float v = wave > 0.45f ? 0.42f : 1.0f;
            t->SetPixel(x, y, Grey(v * (0.93f + 0.07f * Unit(Hash(13, x, y)))));
        }
    return t;
}

}  // namespace

void AddCamoPatterns(eng::RenderLibrary& library) {
    library.AddTexture("camo_digital", [] { return MakeDigital(); });
    library.AddTexture("camo_stripes", [] { return MakeStripes(); });
}

}  // namespace content
