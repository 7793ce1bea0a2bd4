// Dear ImGui's draw lists on the render module's GL context (UI module internal).
//
// It stands in for Dear ImGui's own OpenGL3 backend, which compiles its shaders at every start:
// this one links its program through the render module's program cache, so that a window's first
// frame (the GUI alone) needs no shader compiler on a machine the game has run on before. It draws
// the same: alpha blending, no culling or depth test, a scissor per command, the font atlas as
// RGBA, and it leaves the GL state as it found it.
#pragma once

#include <memory>
#include <string>

#include "platform/render/gl.h"
#include "platform/render/gl_program.h"

struct ImDrawData;

namespace eng {

class ProgramCache;

class GuiRenderer {
public:
    /// Builds the program (from `programs` when it holds it) and the buffers, and tells the current
    /// Dear ImGui context what it renders; null with `why` set when the program does not build.
    static std::unique_ptr<GuiRenderer> Create(const ProgramCache* programs, std::string& why);
    ~GuiRenderer();
    GuiRenderer(const GuiRenderer&) = delete;
    GuiRenderer& operator=(const GuiRenderer&) = delete;

    /// Uploads the current context's font atlas and gives the atlas its texture.
    void UploadFonts();
    /// Drops the atlas's texture (before the atlas is baked again).
    void DropFonts();
    void Draw(const ImDrawData& data);

private:
    GuiRenderer() = default;
    void SetUpState(const ImDrawData& data, int width, int height) const;

    GlProgram program_;
    GLint projection_ = -1, texture_ = -1;
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0, fontTexture_ = 0;
    GLsizeiptr verticesSize_ = 0, indicesSize_ = 0;  // bytes each buffer holds
};

}  // namespace eng
