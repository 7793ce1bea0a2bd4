/*
 * Stores linked GL programs as files and links from them again. The constructor needs the GL
 * context current when a folder is given, and clears folder_ when binaries cannot be kept, which
 * turns the other steps into no-ops through keeps(). The expected order is Load first; if that
 * fails, PrepareToKeep, a link from source, then Keep. A file holds kMagic, the identity's length,
 * the identity, the binary format and the binary, and Load and Keep must agree on that layout.
 */
#include "platform/render/program_cache.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace eng {

namespace {

// Load refuses a file that starts differently, so changing this text retires the files of an older
// layout.
constexpr std::string_view kMagic = "gl program binary 1\n";

// 64-bit FNV-1a, wrapping on overflow. It only picks the file name: two programs with the same
// hash would replace each other's file, and Load tells them apart by the full identity.
uint64_t Fnv1a(std::string_view bytes) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string GlString(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "";
}

// Written in the machine's own byte order, which ReadU32 expects. The Emscripten build leaves out
// the calls in Keep, hence maybe_unused.
[[maybe_unused]] void AppendU32(std::string& out, uint32_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }

// Takes the value off the front of `in`; on too few bytes both arguments stay as they were. The
// copy is needed because the bytes may lie at an unaligned address.
bool ReadU32(std::string_view& in, uint32_t& v) {
    if (in.size() < sizeof v) return false;
    std::memcpy(&v, in.data(), sizeof v);
    in.remove_prefix(sizeof v);
    return true;
}

}  // namespace

ProgramCache::ProgramCache(std::string folder) : folder_(std::move(folder)) {
#ifdef __EMSCRIPTEN__  // WebGL 2 hands out no program binaries
    folder_.clear();
#else
    GLint formats = 0;
    if (!folder_.empty()) glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0) folder_.clear();
#endif
    if (keeps()) driver_ = GlString(GL_VENDOR) + '\n' + GlString(GL_RENDERER) + '\n' + GlString(GL_VERSION);
}

// The zero bytes mark where each part ends, so moving text from the end of one source to the start
// of the other gives a different identity.
std::string ProgramCache::Identity(std::string_view vertexSource, std::string_view fragmentSource) const {
    std::string id = driver_;
    id += '\0';
    id += vertexSource;
    id += '\0';
    id += fragmentSource;
    return id;
}

std::string ProgramCache::FileFor(std::string_view vertexSource, std::string_view fragmentSource) const {
    char name[32];
    // Sixteen hex digits, ".bin" and the terminator take 21 of the 32 bytes.
    std::snprintf(name, sizeof name, "%016llx.bin",
                  static_cast<unsigned long long>(Fnv1a(Identity(vertexSource, fragmentSource))));
    return (std::filesystem::path(folder_) / name).string();
}

bool ProgramCache::Load(GLuint program, std::string_view vertexSource, std::string_view fragmentSource) const {
    if (!keeps()) return false;
    std::ifstream file(FileFor(vertexSource, fragmentSource), std::ios::binary);
    if (!file) return false;
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string_view in = bytes;
    const std::string identity = Identity(vertexSource, fragmentSource);
    uint32_t identitySize = 0, format = 0;
    if (!in.starts_with(kMagic)) return false;
    in.remove_prefix(kMagic.size());
    // The length comes from the file, so it is checked against the bytes left before the identity
    // is compared and skipped; a cut-off file ends here or at the next check.
    if (!ReadU32(in, identitySize) || in.size() < identitySize || in.substr(0, identitySize) != identity) return false;
    in.remove_prefix(identitySize);
    if (!ReadU32(in, format) || in.empty()) return false;
#ifndef __EMSCRIPTEN__
    glProgramBinary(program, format, in.data(), static_cast<GLsizei>(in.size()));
#endif
    // glProgramBinary returns nothing; whether the driver took the binary shows in the link
    // status.
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return true;
    while (glGetError() != GL_NO_ERROR) {
    }  // a refused binary leaves an error behind; the build from source goes on without it
    return false;
}

void ProgramCache::PrepareToKeep(GLuint program) const {
#ifndef __EMSCRIPTEN__
    if (keeps()) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
#else
    (void)program;
#endif
}

void ProgramCache::Keep(GLuint program, std::string_view vertexSource, std::string_view fragmentSource) const {
    if (!keeps()) return;
#ifndef __EMSCRIPTEN__
    GLint size = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &size);
    // A length of zero means the driver has no binary to give for this program.
    if (size <= 0) return;
    std::vector<char> binary(static_cast<size_t>(size));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, size, &written, &format, binary.data());
    if (written <= 0) return;
    const std::string identity = Identity(vertexSource, fragmentSource);
    std::string out(kMagic);
    AppendU32(out, static_cast<uint32_t>(identity.size()));
    out += identity;
    AppendU32(out, static_cast<uint32_t>(format));
    out.append(binary.data(), static_cast<size_t>(written));

    // Written aside and renamed over: another instance of the program may be reading it.
    std::error_code ec;
    // The result is not looked at: if the folder cannot be made, opening the file below fails and
    // Keep gives up there.
    std::filesystem::create_directories(folder_, ec);
    const std::string path = FileFor(vertexSource, fragmentSource);
    // The process id keeps two instances from writing the same side file, and staying in the same
    // folder keeps the rename within one file system.
    const std::string aside = path + "." + std::to_string(::getpid()) + ".tmp";
    {
        // The block closes the stream before the rename, so its buffered bytes are written out
        // first.
        std::ofstream file(aside, std::ios::binary | std::ios::trunc);
        if (!file.write(out.data(), static_cast<std::streamsize>(out.size()))) {
            file.close();
            std::filesystem::remove(aside, ec);
            return;
        }
    }
    std::filesystem::rename(aside, path, ec);
    if (ec) std::filesystem::remove(aside, ec);
#else
    (void)program;
    (void)vertexSource;
    (void)fragmentSource;
#endif
}

}  // namespace eng
