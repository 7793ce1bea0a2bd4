// A linked shader program and uniform setters (render module internal).
#pragma once

#include <string>
#include <string_view>

#include "platform/math/math.h"
#include "platform/render/gl.h"

namespace eng {

class ProgramCache;

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles both stages (the prelude, ShaderPrelude() by default, is prepended) and links; false with
    /// `error` set. With a cache, a program linked on an earlier run is loaded from it instead, and
    /// one linked here is kept in it.
    bool Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody, std::string& error,
               const char* prelude = nullptr, const ProgramCache* cache = nullptr);
    void Use() const { glUseProgram(id_); }
    GLuint id() const { return id_; }

    /// Location of a uniform, -1 when the program does not use it (setting -1 is harmless).
    /// Look locations up once after Build, not per frame.
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

// Uniform setters by location.
inline void SetUniform(GLint loc, float v) { glUniform1f(loc, v); }
inline void SetUniform(GLint loc, int v) { glUniform1i(loc, v); }
inline void SetUniform(GLint loc, Vec2 v) { glUniform2f(loc, v.x, v.y); }
inline void SetUniform(GLint loc, Vec3 v) { glUniform3f(loc, v.x, v.y, v.z); }
inline void SetUniform(GLint loc, Vec4 v) { glUniform4f(loc, v.x, v.y, v.z, v.w); }
void SetUniform(GLint loc, const Mat4& m);
void SetUniform(GLint loc, const glm::mat3& m);

/// The first line(s) of every shader: GLSL 3.30 core on desktops, GLSL ES 3.00 elsewhere.
const char* ShaderPrelude();
inline constexpr const char* kGlslCorePrelude = "#version 330 core\n";
inline constexpr const char* kGlslEsPrelude = "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";

}  // namespace eng
