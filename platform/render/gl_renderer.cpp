// [SECTION] Contents
//   set-up            shaders, shadow map, particle buffers
//   frame             camera, sun, shadow pass, sky, surfaces, particles
//   culling           frustum planes and bounding spheres
//   output            scene framebuffer, read-back, copy to the window
#include "platform/render/gl_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <future>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/image.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_module.h"

namespace eng {

namespace {

constexpr int kMaxPointLights = 8;
constexpr int kSweepEveryFrames = 120;
constexpr int kCloudNoiseSize = 256;

/// A tiling field of soft noise for the clouds (red channel), made once.
std::vector<uint8_t> CloudNoise(int n) {
    std::vector<float> field(static_cast<size_t>(n) * n, 0);
    // A fixed seed gives the same clouds on every run. It must not be zero: the shifts and
    // exclusive-ors below would then yield zero for ever.
    uint32_t seed = 0x9e3779b9u;
    auto next = [&seed] {
        seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
        return static_cast<float>(seed & 0xffff) / 65535.0f;
    };
    float amplitude = 0.5f;
    // Four layers with 4, 8, 16 and 32 cells across and weights 0.5, 0.25, 0.125 and 0.0625: the
    // coarse ones give the shapes, the fine ones the ragged detail.
    for (int cells = 4; cells <= 32; cells *= 2, amplitude *= 0.5f) {
        std::vector<float> lattice(static_cast<size_t>(cells) * cells);
        for (float& v : lattice) v = next();
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Pixel to lattice position: with n = 256 and 4 cells, x = 96 gives 1.5, which is
                // cell 1 and half way to the next.
                float fx = static_cast<float>(x) * static_cast<float>(cells) / static_cast<float>(n);
                float fy = static_cast<float>(y) * static_cast<float>(cells) / static_cast<float>(n);
                int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
                float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
                // Smoothstep flattens the blend at both ends of a cell, 0.25 becoming about 0.16,
                // so that no creases show along the lattice lines.
                tx = tx * tx * (3 - 2 * tx), ty = ty * ty * (3 - 2 * ty);
                auto at = [&](int i, int j) {
                    // The remainder wraps the last cell's neighbour back to column or row 0. This
                    // is what makes the field tile: without it opposite edges would not meet, and
                    // the index would run past the lattice.
                    return lattice[static_cast<size_t>((j % cells) * cells + (i % cells))];
                };
                // Blends along x on the lattice rows above and below the pixel; the two results
                // are then blended along y.
                float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
                float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
                field[static_cast<size_t>(y * n + x)] += (a + (b - a) * ty) * amplitude;
            }
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(n) * n * 4, 255);
    // The weights add up to 0.9375, so dividing by 0.94 stretches the sum over nearly the whole
    // byte range: the largest possible value becomes 254. The other three channels stay at 255.
    for (size_t i = 0; i < field.size(); ++i)
        rgba[i * 4] = static_cast<uint8_t>(std::clamp(field[i] * 255.0f / 0.94f, 0.0f, 255.0f));
    return rgba;
}

// A moving caster smaller than this share of its distance from the camera (a road wheel 40 m off)
// throws no shadow of its own that shows beside its vehicle's.
constexpr float kShadowCasterMinShare = 0.012f;
constexpr float kShadowLength = 40;  // metres a shadow may reach from its caster, along the sunlight

// Rejects a sphere only when it lies wholly behind one plane: with radius 2, a centre 1.5 outside
// is kept and one 2.5 outside is dropped. A sphere near a corner of the frustum may pass without
// being in view, which costs a draw but never loses a visible object.
bool SphereVisible(const Frustum& f, Vec3 c, float r) {
    for (const Vec4& p : f.planes)
        if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    return true;
}

}  // namespace

// [SECTION] culling

Frustum FrustumOf(const Mat4& m) {
    // Rows of the clip matrix; glm stores columns, m[col][row].
    auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    // A point is inside when each of its clip coordinates lies between -w and w. Written with
    // matrix rows, -w <= x becomes (r3 + r0) · p >= 0, and so on for the other five sides. The
    // planes therefore point inwards, in the order left, right, bottom, top, near, far.
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    Frustum f{{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2}};
    for (Vec4& p : f.planes) {
        float len = glm::length(Vec3(p));
        // With normals of length one, the plane equation gives a real distance that SphereVisible
        // can compare with a radius. A plane without a direction is left as it is rather than
        // divided by zero.
        if (len > 0) p /= len;
    }
    return f;
}

bool ShadowMayReachView(const Frustum& view, Vec3 center, float radius, Vec3 sunDir) {
    // the sphere swept along the sunlight: outside a plane only when both of its ends are
    const Vec3 end = center + sunDir * kShadowLength;
    for (const Vec4& p : view.planes)
        if (glm::dot(Vec3(p), center) + p.w < -radius && glm::dot(Vec3(p), end) + p.w < -radius) return false;
    return true;
}

namespace {

/// Bounding sphere of a mesh's bounds under a world matrix.
void WorldSphere(const Mesh& mesh, const Mat4& world, Vec3& center, float& radius) {
    const Bounds& b = mesh.bounds();
    center = Vec3(world * Vec4(b.center(), 1));
    // The lengths of the first three columns are the scales along the object's axes. Taking the
    // largest keeps the sphere big enough under uneven scale: scale (1, 3, 1) and extents of
    // length 2 give radius 6.
    float scale = std::max({glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))});
    radius = glm::length(b.extents()) * scale;
}

// Drops alpha and multiplies by k. The result is not clamped, so a light with an intensity above 1
// keeps its strength.
Vec3 Rgb(const Color& c, float k = 1) { return {c.r * k, c.g * k, c.b * k}; }

