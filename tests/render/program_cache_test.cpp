// Shader programs kept between runs, on an offscreen OpenGL context (Mesa's software renderer in CI).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/render/gl_program.h"
#include "platform/render/program_cache.h"
#include "tests/support/temp_folder.h"

namespace {

// A whole-screen triangle in one colour, so a program that comes back can be seen to draw.
constexpr const char* kVertex = R"(
const vec2 kCorners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
void main() { gl_Position = vec4(kCorners[gl_VertexID], 0.0, 1.0); }
)";
// Both fragment shaders write a solid colour and share the vertex stage, so a single pixel tells
// which program ran.
constexpr const char* kRed = R"(
out vec4 oColor;
void main() { oColor = vec4(1.0, 0.0, 0.0, 1.0); }
)";
constexpr const char* kGreen = R"(
out vec4 oColor;
void main() { oColor = vec4(0.0, 1.0, 0.0, 1.0); }
)";

// Build() is given the bare bodies, while FileFor() and Load() are asked with the prelude in
// front. The cache goes by the full text, so a lookup without the prelude would miss what Build()
// stored.
std::string Source(const char* body) { return std::string(eng::ShaderPrelude()) + body; }

// Gives each test a hidden 8 by 8 window, a core context and an empty cache folder of its own. A
// machine that lacks one of these skips the test instead of failing it.
class GlProgramCache : public ::testing::Test {
protected:
    // The order matters: attributes before the window, the context before the cache and before any
    // gl call. A skip returns from here at once, so the later members keep their null or empty
    // values.
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        window = SDL_CreateWindow("programs", 0, 0, 8, 8, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window) context = SDL_GL_CreateContext(window);
        if (!context) GTEST_SKIP() << "no OpenGL 3.3 context here: " << SDL_GetError();
        cache.emplace((folder.path / "programs").string());
        if (!cache->keeps()) GTEST_SKIP() << "this driver hands out no program binaries";
        glGenVertexArrays(1, &vao);
    }
    // Runs after a skipped SetUp() too, hence the checks. The vertex array and the cache go while
    // the context is still there, and the context goes before its window.
    void TearDown() override {
        if (vao) glDeleteVertexArrays(1, &vao);
        cache.reset();
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_GL_ResetAttributes();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    /// The colour a program draws the middle pixel in.
    std::array<uint8_t, 4> Draws(GLuint program) {
        glViewport(0, 0, 8, 8);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program);
        // A core profile refuses to draw without a bound vertex array, even though the corners
        // come from gl_VertexID and no attribute is read.
        glBindVertexArray(vao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        std::array<uint8_t, 4> pixel{};
        // Read before any buffer swap. A program that draws nothing leaves the clear colour 0, 0,
        // 0, 255, which matches neither the red nor the green expectation.
        glReadPixels(4, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        return pixel;
    }

    test_support::TempFolder folder{"tb-programs"};
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::optional<eng::ProgramCache> cache;
    GLuint vao = 0;
};

TEST_F(GlProgramCache, AProgramLinkedOnceIsLoadedFromItsBinaryAndDrawsTheSame) {
    eng::GlProgram built;
    std::string error;
    ASSERT_TRUE(built.Build("red", kVertex, kRed, error, nullptr, &*cache)) << error;
    ASSERT_TRUE(std::filesystem::exists(cache->FileFor(Source(kVertex), Source(kRed))));

    // A new program object with no shaders attached, so the red pixel below can come only from the
    // stored binary.
    GLuint loaded = glCreateProgram();
    ASSERT_TRUE(cache->Load(loaded, Source(kVertex), Source(kRed)));
    EXPECT_EQ(Draws(loaded), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    glDeleteProgram(loaded);

    GLuint other = glCreateProgram();
    EXPECT_FALSE(cache->Load(other, Source(kVertex), Source(kGreen))) << "nothing was kept for other sources";
    glDeleteProgram(other);
}

TEST_F(GlProgramCache, AFileThatIsNotThisProgramsIsBuiltFromSourceAndKeptAnew) {
    eng::GlProgram red;
    std::string error;
    ASSERT_TRUE(red.Build("red", kVertex, kRed, error, nullptr, &*cache)) << error;
    std::string redBytes;
    {
        // The red program's complete cache file, taken as it lies on disk, serves as a well-formed
        // file with the wrong content.
        std::ifstream in(cache->FileFor(Source(kVertex), Source(kRed)), std::ios::binary);
        redBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string greenFile = cache->FileFor(Source(kVertex), Source(kGreen));
    // another program's binary under this one's name (as if the names' hashes met), a cut-off
    // file, and bytes that are no binary at all
    for (const std::string& bytes : {redBytes, redBytes.substr(0, redBytes.size() / 2), std::string("junk")}) {
        std::filesystem::create_directories(std::filesystem::path(greenFile).parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // Load() reads them. Truncating matters from the second pass on, when the good file of the
        // pass before lies here.
        std::ofstream(greenFile, std::ios::binary | std::ios::trunc) << bytes;
        GLuint program = glCreateProgram();
        // The refusal is checked on its own first, since Build() falls back to the sources and
        // would hide a wrongly accepted file.
        EXPECT_FALSE(cache->Load(program, Source(kVertex), Source(kGreen)));
        glDeleteProgram(program);

        eng::GlProgram green;
        ASSERT_TRUE(green.Build("green", kVertex, kGreen, error, nullptr, &*cache)) << error;
        EXPECT_EQ(Draws(green.id()), (std::array<uint8_t, 4>{0, 255, 0, 255}));
        // Build() must also have replaced the bad file: the same lookup that failed above now
        // succeeds.
        GLuint again = glCreateProgram();
        EXPECT_TRUE(cache->Load(again, Source(kVertex), Source(kGreen))) << "kept anew";
        glDeleteProgram(again);
        // A refused binary must not leave a GL error pending, where a later, unrelated check would
        // pick it up.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

}  // namespace
