// The OpenGL renderer behind the render module (internal). Draws one camera's view of the
// registered renderers, lights and particles straight into the window, or into the scene
// framebuffer off-screen and when the frame is to be read back.
//
// Shader programs are built the first time a frame needs them, and only the variants of the
// surface shader that the scene's materials use (see LitFeature).
#pragma once

#include <array>
#include <future>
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
struct Bounds;
class Mesh;
class MeshRenderer;
class ParticleEmitter;
class ProgramCache;
struct FrameStats;
struct Image;

struct FrameInput {
    int width = 0, height = 0;
    const Camera* camera = nullptr;  ///< null: the screen is cleared to black
    std::span<MeshRenderer* const> renderers;
    std::span<Light* const> lights;
    std::span<ParticleEmitter* const> emitters;
    SceneLook look;
    bool toWindow = false;  ///< draw into the window's own framebuffer, not the scene framebuffer
    float time = 0;         ///< seconds, for what drifts (clouds)
};

/// What a surface shader variant has; the variant's number is the sum of its features.
/// Untextured: the material has no texture, so no texture lookup per pixel and no texture
/// coordinates to interpolate (the white a lookup would give changes nothing).
enum LitFeature : unsigned { kLitPointLights = 1, kLitShadows = 2, kLitSpecular = 4, kLitUnlit = 8, kLitUntextured = 16 };
inline constexpr unsigned kLitVariantCount = 32;
/// The #define lines that make a variant of shaders::kLitFragment.
std::string LitVariantDefines(unsigned features);
/// A program's full prelude: `base` (ShaderPrelude() or one of its versions), the program's own
/// defines, then the code every program shares (fog, tone curve).
std::string ProgramPrelude(const char* base, const std::string& defines = {});

/// How much of a billboard `size` wide at `depth` in front of the camera is drawn (0..1), with
/// `focal` the projection's vertical scale (1 / tan(half the field of view)). Smoke and dust that
/// drift up to the lens fade out before they fill the screen: a haze over the whole view hides
/// more than it shows, and each such quad costs the rasteriser the whole screen again.
float ParticleNearFade(float size, float depth, float focal);

struct Frustum {
    std::array<Vec4, 6> planes;
};
/// Whether a caster's bounding sphere, swept along the sunlight as far as a shadow reaches, can
/// touch the view: the moving casters that cannot are left out of the shadow map.
bool ShadowMayReachView(const Frustum& view, Vec3 center, float radius, Vec3 sunDir);
/// The planes of the volume a view-projection matrix maps into the clip box.
Frustum FrustumOf(const Mat4& viewProj);

class GlRenderer {
public:
    /// Sets up what every frame shares (programs are built when a frame first needs them, from
    /// `programs` when they were linked on an earlier run); null with `error` set when the context
    /// cannot.
    static std::unique_ptr<GlRenderer> Create(std::string& error, const ProgramCache* programs = nullptr);
    ~GlRenderer();

    /// Draws a frame and leaves its framebuffer bound with the whole-screen viewport.
    void DrawFrame(const FrameInput& in, FrameStats& stats);
    /// Reads the frame's framebuffer (top row first) into `out`; a window's only before the swap.
    bool ReadPixels(Image& out);
    /// Copies the scene framebuffer to the window's framebuffer (before the swap), when the frame
    /// was not drawn straight into the window.
    void CopyToWindow(int windowWidth, int windowHeight);
    /// Surface shader variants built so far (each is built once).
    int builtLitVariants() const;
    /// The first program that did not build, empty while all did (programs build when first used).
    const std::string& buildError() const { return buildError_; }
    /// Waits until the frame is drawn (off-screen there is no swap to pace the frames).
    void Finish() { glFinish(); }

private:
    GlRenderer() = default;
    bool Init(std::string& error);
    void EnsureTarget(int width, int height);
    void BindTarget() const;
    /// The shadow maps, made the first time a frame has a sun; false when they cannot be.
    bool EnsureShadowMaps();
    /// False when the shadow program or maps do not build (the frame then goes without shadows).
    bool DrawShadowMap(const FrameInput& in, const Mat4& lightViewProj, const Frustum& view, Vec3 sunDir,
                       FrameStats& stats);
    /// Puts the static casters' depth under this frame's moving ones: the whole map after the static
    /// casters were drawn again, otherwise only where the last frame's moving casters drew.
    void CopyStaticShadows(bool whole);
    /// Notes the texels of the shadow map a moving caster's bounding sphere covers.
    void MarkMovingCaster(const Mat4& lightViewProj, Vec3 center, float radius);
    /// The static casters, or the moving ones that can throw a shadow into `view`.
    void DrawCasters(const FrameInput& in, const Mat4& lightViewProj, const Frustum& view, Vec3 sunDir, bool statics,
                     FrameStats& stats);
    void MakeSkyDome();
    void DrawSky(const FrameInput& in, const Mat4& viewProj, Vec3 sunDir, Vec3 sunColor);
    void DrawParticles(const FrameInput& in, const Mat4& viewProj, FrameStats& stats);
    /// Which chunks of a chunked mesh a draw takes: all, or those a shadow may fall on (within the
    /// shadows' reach and near a caster, see MayBeShadowed), or the others.
    enum class ChunkPick { All, Shadowed, Unshadowed };
    /// Draws a mesh already bound (its VAO): whole, or its chunks in view at their level of detail.
    /// Returns the triangles drawn.
    /// Chunked meshes draw only the chunks `pick` takes whose radius is at least `minShare` of their
    /// distance.
    int DrawMesh(const Mesh& mesh, const GpuMesh& gpu, const Mat4& world, const Frustum& frustum, Vec3 camPos,
                 FrameStats& stats, ChunkPick pick = ChunkPick::All, float minShare = 0);
    /// Notes this frame's shadow casters in the shadow map's box: each one's bounding sphere (a
    /// chunked one's chunks), for MayBeShadowed.
    void CollectShadowCasters(const FrameInput& in, const Mat4& lightViewProj);
    /// Whether a world box may lie in a caster's shadow: it meets a caster's sphere swept along the
    /// sunlight down past the box's bottom (as far as a shadow reaches at most). Surfaces no shadow
    /// can touch skip the shadow lookups, the greater part of a lit pixel's cost.
    bool MayBeShadowed(const Bounds& box) const;

