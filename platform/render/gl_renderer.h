// The OpenGL renderer behind the render module (internal). Draws one camera's view of the
// registered renderers, lights and particles into the scene framebuffer.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/gl.h"
#include "platform/render/gl_program.h"
#include "platform/render/gpu_cache.h"
#include "platform/render/render_settings.h"

namespace eng {

class Camera;
class Light;
class MeshRenderer;
class ParticleEmitter;
struct FrameStats;
struct Image;

struct FrameInput {
    int width = 0, height = 0;
    const Camera* camera = nullptr;  ///< null: the screen is cleared to black
    std::span<MeshRenderer* const> renderers;
    std::span<Light* const> lights;
    std::span<ParticleEmitter* const> emitters;
    SceneLook look;
};

class GlRenderer {
public:
    /// Compiles the shaders; null with `error` set when the context cannot run them.
    static std::unique_ptr<GlRenderer> Create(std::string& error);
    ~GlRenderer();

    /// Draws a frame into the scene framebuffer and leaves it bound with the whole-screen viewport.
    void DrawFrame(const FrameInput& in, FrameStats& stats);
    /// Reads the scene framebuffer (top row first) into `out`.
    bool ReadPixels(Image& out);
    /// Copies the scene framebuffer to the window's framebuffer (before the swap).
    void CopyToWindow(int windowWidth, int windowHeight);
    /// Waits until the frame is drawn (off-screen there is no swap to pace the frames).
    void Finish() { glFinish(); }

private:
    GlRenderer() = default;
    bool Init(std::string& error);
    void EnsureTarget(int width, int height);
    void DrawShadowMap(const FrameInput& in, const Mat4& lightViewProj, FrameStats& stats);
    void DrawSky(const FrameInput& in, const Mat4& viewProj, Vec3 sunDir, Vec3 sunColor);
    void DrawParticles(const FrameInput& in, const Mat4& viewProj, FrameStats& stats);

    struct LitUniforms {
        GLint model, normalMatrix, viewProj, lightViewProj, uvTransform, color, texture, shadowMap, sunDirection,
            sunColor, shadowStrength, shadowTexel, ambientSky, ambientGround, pointCount, pointPosition, pointColor,
            cameraPosition, fogColor, fog, unlit, specular, receiveShadows;
    };
    struct DepthUniforms {
        GLint model, lightViewProj;
    };
    struct SkyUniforms {
        GLint inverseViewProj, cameraPosition, topColor, horizonColor, groundColor, sunDirection, sunColor;
    };
    struct ParticleUniforms {
        GLint viewProj, texture, cameraPosition, fogColor, fog, additive;
    };
    struct ParticleVertex {
        float x, y, z, u, v, r, g, b, a;
    };

    GlProgram lit_, depth_, sky_, particle_;
    LitUniforms litU_{};
    DepthUniforms depthU_{};
    SkyUniforms skyU_{};
    ParticleUniforms particleU_{};
    std::unique_ptr<GpuCache> cache_;

    GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0;
    GLuint shadowFbo_ = 0, shadowMap_ = 0;
#if defined(TB_GLES)
    int shadowSize_ = 1024;  // phones and WebGL: the 2048 map's depth pass alone cost two thirds of a frame
#else
    int shadowSize_ = 2048;
#endif
    GLuint emptyVao_ = 0;
    GLuint particleVao_ = 0, particleVbo_ = 0, particleIbo_ = 0;
    size_t particleVboBytes_ = 0, particleQuadCapacity_ = 0;
    std::vector<ParticleVertex> particleVerts_;  // reused every frame
    std::vector<uint32_t> quadIndices_;
    std::vector<std::pair<float, const Light*>> pointLights_;
    int framesSinceSweep_ = 0;
};

}  // namespace eng
