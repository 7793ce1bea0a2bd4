/*
 * Draws a finished Dear ImGui frame with OpenGL, using one program, one vertex array and two
 * buffers that are refilled for each draw list. Create needs a current GL context and a current
 * Dear ImGui context; UploadFonts must then put the font atlas into a texture before text can be
 * drawn. Draw saves GL state, calls SetUpState, uploads and draws list after list, and puts the
 * saved values back. Texture ids travel through Dear ImGui as pointers that hold GL names.
 */
#include "platform/ui/gui_renderer.h"

#include <cstddef>

#include <imgui.h>

namespace eng {

namespace {

// Bodies after ShaderPrelude(): GLSL 3.30 core and GLSL ES 3.00 alike.
constexpr const char* kGuiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// The atlas holds white texels with the glyph's coverage in alpha, and plain shapes sample a white
// texel, so one multiplication serves text, images and flat colour.
constexpr const char* kGuiFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 oColor;
void main() { oColor = vColor * texture(uTexture, vUV); }
)";

// Dear ImGui can be configured for 16-bit or 32-bit indices; the GL type has to match.
constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;

/// What Draw changes, as it was before.
struct SavedState {
    // The index buffer binding is not listed because it belongs to the vertex array object:
    // binding the old vertexArray again brings it back.
    GLint activeTexture, program, texture, sampler, arrayBuffer, vertexArray;
    GLint viewport[4], scissorBox[4];
    GLint blendSrcRgb, blendDstRgb, blendSrcAlpha, blendDstAlpha, blendEquationRgb, blendEquationAlpha;
    GLboolean blend, cullFace, depthTest, stencilTest, scissorTest;
#if !defined(TB_GLES)
    GLboolean primitiveRestart;
    GLint polygonMode[2];
#endif

    void Save() {
        // The active unit is read before the switch to unit 0; the texture and sampler bindings
        // read below are those of unit 0, which Draw uses.
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_SAMPLER_BINDING, &sampler);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEquationRgb);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEquationAlpha);
        blend = glIsEnabled(GL_BLEND);
        cullFace = glIsEnabled(GL_CULL_FACE);
        depthTest = glIsEnabled(GL_DEPTH_TEST);
        stencilTest = glIsEnabled(GL_STENCIL_TEST);
        scissorTest = glIsEnabled(GL_SCISSOR_TEST);
#if !defined(TB_GLES)
        primitiveRestart = glIsEnabled(GL_PRIMITIVE_RESTART);
        glGetIntegerv(GL_POLYGON_MODE, polygonMode);
#endif
    }

    void Restore() const {
        glUseProgram(static_cast<GLuint>(program));
        // Unit 0 must still be active here; switching to the saved unit first would bind the
        // texture there instead.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glBindSampler(0, static_cast<GLuint>(sampler));
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glBindVertexArray(static_cast<GLuint>(vertexArray));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        glBlendEquationSeparate(static_cast<GLenum>(blendEquationRgb), static_cast<GLenum>(blendEquationAlpha));
        glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb), static_cast<GLenum>(blendDstRgb),
                            static_cast<GLenum>(blendSrcAlpha), static_cast<GLenum>(blendDstAlpha));
        Switch(GL_BLEND, blend);
        Switch(GL_CULL_FACE, cullFace);
        Switch(GL_DEPTH_TEST, depthTest);
        Switch(GL_STENCIL_TEST, stencilTest);
        Switch(GL_SCISSOR_TEST, scissorTest);
#if !defined(TB_GLES)
        Switch(GL_PRIMITIVE_RESTART, primitiveRestart);
        glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(polygonMode[0]));
#endif
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
    }

    static void Switch(GLenum capability, GLboolean on) {
        if (on)
            glEnable(capability);
        else
            glDisable(capability);
    }
};

}  // namespace

// Returns null if the program does not build, before any vertex array or buffer is made.
std::unique_ptr<GuiRenderer> GuiRenderer::Create(const ProgramCache* programs, std::string& why) {
    std::unique_ptr<GuiRenderer> r(new GuiRenderer());
    if (!r->program_.Build("gui", kGuiVertex, kGuiFragment, why, nullptr, programs)) return nullptr;
    r->projection_ = r->program_.Uniform("uProjection");
    r->texture_ = r->program_.Uniform("uTexture");

    GLint previousBuffer = 0, previousArray = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &previousBuffer);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previousArray);
    glGenVertexArrays(1, &r->vao_);
    glGenBuffers(1, &r->vertices_);
    glGenBuffers(1, &r->indices_);
    // Bound first, so that the index buffer and the attribute layout below are stored in it;
    // later, binding vao_ alone brings both back.
    glBindVertexArray(r->vao_);
    glBindBuffer(GL_ARRAY_BUFFER, r->vertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r->indices_);
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    // GL_TRUE makes the four colour bytes reach the shader as 0..1: 255 becomes 1.0, 128 about
    // 0.502.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(static_cast<GLuint>(previousArray));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(previousBuffer));

    ImGuiIO& io = ImGui::GetIO();
    io.BackendRendererName = "eng_gui_gl";
