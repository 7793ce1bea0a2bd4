// Linked shader programs kept on disk between runs (render module internal).
//
// Linking a program from its GLSL sources runs the driver's compiler; on Mesa the first compile of
// a process also sets the compiler itself up, which alone takes longer than the rest of a window's
// first frame. A program this driver linked before is given back to it as the binary it handed
// out then (glProgramBinary), which skips the compiler altogether. One file per program, named by
// a hash of the driver's identity and the sources and holding both in full, so a changed shader,
// a driver update or a hash that happens to match another's never loads the wrong program; a
// binary the driver refuses is built from source again and kept anew.
#pragma once

#include <string>
#include <string_view>

#include "platform/render/gl.h"

namespace eng {

class ProgramCache {
public:
    /// Keeps programs in `folder` (made when the first one is kept), for the driver of the
    /// current GL context. An empty folder, or a driver without binary formats, keeps nothing.
    explicit ProgramCache(std::string folder);

    bool keeps() const { return !folder_.empty(); }
    /// Links `program` from the binary kept for these sources; false when there is none or the
    /// driver refuses it (the program is then unlinked, as it was).
    bool Load(GLuint program, std::string_view vertexSource, std::string_view fragmentSource) const;
    /// Before linking from source: asks the driver to keep the binary retrievable.
    void PrepareToKeep(GLuint program) const;
    /// Keeps the binary of `program`, just linked from these sources. Failures only mean a slower
    /// next start, so they are silent.
    void Keep(GLuint program, std::string_view vertexSource, std::string_view fragmentSource) const;

    /// The file a program of these sources is kept in.
    std::string FileFor(std::string_view vertexSource, std::string_view fragmentSource) const;

private:
    std::string Identity(std::string_view vertexSource, std::string_view fragmentSource) const;

    std::string folder_;
    std::string driver_;  // vendor, renderer and version of the context
};

}  // namespace eng
