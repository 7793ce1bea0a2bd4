#include "platform/ui/font_bake.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <imgui.h>

namespace eng {

namespace {

// Text sizes of a screen at scale 1 (800 × 480) the font is baked at; the rest are drawn from the
// bake just above them. Large bakes are capped: 4K text stays within about kLargestBake pixels.
constexpr float kBakeSizes[] = {13, 20, 30, 48};
constexpr float kLargestBake = 120;

// Latin-1, general punctuation (dashes, quotes, bullets, ellipsis), arrows and geometric shapes.
constexpr ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0x2190, 0x2199, 0x25A0, 0x25CF, 0};

std::vector<unsigned char> ReadFile(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (path.empty()) return bytes;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return bytes;
    std::streamoff size = in.tellg();
    if (size <= 0) return bytes;
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) bytes.clear();
    return bytes;
}

}  // namespace

float GuiTextScale(Vec2 screen) {
    float shorter = std::min(screen.x, screen.y), longer = std::max(screen.x, screen.y);
    return std::clamp(std::min(shorter / 480.0f, longer / 800.0f), 0.5f, 6.0f);
}

FontBake::FontBake(std::string fontPath, float scale)
    : fontPath_(std::move(fontPath)), fontFile_(ReadFile(fontPath_)), atlas_(std::make_unique<ImFontAtlas>()) {
    Rebake(scale);
}

FontBake::~FontBake() = default;

void FontBake::Rebake(float scale) {
    atlas_->Clear();
    fonts_.clear();
    scale_ = scale;
    if (!fontFile_.empty()) {
        for (float size : kBakeSizes) {
            ImFontConfig config;
            // Marked as the atlas's so that it reads our one copy of the file: data it does not own
            // it copies, once per size (3 MB for DejaVu Sans). It is handed back below, before the
            // atlas could free it.
            config.FontDataOwnedByAtlas = true;
            float pixels = std::min(kLargestBake, std::round(size * scale));
            if (!fonts_.empty() && fonts_.back()->FontSize >= pixels) continue;  // capped: baked already
            config.OversampleH = pixels < 40 ? 2 : 1;  // small text gains from it, large text only costs memory
            config.OversampleV = 1;
            if (ImFont* f = atlas_->AddFontFromMemoryTTF(fontFile_.data(), static_cast<int>(fontFile_.size()), pixels,
                                                         &config, kGlyphRanges))
                fonts_.push_back(f);
        }
    }
    for (ImFontConfig& config : atlas_->ConfigData)
        if (config.FontData == fontFile_.data()) config.FontDataOwnedByAtlas = false;  // ours again (fontFile_)
    if (fonts_.empty()) fonts_.push_back(atlas_->AddFontDefault());
    // Rasterise now, and into the RGBA pixels the GL backend uploads: all of it off the GL thread.
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas_->GetTexDataAsRGBA32(&pixels, &width, &height);
}

ImFont* FontBake::FontFor(float pixelSize) const {
    for (ImFont* f : fonts_)
        if (f->FontSize >= pixelSize * 0.95f) return f;
    return fonts_.back();
}

}  // namespace eng