/// The world box round a local box under a world matrix.
Bounds WorldBox(const Bounds& b, const Mat4& world) {
    const Vec3 c = Vec3(world * Vec4(b.center(), 1)), e = b.extents();
    const Vec3 reach = glm::abs(Vec3(world[0])) * e.x + glm::abs(Vec3(world[1])) * e.y + glm::abs(Vec3(world[2])) * e.z;
    return {c - reach, c + reach};
}

/// Whether a renderer puts anything into the sun's shadow map: an opaque, lit mesh that casts.
bool CastsShadow(const MeshRenderer& r) {
    const auto& mesh = r.sharedMesh();
    const auto& mat = r.sharedMaterial();
    return r.castShadows && mesh && !mesh->triangles().empty() && !(mat && (mat->color.a < 0.5f || mat->unlit));
}

}  // namespace

float ParticleNearFade(float size, float depth, float focal) {
    // shares of the screen's height: full below the first, gone above the second
    constexpr float kFadeFrom = 0.25f, kGoneAt = 0.45f;
    if (depth <= 0) return 0;
    float height = size * focal / (2 * depth);
    return Clamp((kGoneAt - height) / (kGoneAt - kFadeFrom), 0, 1);
}

// [SECTION] set-up

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error, const ProgramCache* programs) {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    r->programs_ = programs;
    if (!r->Init(error)) return nullptr;
    return r;
}

// The order matters: base holds the #version line and must lead, and the defines must precede the
// shared code and the shader bodies for their conditions to see them.
std::string ProgramPrelude(const char* base, const std::string& defines) {
    return std::string(base) + defines + shaders::kCommon;
}

std::string LitVariantDefines(unsigned features) {
    std::string d;
    if (features & kLitPointLights) d += "#define POINT_LIGHTS 1\n";
    if (features & kLitShadows) d += "#define SHADOWS 1\n";
    if (features & kLitSpecular) d += "#define SPECULAR 1\n";
    if (features & kLitUnlit) d += "#define UNLIT 1\n";
    if (features & kLitUntextured) d += "#define UNTEXTURED 1\n";
    return d;
}

// Counts variants that compiled and linked. The number grows as frames ask for new feature sets;
// failed ones are not counted.
int GlRenderer::builtLitVariants() const {
    int n = 0;
    for (const LitVariant& v : lit_) n += v.built ? 1 : 0;
    return n;
}

bool GlRenderer::EnsureProgram(GlProgram& program, bool& built, const char* name, const char* vertex,
                               const char* fragment) {
    if (built) return program.id() != 0;
    built = true;
    std::string error;
    const std::string prelude = ProgramPrelude(ShaderPrelude());
    if (!program.Build(name, vertex, fragment, error, prelude.c_str(), programs_) && buildError_.empty())
        buildError_ = error;
    return program.id() != 0;
}

GlRenderer::LitVariant* GlRenderer::UseLit(unsigned features) {
    LitVariant& v = lit_[features % kLitVariantCount];
    if (!v.built && !v.failed) {
        const std::string prelude = ProgramPrelude(ShaderPrelude(), LitVariantDefines(features));
        std::string error;
        if (!v.program.Build("surface", shaders::kLitVertex, shaders::kLitFragment, error, prelude.c_str(), programs_)) {
            v.failed = true;
            if (buildError_.empty()) buildError_ = error;
            return nullptr;
        }
        v.built = true;
        const GlProgram& l = v.program;
        v.u = {l.Uniform("uModel"),          l.Uniform("uNormalMatrix"),  l.Uniform("uViewProj"),
               l.Uniform("uLightViewProj"),  l.Uniform("uUVTransform"),   l.Uniform("uColor"),
               l.Uniform("uTexture"),        l.Uniform("uShadowMap"),     l.Uniform("uSunDirection"),
               l.Uniform("uSunColor"),       l.Uniform("uShadowStrength"), l.Uniform("uAmbientSky"),
               l.Uniform("uAmbientGround"),  l.Uniform("uPointCount"),    l.Uniform("uPointPosition"),
               l.Uniform("uPointColor"),     l.Uniform("uCameraPosition"), l.Uniform("uFogColor"),
               l.Uniform("uFog"),            l.Uniform("uSpecular"),
               l.Uniform("uShadowNormalOffset")};
    }
    if (v.failed) return nullptr;
    v.program.Use();
    if (v.frame != frameNumber_) {
        v.frame = frameNumber_;
        const LitFrame& f = litFrame_;
        SetUniform(v.u.viewProj, f.viewProj);
        SetUniform(v.u.lightViewProj, f.lightViewProj);
        SetUniform(v.u.sunDirection, f.sunDirection);
        SetUniform(v.u.sunColor, f.sunColor);
        SetUniform(v.u.shadowStrength, f.shadowStrength);
        SetUniform(v.u.shadowNormalOffset, f.shadowNormalOffset);
        SetUniform(v.u.ambientSky, f.ambientSky);
        SetUniform(v.u.ambientGround, f.ambientGround);
        SetUniform(v.u.cameraPosition, f.cameraPosition);
        SetUniform(v.u.fogColor, f.fogColor);
        SetUniform(v.u.fog, f.fog);
        SetUniform(v.u.texture, 0);
        SetUniform(v.u.shadowMap, 1);
        if (features & kLitPointLights) {
            SetUniform(v.u.pointCount, f.pointCount);
            glUniform4fv(v.u.pointPosition, kMaxPointLights, &f.pointPosition[0].x);
            glUniform3fv(v.u.pointColor, kMaxPointLights, &f.pointColor[0].x);
        }
    }
    return &v;
}