    struct LitUniforms {
        GLint model, normalMatrix, viewProj, lightViewProj, uvTransform, color, texture, shadowMap, sunDirection,
            sunColor, shadowStrength, ambientSky, ambientGround, pointCount, pointPosition, pointColor,
            cameraPosition, fogColor, fog, specular, shadowNormalOffset;
    };
    struct LitVariant {
        GlProgram program;
        LitUniforms u{};
        uint64_t frame = ~0ull;  // the frame whose uniforms it holds
        bool built = false, failed = false;
    };
    // What every surface variant is given once per frame.
    struct LitFrame {
        Mat4 viewProj{1}, lightViewProj{1};
        Vec3 sunDirection{0, -1, 0}, sunColor{0}, ambientSky{0}, ambientGround{0}, cameraPosition{0}, fogColor{0};
        Vec4 fog{0};
        float shadowStrength = 0, shadowNormalOffset = 0;
        int pointCount = 0;
        float shadowReach = 0;  // beyond it surfaces get no shadow lookups
        std::array<Vec4, 8> pointPosition{};
        std::array<Vec3, 8> pointColor{};
    };
    struct DrawItem {
        MeshRenderer* renderer;
        float distance;  ///< the sort key: from the camera, or a chunked mesh's radius
        unsigned features;
        bool chunked = false;
    };
    /// The variant ready to draw with (frame uniforms set); null when it does not build.
    LitVariant* UseLit(unsigned features);
    bool EnsureProgram(GlProgram& program, bool& built, const char* name, const char* vertex, const char* fragment);
    void DrawSurfaces(std::vector<DrawItem>& items, const Frustum& frustum, Vec3 camPos, FrameStats& stats);
    struct DepthUniforms {
        GLint model, lightViewProj;
    };
    struct SkyUniforms {
        GLint viewProj, topColor, horizonColor, groundColor, sunDirection, sunColor, clouds, cloud, cloudColor,
            cloudColorStep;
    };
    struct ParticleUniforms {
        GLint viewProj, texture, cameraPosition, fogColor, fog, additive, softDot;
    };
    struct ParticleVertex {
        float x, y, z, u, v, r, g, b, a;
    };

    std::array<LitVariant, kLitVariantCount> lit_;
    LitFrame litFrame_;
    uint64_t frameNumber_ = 0;
    GlProgram depth_, sky_, particle_;
    bool depthBuilt_ = false, skyBuilt_ = false, particleBuilt_ = false;
    std::string buildError_;  // the first shader that failed, kept for the log
    // locations, looked up when each program is first used
    bool depthLocated_ = false, skyLocated_ = false, particleLocated_ = false;
    DepthUniforms depthU_{};
    SkyUniforms skyU_{};
    ParticleUniforms particleU_{};
    std::unique_ptr<GpuCache> cache_;
    const ProgramCache* programs_ = nullptr;

    GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0;
    GLuint shadowFbo_ = 0, shadowMap_ = 0;
    GLuint staticShadowFbo_ = 0, staticShadowMap_ = 0;  // the static casters alone
    bool shadowMapsFailed_ = false;
    struct StaticShadowKey {
        Mat4 lightViewProj{0};
        size_t count;
        uintptr_t sum;  // of the casters' addresses: a change in the set shows
        bool operator==(const StaticShadowKey&) const = default;
    };
    StaticShadowKey staticKey_{Mat4(0), ~size_t{0}, 0};
    struct TexelRect {
        int x0, y0, x1, y1;  // x1, y1 past the last texel
    };
    std::vector<TexelRect> movingRects_;  // where the moving casters drew into the shadow map, merged; reused
    int shadowSize_ = 1024;
    bool canCopyImages_ = false;  // OpenGL 4.3: texels are copied, not blitted
    bool toWindow_ = false;  // this frame is drawn into the window's framebuffer
    GLuint clouds_ = 0;
    std::future<std::vector<uint8_t>> cloudLevel_;  // the clouds' texels, made on another thread
    GLuint skyVao_ = 0, skyVbo_ = 0, skyIbo_ = 0;
    GLsizei skyIndexCount_ = 0;
    GLuint particleVao_ = 0, particleVbo_ = 0, particleIbo_ = 0;
    size_t particleVboBytes_ = 0, particleQuadCapacity_ = 0;
    std::vector<ParticleVertex> particleVerts_;  // reused every frame
    std::vector<size_t> drawnPerEmitter_;         // quads written for each emitter, reused
    std::vector<uint32_t> quadIndices_;
    std::vector<std::pair<float, const Light*>> pointLights_;
    std::vector<DrawItem> opaque_, seeThrough_;  // reused every frame
    std::vector<Vec4> shadowCasters_;            // centre and radius of this frame's casters, reused
    struct ChunkDraw {
        float distance;
        GLsizei count;
        const void* offset;
    };
    std::vector<ChunkDraw> chunkDraws_;      // chunks of one mesh in view, near to far; reused
    std::vector<GLsizei> chunkCounts_;       // chunk draws of one mesh, reused
    std::vector<const void*> chunkOffsets_;
    int framesSinceSweep_ = 0;
};

}  // namespace eng
