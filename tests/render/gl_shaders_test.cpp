// The renderer's shaders are written to compile as GLSL ES 3.00 too (phones, WebGL 2).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>

#include "platform/render/gl_program.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/gl_shaders.h"

namespace {

// One program to build; the name identifies it in error messages.
struct Source {
    const char* name;
    const char* vertex;
    const char* fragment;
};

// Opens an OpenGL ES 3.0 context on a hidden 16 by 16 window with SDL's offscreen driver, and
// skips the test where that is not possible.
class EsContext : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL chooses its video driver while it initialises, so the hint has to come first.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
        // These attributes take effect when the window and context are created, so they are set
        // before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window = SDL_CreateWindow("es", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window) context = SDL_GL_CreateContext(window);
        if (!context) GTEST_SKIP() << "no OpenGL ES 3.0 context here: " << SDL_GetError();
    }
    void TearDown() override {
        // TearDown also runs after a skip in SetUp, when either handle may still be null. The
        // context goes before the window it was made for.
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        // Attributes are global to the process; without the reset, later tests would ask for an ES
        // context too.
        SDL_GL_ResetAttributes();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

TEST_F(EsContext, EveryShaderCompilesAndLinksAsGlslEs300) {
    const Source sources[] = {{"surface", eng::shaders::kLitVertex, eng::shaders::kLitFragment},
                              {"shadow", eng::shaders::kDepthVertex, eng::shaders::kDepthFragment},
                              {"sky", eng::shaders::kSkyVertex, eng::shaders::kSkyFragment},
                              {"particle", eng::shaders::kParticleVertex, eng::shaders::kParticleFragment}};
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // A prefix test: rfind from position 0 matches only at the start. On a desktop context the
    // builds below would prove nothing about ES.
    ASSERT_TRUE(version && std::string(version).rfind("OpenGL ES 3", 0) == 0) << (version ? version : "none");
    for (const Source& s : sources) {
        eng::GlProgram program;
        std::string error;
        const std::string prelude = eng::ProgramPrelude(eng::kGlslEsPrelude);
        EXPECT_TRUE(program.Build(s.name, s.vertex, s.fragment, error, prelude.c_str())) << error;
    }
    // Starts at 1 because the loop above has already built the surface shaders without variant
    // defines.
    for (unsigned features = 1; features < eng::kLitVariantCount; ++features) {
        eng::GlProgram program;
        std::string error;
        std::string prelude = eng::ProgramPrelude(eng::kGlslEsPrelude, eng::LitVariantDefines(features));
        EXPECT_TRUE(program.Build("surface", eng::shaders::kLitVertex, eng::shaders::kLitFragment, error, prelude.c_str()))
            << "variant " << features << ": " << error;
    }
}

}  // namespace