void GlRenderer::MakeSkyDome() {
    // Rings of elevation in degrees, close together near the horizon, where the gradient and the
    // clouds' flattening change fastest; below the horizon the ground colour takes over within 10.
    constexpr float kRings[] = {-90, -30, -10, -5, -2, 0, 1, 2.5f, 4.5f, 7, 10, 14, 19, 25, 33, 43, 55, 68, 80, 90};
    constexpr int kRingCount = static_cast<int>(std::size(kRings));
    constexpr int kSegments = 32;
    std::vector<Vec3> directions;
    directions.reserve(static_cast<size_t>(kRingCount) * (kSegments + 1));
    for (float elevation : kRings)
        for (int i = 0; i <= kSegments; ++i) {
            float around = static_cast<float>(i) * (360.0f / kSegments) * kDegToRad, up = elevation * kDegToRad;
            directions.emplace_back(std::cos(up) * std::sin(around), std::sin(up), std::cos(up) * std::cos(around));
        }
    std::vector<uint32_t> indices;
    for (int r = 0; r + 1 < kRingCount; ++r)
        for (int i = 0; i < kSegments; ++i) {
            uint32_t a = static_cast<uint32_t>(r * (kSegments + 1) + i), b = a + 1, c = a + kSegments + 1, d = c + 1;
            indices.insert(indices.end(), {a, b, c, b, d, c});
        }
    skyIndexCount_ = static_cast<GLsizei>(indices.size());
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &skyVbo_);
    glGenBuffers(1, &skyIbo_);
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(directions.size() * sizeof(Vec3)), directions.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

