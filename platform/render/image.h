// Screen captures: 24-bit RGB images (8 bits per channel, no alpha) and PNG encoding.
//
// Rows are stored top row first, as they appear on screen and in a PNG file.
// Dependencies: stb_image_write (libstb).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  ///< width * height * 3 bytes, top row first

    void Resize(int w, int h) {
        width = w;
        height = h;
        rgb.assign(static_cast<size_t>(w) * h * 3, 0);
    }
    const uint8_t* Pixel(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

/// PNG bytes of the image; false (and nothing written) for an empty image or an encoder failure.
bool EncodePng(const Image& image, std::vector<uint8_t>& out);
/// Encodes and writes the image; on failure `error` says what went wrong.
bool WritePngFile(const Image& image, const std::string& path, std::string& error);

}  // namespace eng
