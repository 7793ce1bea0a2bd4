// OpenGL entry points for the render module's own files (not a public header).
// Debian's libOpenGL (GLVND) exports every core entry point and dispatches to the current
// context, whether SDL made it through GLX or EGL, so no loader is needed.
#pragma once

#if defined(TB_GLES)
// OpenGL ES 3.0 (WebGL 2 in the browser build): the same entry points the renderer uses.
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#endif
