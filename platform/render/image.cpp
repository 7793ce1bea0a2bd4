/*
 * Encodes an RGB image to PNG in memory, then writes those bytes to a file. The file is opened
 * only after encoding succeeds, so a failed encode leaves an existing file untouched.
 */
#include "platform/render/image.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <stb/stb_image_write.h>  // the implementation lives in libstb

namespace eng {

namespace {
// Callback for stb, which passes the output vector back as context; appending lets the data arrive
// in several pieces.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

bool EncodePng(const Image& image, std::vector<uint8_t>& out) {
    out.clear();
    // The encoder gets no buffer length, so the size must match exactly: 2 x 2 pixels need 12
    // bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != static_cast<size_t>(image.width) * image.height * 3)
        return false;
    return stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 3, image.rgb.data(),
                                  image.width * 3) != 0 &&
           !out.empty();
}

bool WritePngFile(const Image& image, const std::string& path, std::string& error) {
    std::vector<uint8_t> png;
    if (!EncodePng(image, png)) {
        error = "cannot encode an image of " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                " pixels as PNG";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose stands first so the file is closed even after a short write; buffered data may also
    // fail only here.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) error = "cannot write " + path + ": " + std::strerror(errno);
    return ok;
}

}  // namespace eng
