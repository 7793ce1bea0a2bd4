/*
 * Runs Dear ImGui on a window's OpenGL context. Create either builds a working object or gives
 * null with the reason in `why`; after that a frame goes NewFrame, drawing into the list it
 * returns, then Render, with native events fed in as they arrive. Dear ImGui keeps one global
 * current context, so the methods that use it select their own first. Beside this, TextureFor
 * keeps one GL copy for each texture name and refreshes it when the source's version changes.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>

#include <imgui.h>
#include <backends/imgui_impl_sdl.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/native_event.h"
#include "platform/render/gl.h"
#include "platform/render/native_window.h"
#include "platform/render/render_library.h"
#include "platform/render/render_module.h"
#include "platform/render/texture.h"
#include "platform/render/window.h"
#include "platform/ui/font_bake.h"
#include "platform/ui/gui_renderer.h"
#include "platform/ui/imgui_backend.h"
#include "platform/ui/ui.h"

namespace eng {

namespace {

constexpr float kRebakeChange = 0.1f;  // a screen scale this much off the baked one bakes again

}  // namespace

ImGuiBackend::ImGuiBackend(Engine& engine, std::shared_ptr<Window> window)
    : engine_(engine), window_(std::move(window)) {}

ImFont* ImGuiBackend::FontFor(float pixelSize) const { return fonts_->FontFor(pixelSize); }

std::unique_ptr<FontBake> ImGuiBackend::BakeFonts(const UiDef& def, Vec2 screenSize) {
    std::error_code ec;
    // The error_code overload turns a failed lookup into "no such file" instead of an exception.
    std::string path = !def.fontPath.empty() && std::filesystem::exists(def.fontPath, ec) ? def.fontPath : "";
    return std::make_unique<FontBake>(std::move(path), GuiTextScale(screenSize));
}

bool ImGuiBackend::AnyContextCurrent() { return ImGui::GetCurrentContext() != nullptr; }

std::shared_ptr<ImGuiBackend> ImGuiBackend::Create(Engine& engine, std::shared_ptr<Window> window, const UiDef& def,
                                                   std::unique_ptr<FontBake> fonts, std::string& why) {
    std::shared_ptr<ImGuiBackend> b(new ImGuiBackend(engine, std::move(window)));
    const Vec2 screen(b->window_->width(), b->window_->height());
    b->fonts_ = fonts ? std::move(fonts) : BakeFonts(def, screen);
    if (b->fonts_->scale() != GuiTextScale(screen))
        b->fonts_->Rebake(GuiTextScale(screen));  // baked ahead for a window that opened at another size
    if (!b->fonts_->fromFile()) engine.log().Warn("ui: cannot load the font {}; using Dear ImGui's own", def.fontPath);

    ImGuiContext* previous = ImGui::GetCurrentContext();
    // A context given an atlas only borrows it, so fonts_ has to stay alive until DestroyContext
    // has run.
    b->context_ = ImGui::CreateContext(b->fonts_->atlas());
    ImGui::SetCurrentContext(b->context_);
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep Dear ImGui from writing its settings and log files into the working
    // directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;

    b->sdlBackend_ = ImGui_ImplSDL2_InitForOpenGL(b->window_->native().window, b->window_->native().context);
    const auto* render = engine.Get<RenderModule>();
    std::string glWhy;
    if (b->sdlBackend_) b->gl_ = GuiRenderer::Create(render ? render->programCache() : nullptr, glWhy);
    // One test covers both failures, since gl_ stays null when the SDL2 backend did not start.
    // Returning null drops the last reference, and the destructor undoes whatever had started.
    if (!b->gl_) {
        why = b->sdlBackend_ ? "the GUI's OpenGL program did not build: " + glWhy : "Dear ImGui's SDL2 backend did not start";
        ImGui::SetCurrentContext(previous);
        return nullptr;
    }
    b->gl_->UploadFonts();
    // Registered only once everything works, so a half-built object never receives events.
    if (Input* in = engine.Get<Input>()) in->AddEventListener(b);
    ImGui::SetCurrentContext(previous);
    return b;
}

ImGuiBackend::~ImGuiBackend() {
    // The input module may be gone already when the engine shuts down; it holds us only weakly.
    if (!context_) return;
    ImGui::SetCurrentContext(context_);
    for (auto& [name, t] : textures_)
        if (t.id) glDeleteTextures(1, &t.id);
    // Reset by hand, because members are destroyed after this body, when the Dear ImGui context
    // would already be gone.
    gl_.reset();
    if (sdlBackend_) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

void ImGuiBackend::OnNativeEvent(const NativeEvent& event) {
    ImGui::SetCurrentContext(context_);
    ImGui_ImplSDL2_ProcessEvent(&event.sdl);
}

ImDrawList* ImGuiBackend::NewFrame(Vec2 screenSize) {
    ImGui::SetCurrentContext(context_);
    float scale = GuiTextScale(screenSize);
    // The tolerance is relative to the baked scale: fonts baked at 2.0 still serve 2.15, while 2.5
    // is baked again. This has to happen before ImGui::NewFrame, which locks the atlas for the
    // frame.
    if (std::abs(scale - fonts_->scale()) > fonts_->scale() * kRebakeChange) {  // the window changed size
        fonts_->Rebake(scale);
        gl_->DropFonts();
        gl_->UploadFonts();
    }
    // The backend writes its own display size, framebuffer scale and frame time, so the
    // corrections below must follow it and precede ImGui::NewFrame, which reads them.
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // Our GUI works in drawable pixels, whatever the window's idea of points is.
    io.DisplaySize = ImVec2(screenSize.x, screenSize.y);
    io.DisplayFramebufferScale = ImVec2(1, 1);
    if (io.DeltaTime <= 0) io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    return ImGui::GetBackgroundDrawList();
}

void ImGuiBackend::Render() {
    ImGui::SetCurrentContext(context_);
    // Ends the frame and builds the draw data, which is valid only until the next ImGui::NewFrame.
    ImGui::Render();
    gl_->Draw(*ImGui::GetDrawData());
}

// Returns 0 when there is no such texture. The source is held weakly, so once it has been freed
// the library is asked for the name again.
unsigned ImGuiBackend::TextureFor(std::string_view name) {
    auto it = textures_.find(name);
    std::shared_ptr<Texture> tex = it != textures_.end() ? it->second.source.lock() : nullptr;
    if (!tex) {
        auto* library = engine_.Get<RenderLibrary>();
        tex = library ? library->GetTexture(engine_, name) : nullptr;
        if (!tex) {
            // insert reports true only for a new name, so a missing texture is logged once and not
            // every frame.
            if (missing_.insert(std::string(name)).second)
                engine_.log().Warn("ui: there is no texture \"{}\"; drawing its colour instead", name);
            return 0;
        }
        if (it == textures_.end()) it = textures_.emplace(std::string(name), GpuTexture{}).first;
        it->second.source = tex;
        // The old number belonged to another texture object; a new one with an equal version would
        // otherwise pass as already uploaded.
        it->second.version = 0;
    }
    GpuTexture& g = it->second;
    if (g.version != tex->version()) {
        if (!g.id) glGenTextures(1, &g.id);
        // The caller's binding is put back after the upload.
        GLint previous = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
        glBindTexture(GL_TEXTURE_2D, g.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width(), tex->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     tex->rgba().data());
        GLint filter = tex->smooth ? GL_LINEAR : GL_NEAREST;
        // Only level 0 is uploaded, and GL's default minifying filter needs mipmaps, so without
        // this the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
        g.version = tex->version();
    }
    return g.id;
}

}  // namespace eng
