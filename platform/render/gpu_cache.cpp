/*
 * Turns CPU meshes and textures into GL objects on demand and keeps them until their owners are
 * gone. A lookup by object address finds the entry, a weak reference tells whether it still
 * belongs to the same object, and a version number decides whether the data goes up again. Meshes
 * refill the buffers they already have when the data fits, while a changed texture gets a new GL
 * object. Expired entries hold their GPU memory until a sweep or the destructor. Creation, use and
 * destruction all need the GL context to be current.
 */
#include "platform/render/gpu_cache.h"

#include <algorithm>
#include <cmath>

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace eng {

namespace {
constexpr int kFloatsPerVertex = 12;  // position, normal, uv, colour
}  // namespace

// The source and dst must be separate buffers, since dst is resized and written while the source
// is still being read.
void HalveRgba(const uint8_t* src, int w, int h, std::vector<uint8_t>& dst) {
    const int dw = std::max(1, w / 2), dh = std::max(1, h / 2);
    dst.resize(static_cast<size_t>(dw) * dh * 4);
    for (int y = 0; y < dh; ++y) {
        // The clamp matters when a side is already 1: a 4 x 1 image gives 2 x 1, and both sampled
        // rows are row 0.
        const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
        for (int x = 0; x < dw; ++x) {
            const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            const uint8_t* a = &src[(static_cast<size_t>(y0) * w + x0) * 4];
            const uint8_t* b = &src[(static_cast<size_t>(y0) * w + x1) * 4];
            const uint8_t* c = &src[(static_cast<size_t>(y1) * w + x0) * 4];
            const uint8_t* d = &src[(static_cast<size_t>(y1) * w + x1) * 4];
            uint8_t* out = &dst[(static_cast<size_t>(y) * dw + x) * 4];
            // Adding 2 rounds to nearest instead of down: 1, 1, 2, 2 sum to 6, and (6 + 2) / 4
            // gives 2. The four uint8_t values are summed as int, so they cannot overflow.
            for (int k = 0; k < 4; ++k) out[k] = static_cast<uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
        }
    }
}

GLuint UploadRgbaTexture(int w, int h, const uint8_t* rgba, bool smooth, bool repeat, bool mipmaps) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The minifying filter has to be set, because GL's default expects mipmaps and a texture with
    // level 0 alone would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    smooth ? (mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR) : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    if (!smooth || !mipmaps) return id;
    // The levels are made here rather than by glGenerateMipmap: a software driver draws them with a
    // shader that it first has to compile, about a sixth of a second at start-up.
    std::vector<uint8_t> level, next;
    // Goes down to 1 x 1, as a mipmapped filter needs the full chain: 4 x 2 gives levels 2 x 1 and
    // 1 x 1. HalveRgba takes the size of the level above, so w and h are halved only after it. The
    // swap makes the new level the next source and reuses the other buffer.
    for (int n = 1; w > 1 || h > 1; ++n) {
        HalveRgba(n == 1 ? rgba : level.data(), w, h, next);
        w = std::max(1, w / 2), h = std::max(1, h / 2);
        glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
        level.swap(next);
    }
    return id;
}

GpuCache::GpuCache() {
    const uint8_t white[4] = {255, 255, 255, 255};
    // One texel that reads as 1 in every channel, so an object without a texture can be drawn with
    // the same sampling code.
    white_ = UploadRgbaTexture(1, 1, white, false, true);
}

GpuCache::~GpuCache() {
    for (auto& [key, e] : meshes_) Free(e.gpu);
    for (auto& [key, e] : textures_) glDeleteTextures(1, &e.id);
    glDeleteTextures(1, &white_);
}

// Resetting the whole struct also clears the capacities; a stale capacity would make Upload write
// into a buffer that has no storage yet.
void GpuCache::Free(GpuMesh& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vertexBuffer) glDeleteBuffers(1, &gpu.vertexBuffer);
    if (gpu.indexBuffer) glDeleteBuffers(1, &gpu.indexBuffer);
    gpu = {};
}

