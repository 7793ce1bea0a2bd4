/*
 * Opens a hidden OpenGL 3.3 window, builds a rolling height field on the CPU, uploads it once and
 * redraws it from a circling eye. Open must succeed before DrawFrame, which changes only the frame
 * counter and one matrix and relies on the vertex array, program and GL state Open leaves bound.
 * The destructor copes with an Open that stopped partway. Height shapes both the ground and the
 * eye's path.
 */
#include "bench/render/bare_lit_scene.h"

// Must precede glext.h, which declares functions such as glCreateShader only when this is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>

#include <cmath>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace bench {

namespace {

constexpr int kCells = 128;          // 128 x 128 quads: 32,768 triangles
constexpr float kFieldSize = 400;    // metres
constexpr float kEyeHeight = 4.5f;   // about a chase camera's height over a tank

// Per-pixel sun and hemisphere light on a vertex colour: a plain lit surface.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vColor;
void main() {
    vNormal = aNormal;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Interpolation shortens normals, hence the normalize. On flat ground n.y is 1, so ambient is the
// full sky colour and the sun adds about 0.85 of its own.
const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vColor;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 toSun = normalize(vec3(0.4, 0.8, 0.3));
    vec3 ambient = mix(vec3(0.25, 0.22, 0.18), vec3(0.45, 0.55, 0.7), n.y * 0.5 + 0.5);
    vec3 light = ambient + vec3(1.0, 0.95, 0.85) * max(dot(n, toSun), 0.0);
    fragColor = vec4(vColor * light, 1.0);
}
)";

// Ground height in metres, within 3.7 of zero (2.5 + 1.2).
float Height(float x, float z) {
    return 2.5f * std::sin(x * 0.05f) * std::cos(z * 0.04f) + 1.2f * std::sin(x * 0.13f + z * 0.09f);
}

// Returns the shader even when it fails to compile; failure shows only in error, which stays
// untouched on success.
unsigned Compile(GLenum stage, const char* source, std::string& error) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("bare lit scene: shader does not compile: ") + log;
    }
    return s;
}

}  // namespace

// Pass error in empty: the check after linking takes any text in it for a compile failure.
bool BareLitScene::Open(int width, int height, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("bare lit scene: cannot start SDL's video (") + SDL_GetError() + ")";
        return false;
    }
    // Set at once, so the destructor shuts video down even if a later step fails.
    videoStarted_ = true;
    // SDL applies these attributes when it creates the window and context, so they come first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow("bare lit scene", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
    if (!context_) {
        error = std::string("bare lit scene: no window with an OpenGL 3.3 context (") + SDL_GetError() + ")";
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // No waiting for the display's refresh, which would otherwise cap the frame rate.
    SDL_GL_SetSwapInterval(0);
    width_ = width;
    height_ = height;

    // The field: a grid of (kCells + 1)^2 corners with normals from the slopes and a grass colour.
    const int n = kCells + 1;
    std::vector<float> vertices;
    vertices.reserve(static_cast<size_t>(n) * n * 9);
    const float step = kFieldSize / kCells, half = kFieldSize / 2;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            float x = -half + static_cast<float>(i) * step, z = -half + static_cast<float>(j) * step;
            float y = Height(x, z);
            // Height differences across one metre give minus the slope in x and z; with y = 1 that
            // is the surface normal before scaling.
            glm::vec3 normal = glm::normalize(glm::vec3(Height(x - 0.5f, z) - Height(x + 0.5f, z), 1.0f,
                                                        Height(x, z - 0.5f) - Height(x, z + 0.5f)));
            // Ranges from 0.70 to 1.00, so the green varies between 0.315 and 0.45.
            float shade = 0.85f + 0.15f * std::sin(x * 0.7f) * std::cos(z * 0.6f);
            const float v[9] = {x, y, z, normal.x, normal.y, normal.z, 0.33f * shade, 0.45f * shade, 0.2f * shade};
            vertices.insert(vertices.end(), v, v + 9);
        }
    std::vector<unsigned> indices;
    indices.reserve(static_cast<size_t>(kCells) * kCells * 6);
    for (int j = 0; j < kCells; ++j)
        for (int i = 0; i < kCells; ++i) {
            unsigned a = static_cast<unsigned>(j * n + i), b = a + 1, c = a + static_cast<unsigned>(n), d = c + 1;
            // Both triangles run counter-clockwise seen from above, GL's default front face;
            // another order would let face culling remove the ground.
            const unsigned quad[6] = {a, c, b, b, c, d};
            indices.insert(indices.end(), quad, quad + 6);
        }
    indexCount_ = static_cast<int>(indices.size());
    triangles_ = indexCount_ / 3;

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &ibo_);
    // The bound vertex array records this binding, so DrawFrame needs no index buffer of its own.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                 GL_STATIC_DRAW);
    for (GLuint a = 0; a < 3; ++a) {
        glEnableVertexAttribArray(a);
        // Nine floats make a 36-byte stride; position, normal and colour start at bytes 0, 12 and
        // 24.
        glVertexAttribPointer(a, 3, GL_FLOAT, GL_FALSE, 9 * sizeof(float),
                              reinterpret_cast<void*>(static_cast<uintptr_t>(a) * 3 * sizeof(float)));
    }

    GLuint vs = Compile(GL_VERTEX_SHADER, kVertex, error), fs = Compile(GL_FRAGMENT_SHADER, kFragment, error);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked here and go when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    // Tested before the link status, so the compiler's log is not replaced by the vaguer link
    // message.
    if (!error.empty()) return false;
    if (!linked) {
        error = "bare lit scene: the program does not link";
        return false;
    }
    viewProjLocation_ = glGetUniformLocation(program_, "uViewProj");
    glUseProgram(program_);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glClearColor(0.6f, 0.72f, 0.85f, 1);
    glViewport(0, 0, width, height);
    // The comma expression sets the message and yields false.
    return glGetError() == GL_NO_ERROR || (error = "bare lit scene: OpenGL reported an error", false);
}

// GL objects go while their context exists, then context, window and video.
BareLitScene::~BareLitScene() {
    if (context_) {
        glDeleteProgram(program_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
        glDeleteVertexArrays(1, &vao_);
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void BareLitScene::DrawFrame() {
    // the eye circles slowly over the field, looking a little down, as a chase camera does
    float a = static_cast<float>(frame_++) * 0.01f;
    // A circle of radius 40 at 0.01 radians a frame, about 628 frames a lap. Frame 0 stands at x =
    // 40 and looks along +z, the circle's tangent.
    glm::vec3 eye(40 * std::cos(a), 0, 40 * std::sin(a));
    eye.y = Height(eye.x, eye.z) + kEyeHeight;
    glm::vec3 ahead = eye + glm::vec3(-std::sin(a), -0.12f, std::cos(a));
    glm::mat4 viewProj = glm::perspective(glm::radians(60.0f), static_cast<float>(width_) / static_cast<float>(height_),
                                          0.3f, 1000.0f) *
                         glm::lookAt(eye, ahead, glm::vec3(0, 1, 0));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUniformMatrix4fv(viewProjLocation_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    SDL_GL_SwapWindow(window_);
    // Blocks until the drawing is done, so a caller's timing covers the rendering and not just its
    // submission.
    glFinish();
}

}  // namespace bench
