// Textures: RGBA images with 8 bits per channel that materials and particles draw with.
//
// Plain CPU data; the renderer uploads a texture when its version changes. Row 0 is the
// bottom row (texture coordinate v = 0), as OpenGL reads it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/math.h"

namespace eng {

enum class TextureWrap { Repeat, Clamp };

class Texture {
public:
    Texture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    const std::vector<uint8_t>& rgba() const { return rgba_; }

    TextureWrap wrap = TextureWrap::Repeat;
    bool smooth = true;  ///< linear filtering with mipmaps; false: nearest texel

    /// Call after changing pixels so the renderer uploads again.
    void Apply() { ++version_; }
    uint64_t version() const { return version_; }

private:
    int width_, height_;
    std::vector<uint8_t> rgba_;
    uint64_t version_ = 1;
};

}  // namespace eng
