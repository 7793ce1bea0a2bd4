// The GUI font rasterised into a Dear ImGui atlas at the sizes a screen needs (UI module internal;
// not a public header). A bake takes tens of milliseconds, so a window run makes the first one on
// a thread of its own while the window and its GL context open.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math/math.h"

struct ImFont;
struct ImFontAtlas;

namespace eng {

/// Scale of the GUI text for a screen: 1 at 800 × 480 (or 480 × 800).
float GuiTextScale(Vec2 screen);

class FontBake {
public:
    /// Reads the font file (empty: Dear ImGui's own font) and bakes it for a screen `scale`.
    /// Uses no Dear ImGui context, so it may run on another thread while none is current.
    FontBake(std::string fontPath, float scale);
    ~FontBake();
    FontBake(const FontBake&) = delete;
    FontBake& operator=(const FontBake&) = delete;

    /// Bakes again for another scale, into the same atlas (its GL texture must be made again).
    void Rebake(float scale);

    ImFontAtlas* atlas() const { return atlas_.get(); }
    float scale() const { return scale_; }
    /// False when the font file could not be read: Dear ImGui's own font stands in.
    bool fromFile() const { return !fontFile_.empty(); }
    const std::string& fontPath() const { return fontPath_; }
    /// The bake nearest above `pixelSize`, or the largest.
    ImFont* FontFor(float pixelSize) const;

private:
    std::string fontPath_;
    std::vector<unsigned char> fontFile_;  // read once; the atlas reads glyphs from it and does not own it
    std::unique_ptr<ImFontAtlas> atlas_;
    std::vector<ImFont*> fonts_;  // rising sizes
    float scale_ = 0;
};

}  // namespace eng
