# WebGL 2 comes with emscripten's runtime: OpenGL::OpenGL is an empty target there.
if(NOT TARGET OpenGL::OpenGL)
  add_library(OpenGL::OpenGL INTERFACE IMPORTED)
endif()
set(OpenGL_FOUND TRUE)
set(OPENGL_FOUND TRUE)
set(OpenGL_OpenGL_FOUND TRUE)
