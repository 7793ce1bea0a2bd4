// GPU copies of meshes and textures (render module internal).
//
// Keyed by the CPU object; an entry is uploaded again when the object's version changes and
// freed once the object is gone (the cache holds only weak references).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/gl.h"

namespace eng {

class Mesh;
class Texture;

struct GpuMesh {
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
    size_t vertexBytes = 0, indexBytes = 0;  // buffer capacities
    uint64_t version = ~0ull;
};

/// A new texture object holding the image (row 0 at the bottom), filtered when `smooth`, with every
/// mipmap level when `smooth` and `mipmaps`; it stays bound.
GLuint UploadRgbaTexture(int width, int height, const uint8_t* rgba, bool smooth, bool repeat, bool mipmaps = true);
/// The next mipmap level of an RGBA image: each texel the mean of the 2 x 2 above it (edge texels
/// repeat where a side is odd).
void HalveRgba(const uint8_t* src, int width, int height, std::vector<uint8_t>& dst);

class GpuCache {
public:
    GpuCache();
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    /// The mesh ready to draw (uploaded if it changed); null for a mesh without triangles.
    const GpuMesh* Prepare(const std::shared_ptr<Mesh>& mesh);
    /// The texture object; the white texture for null.
    GLuint Prepare(const std::shared_ptr<Texture>& texture);
    GLuint whiteTexture() const { return white_; }

    /// Frees the GPU copies of objects that no longer exist.
    void Sweep();

private:
    struct MeshEntry {
        std::weak_ptr<Mesh> source;
        GpuMesh gpu;
    };
    struct TextureEntry {
        std::weak_ptr<Texture> source;
        GLuint id = 0;
        uint64_t version = ~0ull;
    };
    void Upload(const Mesh& mesh, GpuMesh& gpu);
    static void Free(GpuMesh& gpu);

    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::unordered_map<const Texture*, TextureEntry> textures_;
    std::vector<float> interleaved_;  // reused upload buffer
    GLuint white_ = 0;
};

}  // namespace eng
