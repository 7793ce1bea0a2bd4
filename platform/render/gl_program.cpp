/*
 * Turns a vertex and a fragment body into one linked GL program, taken from the cache when it can
 * be and compiled otherwise. Build, the destructor and the uniform setters need a current GL
 * context. Compile hands its shader to Build, which deletes it; failures come back as text.
 */
#include "platform/render/gl_program.h"

#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/program_cache.h"

namespace eng {

const char* ShaderPrelude() {
#if defined(TB_GLES)
    return kGlslEsPrelude;
#else
    return kGlslCorePrelude;
#endif
}

namespace {
GLuint Compile(GLenum stage, const std::string& source, std::string& log) {
    const char* text = source.c_str();
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed byte, so a log length of 0 still gives a terminated, empty text.
        std::vector<char> buf(static_cast<size_t>(std::max(len, 1)));
        glGetShaderInfoLog(s, len, nullptr, buf.data());
        log = buf.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                      std::string& error, const char* prelude, const ProgramCache* cache) {
    if (!prelude) prelude = ShaderPrelude();
    // From here null stands for a cache that keeps nothing too, so later tests need only the
    // pointer.
    if (cache && !cache->keeps()) cache = nullptr;
    const std::string vertexSource = prelude + std::string(vertexBody);
    const std::string fragmentSource = prelude + std::string(fragmentBody);
    if (cache) {
        id_ = glCreateProgram();
        if (cache->Load(id_, vertexSource, fragmentSource)) return true;
        // Dropping the unfilled program lets compiling start afresh, and leaves id_ at 0 if a
        // shader fails.
        glDeleteProgram(id_);
        id_ = 0;
    }
    std::string log;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, log);
    if (!vs) {
        error = std::string(name) + " vertex shader: " + log;
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (!fs) {
        glDeleteShader(vs);
        error = std::string(name) + " fragment shader: " + log;
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    if (cache) cache->PrepareToKeep(id_);
    glLinkProgram(id_);
    // Attached shaders are only marked for deletion here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> buf(static_cast<size_t>(std::max(len, 1)));
        glGetProgramInfoLog(id_, len, nullptr, buf.data());
        error = std::string(name) + " program: " + buf.data();
        return false;
    }
    if (cache) cache->Keep(id_, vertexSource, fragmentSource);
    return true;
}

// glm stores matrices by column, as GL expects, hence no transpose. The value goes to the program
// in use, so glUseProgram must come first.
void SetUniform(GLint loc, const Mat4& m) { glUniformMatrix4fv(loc, 1, GL_FALSE, glm::value_ptr(m)); }
void SetUniform(GLint loc, const glm::mat3& m) { glUniformMatrix3fv(loc, 1, GL_FALSE, glm::value_ptr(m)); }

}  // namespace eng
