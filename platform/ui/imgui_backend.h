// Dear ImGui on the render module's GL context (UI module internal; not a public header).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input.h"
#include "platform/math/math.h"

struct ImDrawList;
struct ImFont;
struct ImGuiContext;

namespace eng {

class Engine;
class Texture;
class Window;
struct UiDef;

class ImGuiBackend : public NativeEventListener {
public:
    /// Starts Dear ImGui with its SDL2 and OpenGL3 backends; null with `why` set on failure.
    static std::shared_ptr<ImGuiBackend> Create(Engine& engine, std::shared_ptr<Window> window, const UiDef& def,
                                                std::string& why);
    ~ImGuiBackend() override;

    /// Begins a frame; the draw list everything goes into.
    ImDrawList* NewFrame(Vec2 screenSize);
    /// Sends the frame's draw data to OpenGL.
    void Render();

    /// The font baked nearest above `pixelSize` (text is drawn from a bake at about its own size,
    /// so it stays sharp at any screen scale).
    ImFont* FontFor(float pixelSize) const;
    /// The GL texture of a render-library texture, uploaded when new or changed; 0 when unknown.
    unsigned TextureFor(std::string_view name);

    void OnNativeEvent(const NativeEvent& event) override;

private:
    ImGuiBackend(Engine& engine, std::shared_ptr<Window> window);
    /// Bakes the font at sizes for a screen `scale` times 800 × 480 (or 480 × 800); false when
    /// the font file cannot be read (Dear ImGui's own font is baked then).
    bool BakeFonts(float scale);
    struct GpuTexture {
        std::weak_ptr<Texture> source;
        unsigned id = 0;
        uint64_t version = 0;
    };

    Engine& engine_;
    std::shared_ptr<Window> window_;  // keeps the GL context alive as long as we need it
    ImGuiContext* context_ = nullptr;
    std::string fontPath_;
    std::vector<unsigned char> fontFile_;  // read once; every bake uses it (the atlas does not own it)
    std::vector<ImFont*> fonts_;  // rising sizes
    float bakedScale_ = 0;
    bool sdlBackend_ = false, glBackend_ = false;
    std::map<std::string, GpuTexture, std::less<>> textures_;
    std::set<std::string, std::less<>> missing_;  // names already reported
};

}  // namespace eng