bool GlRenderer::Init(std::string& error) {
    // The sky's cloud noise is made on another thread, uploaded when the sky is first drawn. The
    // sky reads it one level down, a single bilinear tap: that level alone, without mipmaps, needs
    // no level of detail worked out per pixel.
#ifdef __EMSCRIPTEN__  // no threads in the browser build
    const auto noiseStart = std::launch::deferred;
#else
    const auto noiseStart = std::launch::async;
#endif
    cloudLevel_ = std::async(noiseStart, [] {
        std::vector<uint8_t> level;
        HalveRgba(CloudNoise(kCloudNoiseSize).data(), kCloudNoiseSize, kCloudNoiseSize, level);
        return level;
    });

    // Every program is built when a frame first needs it: a window's first frame, the GUI alone,
    // needs none of them (a program that does not build is logged by the render module).
    cache_ = std::make_unique<GpuCache>();
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    canCopyImages_ = major > 4 || (major == 4 && minor >= 3);

    MakeSkyDome();

    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glGenBuffers(1, &particleIbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIbo_);
    const GLsizei stride = sizeof(ParticleVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    return glGetError() == GL_NO_ERROR || (error = "OpenGL reported an error while setting up", false);
}

GlRenderer::~GlRenderer() {
    cache_.reset();
    if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
    if (sceneColor_) glDeleteRenderbuffers(1, &sceneColor_);
    if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowMap_) glDeleteTextures(1, &shadowMap_);
    if (staticShadowFbo_) glDeleteFramebuffers(1, &staticShadowFbo_);
    if (staticShadowMap_) glDeleteTextures(1, &staticShadowMap_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (skyVbo_) glDeleteBuffers(1, &skyVbo_);
    if (skyIbo_) glDeleteBuffers(1, &skyIbo_);
    if (clouds_) glDeleteTextures(1, &clouds_);
    if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
    if (particleVbo_) glDeleteBuffers(1, &particleVbo_);
    if (particleIbo_) glDeleteBuffers(1, &particleIbo_);
}

// [SECTION] output

void GlRenderer::EnsureTarget(int width, int height) {
    // A window can shrink to nothing; one pixel is the smallest target used.
    width = std::max(1, width);
    height = std::max(1, height);
    // Storage is made anew only when the size changes, so calling this every frame costs nothing.
    if (sceneFbo_ && width == targetWidth_ && height == targetHeight_) return;
    // The object names are made once. A resize gives the same names new storage and attaches them
    // again.
    if (!sceneFbo_) {
        glGenFramebuffers(1, &sceneFbo_);
        glGenRenderbuffers(1, &sceneColor_);
        glGenRenderbuffers(1, &sceneDepth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    targetWidth_ = width;
    targetHeight_ = height;
}

// Sets framebuffer and viewport together, because the shadow pass changes both. Framebuffer 0 is
// the window.
void GlRenderer::BindTarget() const {
    glBindFramebuffer(GL_FRAMEBUFFER, toWindow_ ? 0 : sceneFbo_);
    glViewport(0, 0, targetWidth_, targetHeight_);
}

bool GlRenderer::ReadPixels(Image& out) {
    // Nothing has been drawn yet, so there is nothing to read.
    if (!sceneFbo_ && !toWindow_) return false;
    const int w = targetWidth_, h = targetHeight_;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, toWindow_ ? 0 : sceneFbo_);
    // Window frames are read from the back buffer. Read before the buffers are swapped, since a
    // swap leaves its content undefined.
    if (toWindow_) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());  // RGBA: the one format GLES must read
    out.Resize(w, h);
    for (int y = 0; y < h; ++y) {
        // Flips the picture to start at the top: with 720 rows, output row 0 comes from GL row
        // 719. Alpha is dropped on the way.
        const uint8_t* src = &rgba[static_cast<size_t>(h - 1 - y) * w * 4];  // GL's rows start at the bottom
        uint8_t* dst = &out.rgb[static_cast<size_t>(y) * w * 3];
        for (int x = 0; x < w; ++x) {
            dst[x * 3 + 0] = src[x * 4 + 0];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    // Only the read binding was changed above; this restores the full target so that more can be
    // drawn over the frame.
    BindTarget();
    return glGetError() == GL_NO_ERROR;
}

void GlRenderer::CopyToWindow(int windowWidth, int windowHeight) {
    // A frame drawn straight to the window is already there.
    if (!sceneFbo_ || toWindow_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal sizes copy pixel for pixel. Otherwise the picture is stretched with smoothing to fill
    // the window, without keeping its proportions.
    bool same = windowWidth == targetWidth_ && windowHeight == targetHeight_;
    glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    // Later drawing goes to the scene framebuffer again, not to the window.
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
}

// [SECTION] frame

void GlRenderer::DrawFrame(const FrameInput& in, FrameStats& stats) {
    ++frameNumber_;
    toWindow_ = in.toWindow;
    if (toWindow_) {
        targetWidth_ = std::max(1, in.width);
        targetHeight_ = std::max(1, in.height);
    } else {
        EnsureTarget(in.width, in.height);
    }
    if (++framesSinceSweep_ >= kSweepEveryFrames) {
        cache_->Sweep();
        framesSinceSweep_ = 0;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);

    if (!in.camera) {
        BindTarget();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    const Camera& cam = *in.camera;
    const SceneLook& look = in.look;
    stats.cameras = 1;

    // The sun: the first directional light that gives light.
    const Light* sun = nullptr;
    for (const Light* l : in.lights)
        if (l->type == LightType::Directional && l->intensity > 0) {
            sun = l;
            break;
        }
    Vec3 sunDir = sun ? Normalized(sun->transform().forward()) : Vec3(0, -1, 0);
    Vec3 sunColor = sun ? Rgb(sun->color, sun->intensity) : Vec3(0);

    Vec3 camPos = cam.transform().position();
    Mat4 view = cam.viewMatrix();
    Mat4 proj = cam.projectionMatrix();
    Mat4 viewProj = proj * view;
    Frustum frustum = FrustumOf(viewProj);

    // Shadow map round the camera, out to the shadow distance in every direction, so turning the
    // view does not move it. Its centre moves in steps of a quarter of its radius (whole texels, so
    // the shadows do not shimmer); between steps the static casters' depth is reused.
    Mat4 lightViewProj(1);
    bool shadows = sun && sun->shadows && look.shadowDistance > 0;
    if (shadows) {
        float reach = std::min(look.shadowDistance, cam.farClipPlane);
        float radius = reach * 1.25f;
        float step = radius * 0.25f;
        Quat lightRot = LookRotation(sunDir, std::abs(sunDir.y) > 0.99f ? kVecForward : kVecUp);
        Vec3 lr = lightRot * kVecRight, lu = lightRot * kVecUp, lf = lightRot * kVecForward;
        auto snap = [step](float v) { return std::floor(v / step + 0.5f) * step; };
        Vec3 center = lr * snap(glm::dot(camPos, lr)) + lu * snap(glm::dot(camPos, lu)) + lf * snap(glm::dot(camPos, lf));
        float texel = 2 * radius / static_cast<float>(shadowSize_);
        Mat4 lightView = glm::inverse(glm::translate(Mat4(1), center) * glm::mat4_cast(lightRot));
        float depthReach = radius + 150;  // casters towards the sun, out of view, still throw shadows into it
        lightViewProj = glm::orthoLH_NO(-radius, radius, -radius, radius, -depthReach, depthReach) * lightView;
        shadows = DrawShadowMap(in, lightViewProj, frustum, sunDir, stats);
        litFrame_.shadowNormalOffset = 1.5f * texel;
        litFrame_.shadowReach = reach;
        litFrame_.sunDirection = sunDir;
        if (shadows) CollectShadowCasters(in, lightViewProj);
    }

    BindTarget();
    // The sky is drawn after the opaque surfaces, only where they left the far depth: far fewer pixels.
    // Under a sky every pixel is written anyway: only the depth needs clearing.
    if (cam.clearWithSky) {
        glClear(GL_DEPTH_BUFFER_BIT);
    } else {
        glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // What every surface shader gets this frame.
    LitFrame& f = litFrame_;
    f.viewProj = viewProj;
    f.lightViewProj = lightViewProj;
    f.sunDirection = sunDir;
    f.sunColor = sunColor;
    f.shadowStrength = shadows ? 0.8f : 0.0f;
    // the light of the whole sky dome: between its top and its horizon, not the deep blue overhead alone
    Color dome{(look.skyTopColor.r + look.skyHorizonColor.r) * 0.5f, (look.skyTopColor.g + look.skyHorizonColor.g) * 0.5f,
               (look.skyTopColor.b + look.skyHorizonColor.b) * 0.5f, 1};
    // Both strong enough that a wall turned from the sun still shows its colour and detail.
    f.ambientSky = Rgb(dome, 0.72f * look.ambientIntensity);
    f.ambientGround = Rgb(look.groundColor, 0.8f * look.ambientIntensity);
    f.cameraPosition = camPos;
    f.fogColor = Rgb(look.fogColor);
    f.fog = Vec4(look.fog ? static_cast<float>(look.fogMode) + 1 : 0, look.fogDensity, look.fogStartDistance,
                 look.fogEndDistance);

    // Point lights nearest to the camera.
    pointLights_.clear();
    for (const Light* l : in.lights)
        if (l->type == LightType::Point && l->intensity > 0 && l->range > 0)
            pointLights_.emplace_back(Distance(l->transform().position(), camPos) - l->range, l);
    size_t pointCount = std::min<size_t>(pointLights_.size(), kMaxPointLights);
    std::partial_sort(pointLights_.begin(), pointLights_.begin() + static_cast<std::ptrdiff_t>(pointCount),
                      pointLights_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    f.pointCount = static_cast<int>(pointCount);
    for (size_t i = 0; i < pointCount; ++i) {
        const Light* l = pointLights_[i].second;
        f.pointPosition[i] = Vec4(l->transform().position(), l->range);
        f.pointColor[i] = Rgb(l->color, l->intensity);
    }

    // What is in view, and with which shader variant. Point lights light only what lies within
    // their reach, so most surfaces get the variant without them.
    opaque_.clear();
    seeThrough_.clear();
    for (MeshRenderer* r : in.renderers) {
        const auto& mesh = r->sharedMesh();
        const auto& mat = r->sharedMaterial();
        if (!mesh || !mat || mesh->triangles().empty()) continue;
        const Mat4& world = r->transform().localToWorldMatrix();
        Vec3 c;
        float radius;
        WorldSphere(*mesh, world, c, radius);
        if (!SphereVisible(frustum, c, radius)) continue;
        unsigned features = mat->texture ? 0u : kLitUntextured;
        if (mat->unlit) {
            features |= kLitUnlit;
        } else {
            // a chunked mesh (the ground) picks its shadowed chunks when it is drawn
            if (shadows && r->receiveShadows && (!mesh->chunks().empty() || MayBeShadowed({c - radius, c + radius})))
                features |= kLitShadows;
            if (mat->specular > 0) features |= kLitSpecular;
            for (size_t i = 0; i < pointCount; ++i)
                if (Distance(Vec3(f.pointPosition[i]), c) < f.pointPosition[i].w + radius) {
                    features |= kLitPointLights;
                    break;
                }
        }
        float d = Distance(c, camPos);
        if (mat->color.a < 0.999f)
            seeThrough_.push_back({r, d, features});
        else if (!mesh->chunks().empty())
            opaque_.push_back({r, radius, features, true});
        else
            opaque_.push_back({r, std::max(0.0f, d - radius), features});
    }
    // Opaque surfaces near to far (hidden pixels then fail the depth test before they are shaded),
    // see-through ones far to near over them. The chunked meshes (the ground and the props
    // scattered over it, each drawing its chunks near to far) come after the other opaque surfaces,
    // the ground, the widest, last: it fills most of the screen, and what stands on it hides much of it.
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.chunked != b.chunked ? b.chunked : a.distance < b.distance;
    });
    std::sort(seeThrough_.begin(), seeThrough_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // clockwise corners face the viewer (x right, y up, z forward)
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glActiveTexture(GL_TEXTURE0);

    DrawSurfaces(opaque_, frustum, camPos, stats);
    if (cam.clearWithSky) DrawSky(in, viewProj, sunDir, sunColor);
    if (!seeThrough_.empty()) {
        glEnable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        DrawSurfaces(seeThrough_, frustum, camPos, stats);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    DrawParticles(in, viewProj, stats);

    // Leave the frame's framebuffer bound for the GUI, with plain state.
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    BindTarget();
}

void GlRenderer::DrawSurfaces(std::vector<DrawItem>& items, const Frustum& frustum, Vec3 camPos, FrameStats& stats) {
    unsigned current = ~0u;
    LitVariant* v = nullptr;
    GLuint boundTexture = ~0u;
    for (const DrawItem& item : items) {
        if (item.features != current) {
            current = item.features;
            v = UseLit(current);
        }
        if (!v) continue;
        MeshRenderer* r = item.renderer;
        const Mesh& mesh = *r->sharedMesh();
        const Material& mat = *r->sharedMaterial();
        const GpuMesh* gpu = cache_->Prepare(r->sharedMesh());
        if (!gpu) continue;
        const Mat4& world = r->transform().localToWorldMatrix();
        SetUniform(v->u.model, world);
        SetUniform(v->u.normalMatrix, glm::transpose(glm::inverse(glm::mat3(world))));
        SetUniform(v->u.color, Vec4(mat.color.r, mat.color.g, mat.color.b, mat.color.a));
        SetUniform(v->u.uvTransform, Vec4(mat.textureScale, mat.textureOffset));
        if (current & kLitSpecular) SetUniform(v->u.specular, mat.specular);
        GLuint texture = current & kLitUntextured ? boundTexture : cache_->Prepare(mat.texture);
        if (texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, texture);
            boundTexture = texture;
        }
        glBindVertexArray(gpu->vao);
        if (mesh.chunks().empty() || !(current & kLitShadows)) {
            const int drawn = DrawMesh(mesh, *gpu, world, frustum, camPos, stats);
            stats.triangles += drawn;
            if (current & kLitShadows) stats.shadowedTriangles += drawn;
            continue;
        }
        // The ground: its chunks no shadow can reach take the variant without shadow lookups.
        const int shadowed = DrawMesh(mesh, *gpu, world, frustum, camPos, stats, ChunkPick::Shadowed);
        stats.triangles += shadowed;
        stats.shadowedTriangles += shadowed;
        LitVariant* far = UseLit(current & ~kLitShadows);
        if (far) {
            SetUniform(far->u.model, world);
            SetUniform(far->u.normalMatrix, glm::transpose(glm::inverse(glm::mat3(world))));
            SetUniform(far->u.color, Vec4(mat.color.r, mat.color.g, mat.color.b, mat.color.a));
            SetUniform(far->u.uvTransform, Vec4(mat.textureScale, mat.textureOffset));
            if (current & kLitSpecular) SetUniform(far->u.specular, mat.specular);
            stats.triangles += DrawMesh(mesh, *gpu, world, frustum, camPos, stats, ChunkPick::Unshadowed);
        }
        current = ~0u;  // the next item picks its variant again
    }
}

int GlRenderer::DrawMesh(const Mesh& mesh, const GpuMesh& gpu, const Mat4& world, const Frustum& frustum,
                         Vec3 camPos, FrameStats& stats, ChunkPick pick, float minShare) {
    const auto& chunks = mesh.chunks();
    if (chunks.empty()) {
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        return gpu.indexCount / 3;
    }
    const float lod = mesh.lodDistance();
    const float scale =
        std::max({glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))});
    chunkDraws_.clear();
    int triangles = 0;
    for (const MeshChunk& chunk : chunks) {
        Vec3 c = Vec3(world * Vec4(chunk.bounds.center(), 1));
        float radius = glm::length(chunk.bounds.extents()) * scale;
        if (!SphereVisible(frustum, c, radius)) continue;
        const float centre = Distance(c, camPos), d = std::max(0.0f, centre - radius);
        if (radius < minShare * centre) continue;
        if (pick != ChunkPick::All &&
            (pick == ChunkPick::Shadowed) != (d < litFrame_.shadowReach && MayBeShadowed(WorldBox(chunk.bounds, world))))
            continue;
        int level = 0;
        if (lod > 0) level = std::min(chunk.levels - 1, static_cast<int>(d / lod));
        const auto l = static_cast<size_t>(level);
        if (chunk.count[l] == 0) continue;
        chunkDraws_.push_back({d, static_cast<GLsizei>(chunk.count[l]),
                               reinterpret_cast<const void*>(static_cast<uintptr_t>(chunk.first[l]) * sizeof(uint32_t))});
        triangles += static_cast<int>(chunk.count[l] / 3);
    }
    if (chunkDraws_.empty()) return 0;
    // near to far: the hills behind fail the depth test instead of being shaded and then covered
    std::sort(chunkDraws_.begin(), chunkDraws_.end(),
              [](const ChunkDraw& a, const ChunkDraw& b) { return a.distance < b.distance; });
    chunkCounts_.clear();
    chunkOffsets_.clear();
    for (const ChunkDraw& c : chunkDraws_) {
        chunkCounts_.push_back(c.count);
        chunkOffsets_.push_back(c.offset);
    }
    // one draw for every chunk in view
#ifdef __EMSCRIPTEN__  // WebGL 2 has no multi-draw: one draw per chunk
    for (size_t i = 0; i < chunkCounts_.size(); ++i)
        glDrawElements(GL_TRIANGLES, chunkCounts_[i], GL_UNSIGNED_INT, chunkOffsets_[i]);
#else
    glMultiDrawElements(GL_TRIANGLES, chunkCounts_.data(), GL_UNSIGNED_INT, chunkOffsets_.data(),
                        static_cast<GLsizei>(chunkCounts_.size()));
#endif
    ++stats.drawCalls;
    return triangles;
}

bool GlRenderer::EnsureShadowMaps() {
    // Made when a scene with a sun first draws, not at start: a menu of widgets never needs them,
    // and filling two empty depth maps costs a software renderer milliseconds.
    if (shadowFbo_ || shadowMapsFailed_) return !shadowMapsFailed_;
    // Shadow map: a depth texture compared in the shader (hardware 2 × 2 filtering, 3 × 3 taps on top).
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenTextures(1, &staticShadowMap_);
    glBindTexture(GL_TEXTURE_2D, staticShadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    const GLenum none = GL_NONE;
    for (auto [fbo, map] : {std::pair{&staticShadowFbo_, staticShadowMap_}, std::pair{&shadowFbo_, shadowMap_}}) {
        glGenFramebuffers(1, fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, *fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map, 0);
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            shadowMapsFailed_ = true;
            if (buildError_.empty()) buildError_ = "the shadow map framebuffer is incomplete";
        }
    }
    return !shadowMapsFailed_;
}

bool GlRenderer::DrawShadowMap(const FrameInput& in, const Mat4& lightViewProj, const Frustum& view, Vec3 sunDir,
                               FrameStats& stats) {
    if (!EnsureShadowMaps()) return false;
    if (!EnsureProgram(depth_, depthBuilt_, "shadow", shaders::kDepthVertex, shaders::kDepthFragment)) return false;
    if (!depthLocated_) depthLocated_ = true, depthU_ = {depth_.Uniform("uModel"), depth_.Uniform("uLightViewProj")};
    // The static casters, drawn again only when the map moved or the set of them changed.
    StaticShadowKey key{lightViewProj, 0, 0};
    for (MeshRenderer* r : in.renderers)
        if (r->isStatic && r->castShadows) {
            ++key.count;
            const auto& mesh = r->sharedMesh();
            key.sum += reinterpret_cast<uintptr_t>(r) + reinterpret_cast<uintptr_t>(mesh.get()) +
                       static_cast<uintptr_t>(mesh ? mesh->version() : 0);
        }
    glViewport(0, 0, shadowSize_, shadowSize_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);  // open meshes (terrain, bands) cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    depth_.Use();
    SetUniform(depthU_.lightViewProj, lightViewProj);
    const bool staticsDrawn = !(key == staticKey_);
    if (staticsDrawn) {
        glBindFramebuffer(GL_FRAMEBUFFER, staticShadowFbo_);
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawCasters(in, lightViewProj, view, sunDir, true, stats);
        staticKey_ = key;
    }
    CopyStaticShadows(staticsDrawn);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    DrawCasters(in, lightViewProj, view, sunDir, false, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
    return true;
}

void GlRenderer::CopyStaticShadows(bool whole) {
    // Copying the whole map every frame cost the main thread about 1.5 ms on a software rasteriser;
    // the moving casters cover a few patches of it.
    if (whole) movingRects_.assign(1, {0, 0, shadowSize_, shadowSize_});
#if !defined(TB_GLES)
    if (canCopyImages_) {
        // a plain copy of the texels; a blit of depth is a full-screen draw on a software rasteriser
        for (const TexelRect& r : movingRects_)
            glCopyImageSubData(staticShadowMap_, GL_TEXTURE_2D, 0, r.x0, r.y0, 0, shadowMap_, GL_TEXTURE_2D, 0, r.x0,
                               r.y0, 0, r.x1 - r.x0, r.y1 - r.y0, 1);
        movingRects_.clear();
        return;
    }
#endif
    glBindFramebuffer(GL_READ_FRAMEBUFFER, staticShadowFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo_);
    for (const TexelRect& r : movingRects_)
        glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    movingRects_.clear();
}

void GlRenderer::MarkMovingCaster(const Mat4& lightViewProj, Vec3 center, float radius) {
    // orthographic: the sphere's centre and its radius in map units, then in texels with a texel to spare
    const Vec4 c = lightViewProj * Vec4(center, 1);
    const float scaleX = glm::length(Vec3(lightViewProj[0][0], lightViewProj[1][0], lightViewProj[2][0]));
    const float scaleY = glm::length(Vec3(lightViewProj[0][1], lightViewProj[1][1], lightViewProj[2][1]));
    const float half = 0.5f * static_cast<float>(shadowSize_);
    auto texel = [&](float ndc, int spare) {
        return std::clamp(static_cast<int>(std::floor((ndc + 1) * half)) + spare, 0, shadowSize_);
    };
    const float rx = radius * scaleX, ry = radius * scaleY;
    TexelRect r{texel(c.x - rx, -1), texel(c.y - ry, -1), texel(c.x + rx, 2), texel(c.y + ry, 2)};
    if (r.x1 <= r.x0 || r.y1 <= r.y0) return;
    // the parts of one vehicle overlap: grow the patch they share
    for (TexelRect& m : movingRects_)
        if (r.x0 <= m.x1 && m.x0 <= r.x1 && r.y0 <= m.y1 && m.y0 <= r.y1) {
            m = {std::min(m.x0, r.x0), std::min(m.y0, r.y0), std::max(m.x1, r.x1), std::max(m.y1, r.y1)};
            return;
        }
    movingRects_.push_back(r);
}

void GlRenderer::DrawCasters(const FrameInput& in, const Mat4& lightViewProj, const Frustum& view, Vec3 sunDir,
                             bool statics, FrameStats& stats) {
    const Frustum box = FrustumOf(lightViewProj);
    const Vec3 camPos = in.camera->transform().position();
    for (MeshRenderer* r : in.renderers) {
        if (r->isStatic != statics || !CastsShadow(*r)) continue;
        const auto& mesh = r->sharedMesh();
        const Mat4& world = r->transform().localToWorldMatrix();
        Vec3 c;
        float radius;
        WorldSphere(*mesh, world, c, radius);
        if (!SphereVisible(box, c, radius)) continue;
        // The moving casters, drawn every frame: only those whose shadow can fall into view and
        // that are big enough on the screen for a shadow of their own to show.
        if (!statics && (!ShadowMayReachView(view, c, radius, sunDir) || radius < kShadowCasterMinShare * Distance(c, camPos)))
            continue;
        const GpuMesh* gpu = cache_->Prepare(mesh);
        if (!gpu) continue;
        if (!statics) MarkMovingCaster(lightViewProj, c, radius);
        SetUniform(depthU_.model, world);
        glBindVertexArray(gpu->vao);
        stats.shadowTriangles +=
            DrawMesh(*mesh, *gpu, world, box, camPos, stats, ChunkPick::All, statics ? 0.0f : kShadowCasterMinShare);
    }
}

void GlRenderer::CollectShadowCasters(const FrameInput& in, const Mat4& lightViewProj) {
    const Frustum box = FrustumOf(lightViewProj);
    shadowCasters_.clear();
    for (MeshRenderer* r : in.renderers) {
        if (!CastsShadow(*r)) continue;
        const auto& mesh = r->sharedMesh();
        const Mat4& world = r->transform().localToWorldMatrix();
        Vec3 c;
        float radius;
        WorldSphere(*mesh, world, c, radius);
        if (!SphereVisible(box, c, radius)) continue;
        if (mesh->chunks().empty()) {
            shadowCasters_.emplace_back(c, radius);
            continue;
        }
        const float scale =
            std::max({glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))});
        for (const MeshChunk& chunk : mesh->chunks()) {
            const Vec3 cc = Vec3(world * Vec4(chunk.bounds.center(), 1));
            const float cr = glm::length(chunk.bounds.extents()) * scale;
            if (SphereVisible(box, cc, cr)) shadowCasters_.emplace_back(cc, cr);
        }
    }
}

bool GlRenderer::MayBeShadowed(const Bounds& box) const {
    // Each caster's sphere swept along the sunlight until it has passed below the box (at most as
    // far as a shadow reaches), in a box of its own: it may shade the receiver where the two meet.
    const Vec3 sun = litFrame_.sunDirection;
    const float down = -sun.y;
    for (const Vec4& caster : shadowCasters_) {
        const Vec3 from = Vec3(caster);
        const float r = caster.w;
        float length = kShadowLength;
        if (down > 0.05f) length = Clamp((from.y + r - box.min.y) / down, 0, kShadowLength);
        const Vec3 to = from + sun * length;
        const Vec3 lo = glm::min(from, to) - Vec3(r), hi = glm::max(from, to) + Vec3(r);
        if (lo.x <= box.max.x && box.min.x <= hi.x && lo.y <= box.max.y && box.min.y <= hi.y && lo.z <= box.max.z &&
            box.min.z <= hi.z)
            return true;
    }
    return false;
}

void GlRenderer::DrawSky(const FrameInput& in, const Mat4& viewProj, Vec3 sunDir, Vec3 sunColor) {
    if (!EnsureProgram(sky_, skyBuilt_, "sky", shaders::kSkyVertex, shaders::kSkyFragment)) return;
    if (!skyLocated_) {
        skyLocated_ = true;
        skyU_ = {sky_.Uniform("uViewProj"),     sky_.Uniform("uTopColor"),      sky_.Uniform("uHorizonColor"),
                 sky_.Uniform("uGroundColor"),  sky_.Uniform("uSunDirection"),  sky_.Uniform("uSunColor"),
                 sky_.Uniform("uClouds"),       sky_.Uniform("uCloud"),         sky_.Uniform("uCloudColor"),
                 sky_.Uniform("uCloudColorStep")};
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);  // the sky lies on the far plane: only where nothing was drawn
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    sky_.Use();
    SetUniform(skyU_.viewProj, viewProj);
    const Vec3 horizon = Rgb(in.look.skyHorizonColor);
    SetUniform(skyU_.topColor, Rgb(in.look.skyTopColor));
    SetUniform(skyU_.horizonColor, horizon);
    SetUniform(skyU_.groundColor, Rgb(in.look.groundColor));
    SetUniform(skyU_.sunDirection, sunDir);
    SetUniform(skyU_.sunColor, sunColor);
    SetUniform(skyU_.clouds, 0);
    float drift = std::fmod(in.time * 0.004f, 1.0f);
    SetUniform(skyU_.cloud, Vec4(Clamp(in.look.cloudCover, 0, 1), 0.12f, drift, drift * 0.4f));
    // a cloud is the horizon's colour where thin and white where dense, warmed by the sun
    const Vec3 sunTint = Vec3(0.75f) + 0.35f * sunColor;
    const Vec3 thin = glm::mix(horizon * 0.85f, Vec3(1), 0.55f), dense = glm::mix(horizon * 0.85f, Vec3(1), 1.0f);
    SetUniform(skyU_.cloudColor, thin * sunTint);
    SetUniform(skyU_.cloudColorStep, (dense - thin) * sunTint);
    if (!clouds_ && cloudLevel_.valid())
        clouds_ = UploadRgbaTexture(kCloudNoiseSize / 2, kCloudNoiseSize / 2, cloudLevel_.get().data(), true, true, false);
    glBindTexture(GL_TEXTURE_2D, clouds_);
    glBindVertexArray(skyVao_);
    glDrawElements(GL_TRIANGLES, skyIndexCount_, GL_UNSIGNED_INT, nullptr);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void GlRenderer::DrawParticles(const FrameInput& in, const Mat4& viewProj, FrameStats& stats) {
    const Transform& camT = in.camera->transform();
    Vec3 right = camT.right(), up = camT.up(), forward = camT.forward(), eye = camT.position();
    const float focal = in.camera->projectionMatrix()[1][1];
    particleVerts_.clear();
    size_t total = 0;
    for (const ParticleEmitter* e : in.emitters) total += e->particles().size();
    if (total == 0) return;
    if (particleVerts_.capacity() < total * 4) particleVerts_.reserve(std::max(total * 4, particleVerts_.capacity() * 2));
    drawnPerEmitter_.clear();
    for (const ParticleEmitter* e : in.emitters) {
        size_t drawn = 0;
        for (const Particle& p : e->particles()) {
            if (p.size <= 0) continue;
            Vec3 c = e->WorldPosition(p);
            Color col = e->ColorOf(p);
            col.a *= ParticleNearFade(p.size, glm::dot(c - eye, forward), focal);
            if (col.a < 1.0f / 255) continue;
            ++drawn;
            Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            Vec3 corners[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
            const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int k = 0; k < 4; ++k)
                particleVerts_.push_back({corners[k].x, corners[k].y, corners[k].z, uvs[k][0], uvs[k][1], col.r, col.g,
                                          col.b, col.a});
        }
        drawnPerEmitter_.push_back(drawn);
    }
    size_t quads = particleVerts_.size() / 4;
    if (quads == 0) return;
    stats.particles = static_cast<int>(quads);

    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    size_t bytes = particleVerts_.size() * sizeof(ParticleVertex);
    if (bytes > particleVboBytes_) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), particleVerts_.data(), GL_STREAM_DRAW);
        particleVboBytes_ = bytes;
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), particleVerts_.data());
    }
    if (quads > particleQuadCapacity_) {
        size_t cap = std::max<size_t>(quads, particleQuadCapacity_ * 2);
        quadIndices_.resize(cap * 6);
        for (size_t q = 0; q < cap; ++q) {
            uint32_t b = static_cast<uint32_t>(q * 4);
            uint32_t* i = &quadIndices_[q * 6];
            i[0] = b, i[1] = b + 2, i[2] = b + 1, i[3] = b, i[4] = b + 3, i[5] = b + 2;
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadIndices_.size() * sizeof(uint32_t)),
                     quadIndices_.data(), GL_STATIC_DRAW);
        particleQuadCapacity_ = cap;
    }

    if (!EnsureProgram(particle_, particleBuilt_, "particle", shaders::kParticleVertex, shaders::kParticleFragment))
        return;
    if (!particleLocated_) particleLocated_ = true, particleU_ = {particle_.Uniform("uViewProj"), particle_.Uniform("uTexture"), particle_.Uniform("uCameraPosition"),
                      particle_.Uniform("uFogColor"), particle_.Uniform("uFog"),     particle_.Uniform("uAdditive"),
                      particle_.Uniform("uSoftDot")};
    particle_.Use();
    SetUniform(particleU_.viewProj, viewProj);
    SetUniform(particleU_.texture, 0);
    SetUniform(particleU_.cameraPosition, camT.position());
    SetUniform(particleU_.fogColor, Rgb(in.look.fogColor));
    SetUniform(particleU_.fog, Vec4(in.look.fog ? static_cast<float>(in.look.fogMode) + 1 : 0, in.look.fogDensity,
                                    in.look.fogStartDistance, in.look.fogEndDistance));
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);

    // One draw per emitter, in the order the quads were written.
    size_t first = 0;
    for (size_t i = 0; i < in.emitters.size(); ++i) {
        const ParticleEmitter* e = in.emitters[i];
        const size_t n = drawnPerEmitter_[i];
        if (n == 0) continue;
        bool additive = e->blend == ParticleBlend::Additive;
        glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        SetUniform(particleU_.additive, additive ? 1.0f : 0.0f);
        const auto& tex = e->textureAsset();
        const GLuint texture = tex ? cache_->Prepare(tex) : 0;
        SetUniform(particleU_.softDot, texture ? 0.0f : 1.0f);
        if (texture) glBindTexture(GL_TEXTURE_2D, texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(first * 6 * sizeof(uint32_t)));
        ++stats.drawCalls;
        first += n;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace eng
