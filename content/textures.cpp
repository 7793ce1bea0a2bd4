#include "content/textures.h"

#include <algorithm>
#include <cmath>

namespace content {

using eng::Color;

namespace {

uint32_t Hash(uint32_t seed, int x, int y) {
    uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^ static_cast<uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// Keeps 24 bits because a float holds every integer of that size exactly; the result includes both
// 0 and 1.
float Unit(uint32_t h) { return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF); }

/// Value noise in 0..1 on a lattice of `period` cells, wrapping so the texture tiles.
float TileNoise(uint32_t seed, float x, float y, int period) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float tx = x - static_cast<float>(x0), ty = y - static_cast<float>(y0);
    auto at = [&](int cx, int cy) {
        // In C++ the remainder of a negative number is negative, so the period is added and the
        // remainder taken again: with period 4, -1 becomes 3 and 4 becomes 0.
        cx = ((cx % period) + period) % period;
        cy = ((cy % period) + period) % period;
        return Unit(Hash(seed, cx, cy));
    };
    auto fade = [](float t) { return t * t * (3 - 2 * t); };
    float u = fade(tx), v = fade(ty);
    float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * u;
    float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * u;
    return a + (b - a) * v;
}

/// A few octaves of tiling noise over a texture of `size` pixels, 0..1.
float Fractal(uint32_t seed, int px, int py, int size, int basePeriod, int octaves) {
    // Dividing by the summed weights keeps the result in 0..1: three octaves weigh 1, 0.5 and
    // 0.25, so norm is 1.75. There must be at least one octave, or this is 0 / 0.
    float sum = 0, amp = 1, norm = 0;
    int period = basePeriod;
    for (int o = 0; o < octaves; ++o) {
        // With size 128 and period 4 a pixel is 1/32 of a cell, so pixel 128 would land on cell 4,
        // which wraps to 0. Periods must stay whole numbers for this, and doubling keeps them so.
        float scale = static_cast<float>(period) / static_cast<float>(size);
        sum += TileNoise(seed + static_cast<uint32_t>(o) * 977u, static_cast<float>(px) * scale,
                         static_cast<float>(py) * scale, period) *
               amp;
        norm += amp;
        amp *= 0.5f;
        period *= 2;
    }
    return sum / norm;
}

Color Mix(Color a, Color b, float t) {
    // Callers pass thresholds such as (noise - 0.6) * 4 that run outside 0..1 and rely on this
    // clamp. The result is always opaque.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace

std::shared_ptr<eng::Texture> MakeCamouflage() {
    constexpr int n = 128;
    auto t = std::make_shared<eng::Texture>(n, n);
    // the dark blotches no darker than a face in the shade can still show: times a paint colour and
    // the sky's light alone they would read as holes
    const Color olive{0.42f, 0.45f, 0.24f, 1}, brown{0.44f, 0.35f, 0.23f, 1}, dark{0.27f, 0.31f, 0.2f, 1},
        sand{0.60f, 0.56f, 0.40f, 1};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float a = Fractal(11, x, y, n, 4, 3);
            float b = Fractal(23, x, y, n, 4, 3);
            Color c = olive;
            if (a > 0.58f) c = dark;
            else if (b > 0.60f) c = brown;
            else if (a < 0.34f) c = sand;
            float grain = 0.92f + 0.08f * Unit(Hash(5, x, y));
            t->SetPixel(x, y, Scale(c, grain));
        }
    return t;
}

std::shared_ptr<eng::Texture> MakeTrackLink() {
    // u (x) runs along the band, v (y) across it; the band uses v from 0.2 to 1.
    constexpr int w = 32, h = 32;
    auto t = std::make_shared<eng::Texture>(w, h);
    const Color steel{0.22f, 0.22f, 0.21f, 1}, cleat{0.38f, 0.37f, 0.34f, 1}, gap{0.08f, 0.08f, 0.08f, 1};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color c = steel;
            // The texture holds one link. The cleat covers rows 9 to 29, so plain steel stays
            // visible on both sides within the part of v the band uses.
            if (x < 3) c = gap;                                  // joint between links
            else if (x >= 10 && x < 20 && y > 8 && y < 30) c = cleat;  // the raised cleat
            float grain = 0.85f + 0.15f * Unit(Hash(9, x, y));
            t->SetPixel(x, y, Scale(c, grain));
        }
    return t;
}

std::shared_ptr<eng::Texture> MakeGround() {
    constexpr int n = 256;
    auto t = std::make_shared<eng::Texture>(n, n);
    const Color grass{0.33f, 0.42f, 0.20f, 1}, dryGrass{0.50f, 0.50f, 0.28f, 1}, earth{0.42f, 0.35f, 0.24f, 1};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float patches = Fractal(31, x, y, n, 4, 4);
            float dirt = Fractal(47, x, y, n, 8, 3);
            // Dry grass begins at a noise value of 0.35 and is full at 0.75. Earth is laid over it
            // from 0.6 to 0.85, using noise of its own so bare spots do not follow the dry
            // patches.
            Color c = Mix(grass, dryGrass, (patches - 0.35f) * 2.5f);
            c = Mix(c, earth, (dirt - 0.6f) * 4);
            float grain = 0.85f + 0.15f * Unit(Hash(3, x, y));
            t->SetPixel(x, y, Scale(c, grain));
        }
    return t;
}