// The pointer leads into the map's own entry. Adding other meshes does not move it, but it dies
// when Sweep erases the entry, and a later Prepare of the same mesh may change what it points to.
const GpuMesh* GpuCache::Prepare(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->triangles().empty()) return nullptr;
    MeshEntry& e = meshes_[mesh.get()];
    // A fresh entry has an empty weak reference, which counts as expired, so first use takes this
    // path too.
    if (e.source.expired() || e.source.lock() != mesh) {
        // a new mesh, or a new one at the address of a mesh that is gone
        e.source = mesh;
        // A version that no mesh is expected to reach forces the upload below. The GL objects and
        // capacities stay, so a new mesh at an old address reuses the buffers.
        e.gpu.version = ~0ull;
    }
    if (e.gpu.version != mesh->version()) Upload(*mesh, e.gpu);
    return &e.gpu;
}

void GpuCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
        // The vertex array records the attribute layout and the index buffer binding, so this
        // set-up is done once per entry.
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    } else {
        glBindVertexArray(gpu.vao);
        // The vertex buffer binding is not part of the vertex array's state and must be bound
        // again; the index buffer comes back with the vertex array.
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    }

    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& uv = mesh.uvs();
    // An attribute whose count differs from the vertex count is replaced as a whole by a default:
    // normal up, coordinates zero, colour white. This also keeps the loop from reading past a
    // shorter array.
    bool hasNormals = n.size() == v.size();
    bool hasUVs = uv.size() == v.size();
    const auto& col = mesh.colors();
    bool hasColors = col.size() == v.size();
    interleaved_.resize(v.size() * kFloatsPerVertex);
    float* out = interleaved_.data();
    for (size_t i = 0; i < v.size(); ++i, out += kFloatsPerVertex) {
        Vec3 normal = hasNormals ? n[i] : Vec3(0, 1, 0);
        Vec2 t = hasUVs ? uv[i] : Vec2(0);
        out[0] = v[i].x, out[1] = v[i].y, out[2] = v[i].z;
        out[3] = normal.x, out[4] = normal.y, out[5] = normal.z;
        out[6] = t.x, out[7] = t.y;
        Color c = hasColors ? col[i] : Color{1, 1, 1, 1};
        out[8] = c.r, out[9] = c.g, out[10] = c.b, out[11] = c.a;
    }
    size_t vbytes = interleaved_.size() * sizeof(float);
    // Storage grows but never shrinks here. With 4800 bytes held (100 vertices), an upload of 80
    // vertices overwrites the first 3840 and leaves the rest stale; the new indices do not reach
    // it.
    if (vbytes > gpu.vertexBytes) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), interleaved_.data(), GL_DYNAMIC_DRAW);
        gpu.vertexBytes = vbytes;
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), interleaved_.data());
    }
    const auto& tris = mesh.triangles();
    size_t ibytes = tris.size() * sizeof(int32_t);
    if (ibytes > gpu.indexBytes) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), tris.data(), GL_DYNAMIC_DRAW);
        gpu.indexBytes = ibytes;
    } else {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), tris.data());
    }
    // Draws must use this count, not the buffer size, because old indices may remain behind the
    // new ones.
    gpu.indexCount = static_cast<GLsizei>(tris.size());
    gpu.version = mesh.version();
    // Unbinding keeps a later index buffer bind elsewhere from altering this mesh's vertex array.
    glBindVertexArray(0);
}

// Binds the texture only as a side effect of an upload, so callers must bind the returned id
// themselves. They should ask again for each use, as a changed version deletes the old id.
GLuint GpuCache::Prepare(const std::shared_ptr<Texture>& texture) {
    if (!texture) return white_;
    TextureEntry& e = textures_[texture.get()];
    if (e.source.expired() || e.source.lock() != texture) {
        e.source = texture;
        e.version = ~0ull;
    }
    if (e.version != texture->version()) {
        if (e.id) glDeleteTextures(1, &e.id);
        // The filter and wrap settings are read only here, so a change to them shows once the
        // version differs as well.
        e.id = UploadRgbaTexture(texture->width(), texture->height(), texture->rgba().data(), texture->smooth,
                           texture->wrap == TextureWrap::Repeat);
        e.version = texture->version();
    }
    return e.id;
}

void GpuCache::Sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            Free(it->second.gpu);
            // Erasing returns the next valid iterator, which is why the loop header does not
            // advance it.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
