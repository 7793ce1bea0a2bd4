// The yardstick for the renderer: what the machine draws when nothing but the picture is asked of
// it. A bare SDL window with an OpenGL 3.3 context draws about 33,000 lit triangles (a rolling
// field seen from a tank's height) straight into its back buffer: one program, one draw, a depth
// test, no off-screen target, no shadow map, no post pass.
#pragma once

#include <string>

struct SDL_Window;
typedef void* SDL_GLContext;

namespace bench {

class BareLitScene {
public:
    /// Opens the window and uploads the field; false with `error` set.
    bool Open(int width, int height, std::string& error);
    ~BareLitScene();
    /// Clears, draws the field, presents and waits until the frame is drawn.
    void DrawFrame();
    int triangles() const { return triangles_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    unsigned program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
    int viewProjLocation_ = -1;
    int width_ = 0, height_ = 0, indexCount_ = 0, triangles_ = 0, frame_ = 0;
    bool videoStarted_ = false;
};

}  // namespace bench