std::shared_ptr<eng::Texture> MakeConcrete() {
    constexpr int n = 128;
    auto t = std::make_shared<eng::Texture>(n, n);
    const Color grey{0.8f, 0.79f, 0.76f, 1}, stain{0.62f, 0.6f, 0.56f, 1};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            Color c = Mix(grey, stain, (Fractal(61, x, y, n, 4, 4) - 0.45f) * 3);
            float grain = 0.9f + 0.1f * Unit(Hash(7, x, y));
            t->SetPixel(x, y, Scale(c, grain));
        }
    return t;
}

std::shared_ptr<eng::Texture> MakeEdgeFade(bool opaqueAtBottom) {
    constexpr int rows = 64;
    auto t = std::make_shared<eng::Texture>(4, rows);
    // Repeating would let filtering blend the opaque edge row with the clear one opposite.
    t->wrap = eng::TextureWrap::Clamp;
    for (int y = 0; y < rows; ++y) {
        // Dividing by rows - 1 makes the two edge rows exactly 0 and 1, so alpha runs from 1 to 0;
        // halfway it is already down to 0.25.
        const float fromEdge = static_cast<float>(opaqueAtBottom ? y : rows - 1 - y) / (rows - 1);
        const float alpha = (1 - fromEdge) * (1 - fromEdge);  // soft towards the middle of the screen
        for (int x = 0; x < 4; ++x) t->SetPixel(x, y, {1, 1, 1, alpha});
    }
    return t;
}

namespace {

/// A ground of three colours: `base` broken by broad `patch` patches and smaller `spot` specks,
/// with `ripples` wind ripples across it (0: none) and a fine grain.
struct GroundPalette {
    // The palettes below are filled by position, so a change in field order must be made in each
    // of them too.
    Color base, patch, spot;
    float patchShare;  ///< 0..1, how much of the ground the patches cover
    float spotShare;   ///< 0..1, the same for the specks
    int ripples;       ///< ripple crests across the texture
    float grain;       ///< 0..1 pixel-to-pixel brightness noise
    uint32_t seed;
};

std::shared_ptr<eng::Texture> MakeGroundOf(const GroundPalette& p) {
    constexpr int n = 256;
    auto t = std::make_shared<eng::Texture>(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float patches = Fractal(p.seed, x, y, n, 4, 4);
            float spots = Fractal(p.seed + 16, x, y, n, 16, 2);
            // The blend is centred on 1 - patchShare: a share of 0.45 starts at 0.425, is half at
            // 0.55 and full at 0.675.
            Color c = Mix(p.base, p.patch, (patches - (1 - p.patchShare)) * 4 + 0.5f);
            // Halving the share keeps specks rarer than patches: 0.35 starts at 0.825 and is full
            // at 0.95. Their base period of 16 makes cells of 16 pixels, against 64 for the
            // patches.
            c = Mix(c, p.spot, (spots - (1 - p.spotShare * 0.5f)) * 8);
            if (p.ripples > 0) {
                // crests run across x, bent by the noise so they wander like real ripples
                float bend = Fractal(p.seed + 32, x, y, n, 4, 2) * 2.5f;
                // Phase counts in turns. A whole number of ripples ends the texture on a full
                // turn, and the bend tiles as well, so the crests meet at the seam.
                float phase = static_cast<float>(y) / static_cast<float>(n) * static_cast<float>(p.ripples) + bend;
                float crest = 0.5f + 0.5f * std::sin(phase * 6.2831853f);
                // Squaring narrows the bright crests and widens the troughs; brightness runs from
                // 0.93 to 1.03.
                c = Scale(c, 0.93f + 0.1f * crest * crest);
            }
            float grain = 1 - p.grain + p.grain * Unit(Hash(p.seed + 3, x, y));
            t->SetPixel(x, y, Scale(c, grain));
        }
    return t;
}

}  // namespace

std::shared_ptr<eng::Texture> MakeSteppe() {
    return MakeGroundOf({{0.56f, 0.47f, 0.27f, 1}, {0.44f, 0.40f, 0.22f, 1}, {0.50f, 0.34f, 0.22f, 1},
                         0.45f, 0.35f, 0, 0.16f, 71});
}

std::shared_ptr<eng::Texture> MakeSand() {
    // The only palette with ripples, nine across the texture.
    return MakeGroundOf({{0.84f, 0.70f, 0.49f, 1}, {0.76f, 0.60f, 0.41f, 1}, {0.90f, 0.80f, 0.60f, 1},
                         0.40f, 0.30f, 9, 0.08f, 83});
}

std::shared_ptr<eng::Texture> MakeSnow() {
    // With a spot share of 0.12 specks start at 0.94, so even the highest noise mixes in just
    // under half of the grey.
    return MakeGroundOf({{0.91f, 0.94f, 1.0f, 1}, {0.78f, 0.84f, 0.95f, 1}, {0.52f, 0.52f, 0.50f, 1},
                         0.40f, 0.12f, 0, 0.05f, 97});
}

std::shared_ptr<eng::Texture> MakeScorched() {
    // The strongest grain of the four: pixels vary between 0.8 and 1 of their colour.
    return MakeGroundOf({{0.31f, 0.29f, 0.27f, 1}, {0.15f, 0.14f, 0.13f, 1}, {0.44f, 0.39f, 0.33f, 1},
                         0.45f, 0.35f, 0, 0.2f, 109});
}

}  // namespace content
