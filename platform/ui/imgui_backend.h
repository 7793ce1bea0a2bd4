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
class FontBake;
class GuiRenderer;
class Texture;
class Window;
struct UiDef;

class ImGuiBackend : public NativeEventListener {
public:
    /// The GUI font of `def` baked for a screen of that size (Dear ImGui's own when the file is
    /// missing). Uses no Dear ImGui context: it may run on another thread while none is current.
    static std::unique_ptr<FontBake> BakeFonts(const UiDef& def, Vec2 screenSize);
    /// Whether some Dear ImGui context is current (in this process, whichever engine made it).
    static bool AnyContextCurrent();
    /// Starts Dear ImGui with its SDL2 backend and our GL renderer, on `fonts` when they were baked ahead
    /// (null: baked now); null with `why` set on failure.
    static std::shared_ptr<ImGuiBackend> Create(Engine& engine, std::shared_ptr<Window> window, const UiDef& def,
                                                std::unique_ptr<FontBake> fonts, std::string& why);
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
    struct GpuTexture {
        std::weak_ptr<Texture> source;
        unsigned id = 0;
        uint64_t version = 0;
    };

    Engine& engine_;
    std::shared_ptr<Window> window_;  // keeps the GL context alive as long as we need it
    std::unique_ptr<FontBake> fonts_;  // the context's atlas: it outlives the context
    ImGuiContext* context_ = nullptr;
    bool sdlBackend_ = false;
    std::unique_ptr<GuiRenderer> gl_;
    std::map<std::string, GpuTexture, std::less<>> textures_;
    std::set<std::string, std::less<>> missing_;  // names already reported
};

}  // namespace eng
