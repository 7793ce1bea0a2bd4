/*
 * Computes ground height by summing four octaves of gradient noise, each finer and weaker than the
 * last. Nothing is stored: a hash of seed and lattice point supplies every gradient, so points can
 * be asked for in any order.
 */
#include "content/terrain.h"

#include <cmath>

namespace content {

namespace {

uint32_t Hash(uint32_t seed, int32_t x, int32_t z) {
    // Unsigned arithmetic wraps by definition, so negative coordinates hash without overflow.
    uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^ static_cast<uint32_t>(z) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

/// Gradient noise in about -1..1 with lattice spacing 1.
float GradientNoise(uint32_t seed, float x, float z) {
    float fx = std::floor(x), fz = std::floor(z);
    auto ix = static_cast<int32_t>(fx), iz = static_cast<int32_t>(fz);
    float tx = x - fx, tz = z - fz;
    auto corner = [&](int32_t cx, int32_t cz, float dx, float dz) {
        // Sixteen hash bits pick the direction of a unit gradient.
        float angle = static_cast<float>(Hash(seed, cx, cz) & 0xFFFFu) * (6.2831853f / 65536.0f);
        return std::cos(angle) * dx + std::sin(angle) * dz;
    };
    float n00 = corner(ix, iz, tx, tz);
    float n10 = corner(ix + 1, iz, tx - 1, tz);
    float n01 = corner(ix, iz + 1, tx, tz - 1);
    float n11 = corner(ix + 1, iz + 1, tx - 1, tz - 1);
    // Slope and curvature of this curve are zero at 0 and 1, so no creases show between cells.
    auto fade = [](float t) { return t * t * t * (t * (t * 6 - 15) + 10); };
    float u = fade(tx), v = fade(tz);
    float a = n00 + (n10 - n00) * u;
    float b = n01 + (n11 - n01) * u;
    return (a + (b - a) * v) * 1.41421356f;
}

}  // namespace

float TerrainHeight(uint32_t seed, float hilliness, float x, float z) {
    if (hilliness == 0) return 0;
    constexpr float kBaseWavelength = 60;  // scene units between hill tops
    constexpr float kBaseAmplitude = 4;    // scene units at hilliness 1
    float h = 0, amplitude = kBaseAmplitude, frequency = 1 / kBaseWavelength;
    for (int octave = 0; octave < 4; ++octave) {
        // Wavelengths run 60, 28.6, 13.6, 6.5 with amplitudes 4, 1.8, 0.81, 0.36. The seed offset
        // gives each octave its own gradients.
        h += GradientNoise(seed + static_cast<uint32_t>(octave) * 101u, x * frequency, z * frequency) * amplitude;
        amplitude *= 0.45f;
        frequency *= 2.1f;
    }
    return h * hilliness;
}

}  // namespace content