#if !defined(TB_GLES)  // draws with a base vertex, so a list may pass 64K vertices (OpenGL ES 3.0 has none)
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
#endif
    return r;
}

GuiRenderer::~GuiRenderer() {
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vertices_) glDeleteBuffers(1, &vertices_);
    if (indices_) glDeleteBuffers(1, &indices_);
}

// Run again after the atlas is baked anew: an existing texture keeps its name and gets the new
// image. The pixels belong to the atlas and are not freed here.
void GuiRenderer::UploadFonts() {
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    if (!fontTexture_) glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    // The default minifying filter expects mipmaps; with this single level the texture would be
    // incomplete and sample black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // A row length left by another upload would make GL read the rows at the wrong stride.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fontTexture_)));
}

// Clearing both the name and the atlas's id keeps the deleted texture from being used; UploadFonts
// then makes a new one.
void GuiRenderer::DropFonts() {
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
    fontTexture_ = 0;
    ImGui::GetIO().Fonts->SetTexID(nullptr);
}

// Also runs in the middle of a list, when a command asks for a state reset, so it cannot assume
// anything left by an earlier call. Scissor box and texture are set per command in Draw.
void GuiRenderer::SetUpState(const ImDrawData& data, int width, int height) const {
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that the target's alpha builds up as coverage: 0.5 over an
    // opaque 1 gives 0.5 + 1 × 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
#if !defined(TB_GLES)
    glDisable(GL_PRIMITIVE_RESTART);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
#endif
    glViewport(0, 0, width, height);
    // Dear ImGui's space, top-left origin, onto clip space.
    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    // Written column by column, as GL reads it. For an 800 × 480 display at the origin, (0, 0)
    // goes to (-1, 1) and (800, 480) to (1, -1); the negative t - b turns y over.
    const float projection[16] = {2 / (r - l),       0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, -1, 0,
                                  (r + l) / (l - r), (t + b) / (b - t), 0, 1};
    program_.Use();
    glUniform1i(texture_, 0);
    glUniformMatrix4fv(projection_, 1, GL_FALSE, projection);
    glBindSampler(0, 0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
}

void GuiRenderer::Draw(const ImDrawData& data) {
    const int width = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
    const int height = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    // A minimised window can have size 0; leaving before Save means no GL call is made.
    if (width <= 0 || height <= 0) return;
    SavedState saved;
    saved.Save();
    SetUpState(data, width, height);
    const ImVec2 offset = data.DisplayPos, scale = data.FramebufferScale;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        const auto vertexBytes = static_cast<GLsizeiptr>(list.VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert));
        const auto indexBytes = static_cast<GLsizeiptr>(list.IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx));
        // The buffers only grow: after a list of 20000 bytes, one of 10000 reuses the storage.
        // Each list is written at offset 0 over the one before, so its commands must be issued
        // before the next upload.
        if (verticesSize_ < vertexBytes) {
            verticesSize_ = vertexBytes;
            glBufferData(GL_ARRAY_BUFFER, verticesSize_, nullptr, GL_STREAM_DRAW);
        }
        if (indicesSize_ < indexBytes) {
            indicesSize_ = indexBytes;
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, indicesSize_, nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, list.VtxBuffer.Data);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, list.IdxBuffer.Data);
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) {
                // ImDrawCallback_ResetRenderState is a marker value, not a function that can be
                // called.
                if (cmd.UserCallback == ImDrawCallback_ResetRenderState)
                    SetUpState(data, width, height);
                else
                    cmd.UserCallback(&list, &cmd);
                continue;
            }
            const float x0 = (cmd.ClipRect.x - offset.x) * scale.x, y0 = (cmd.ClipRect.y - offset.y) * scale.y;
            const float x1 = (cmd.ClipRect.z - offset.x) * scale.x, y1 = (cmd.ClipRect.w - offset.y) * scale.y;
            // An empty box would show nothing, and glScissor rejects a negative size.
            if (x1 <= x0 || y1 <= y0) continue;
            // GL counts rows from the bottom: with height 480, a clip from y 100 to 200 becomes a
            // box at 280, 100 high.
            glScissor(static_cast<int>(x0), static_cast<int>(static_cast<float>(height) - y1), static_cast<int>(x1 - x0),
                      static_cast<int>(y1 - y0));
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
            const auto* first = reinterpret_cast<const void*>(static_cast<intptr_t>(cmd.IdxOffset * sizeof(ImDrawIdx)));
#if !defined(TB_GLES)
            // GL adds VtxOffset to each index, so 16-bit indices reach past 65535: index 5 with
            // offset 70000 reads vertex 70005.
            glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), kIndexType, first,
                                     static_cast<GLint>(cmd.VtxOffset));
#else
            // Dear ImGui leaves VtxOffset at 0 for a backend without the RendererHasVtxOffset
            // flag, so the indices serve as they are.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), kIndexType, first);
#endif
        }
    }
    saved.Restore();
}

}  // namespace eng
