#pragma once

#include <glm/glm.hpp>

struct SDL_Window;

namespace eng::render {

// The SDL window with its OpenGL 3.3 core context, made current; closed with the object.
class Window {
public:
    Window(int width, int height, bool fullscreen, bool vsync); // throws WindowError
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    glm::ivec2 drawableSize() const; // pixels (more than the window size on a high-DPI screen)
    glm::vec2 pixelsPerPoint() const;
    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    void setVsync(bool on);
    void swap();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
};

} // namespace eng::render
