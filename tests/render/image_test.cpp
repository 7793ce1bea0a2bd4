/*
 * Checks the PNG writer by reading its output back with an independent decoder, once from memory
 * and once from a file. Gradient supplies pictures whose pixels depend on their position, so
 * misplaced data is noticed. The other tests cover pictures that cannot be encoded and paths that
 * cannot be written.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <stb/stb_image.h>  // decoder from libstb, to read the PNG back

#include "platform/render/image.h"

namespace {

eng::Image Gradient(int w, int h) {
    eng::Image img;
    img.Resize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are packed at three bytes a pixel without padding: in a picture 13 wide, pixel
            // (2, 1) starts at byte (13 + 2) × 3 = 45.
            uint8_t* p = &img.rgb[(static_cast<size_t>(y) * w + x) * 3];
            p[0] = static_cast<uint8_t>(x * 7);
            p[1] = static_cast<uint8_t>(y * 11);
            p[2] = static_cast<uint8_t>(x + y);
        }
    return img;
}

TEST(Image, PngDecodesToTheSamePixelsTopRowFirst) {
    eng::Image img = Gradient(13, 7);
    std::vector<uint8_t> png;
    ASSERT_TRUE(eng::EncodePng(img, png));
    int w = 0, h = 0, channels = 0;
    // The last argument asks for three channels in the result, while channels still reports what
    // the PNG itself holds.
    uint8_t* back = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 3);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, 13);
    EXPECT_EQ(h, 7);
    EXPECT_EQ(channels, 3) << "24-bit RGB, no alpha";
    EXPECT_TRUE(std::equal(img.rgb.begin(), img.rgb.end(), back));
    stbi_image_free(back);
}

TEST(Image, EmptyOrInconsistentImagesAreNotEncoded) {
    std::vector<uint8_t> png;
    EXPECT_FALSE(eng::EncodePng(eng::Image{}, png));
    eng::Image wrong = Gradient(4, 4);
    // Leaves 47 bytes where 4 by 4 pixels need 48.
    wrong.rgb.pop_back();
    EXPECT_FALSE(eng::EncodePng(wrong, png));
}

TEST(Image, WritingReplacesTheFileAndReportsUnwritablePaths) {
    auto path = std::filesystem::temp_directory_path() / "tb_image_test.png";
    std::string error;
    ASSERT_TRUE(eng::WritePngFile(Gradient(8, 8), path.string(), error)) << error;
    // Smaller than the first picture, so the size read back shows which one is in the file.
    ASSERT_TRUE(eng::WritePngFile(Gradient(2, 3), path.string(), error)) << error;
    int w = 0, h = 0, c = 0;
    ASSERT_TRUE(stbi_info(path.string().c_str(), &w, &h, &c));
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 3);
    std::filesystem::remove(path);

    EXPECT_FALSE(eng::WritePngFile(Gradient(2, 2), "/nonexistent-folder/x.png", error));
    EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos) << error;
}

}  // namespace
