/*
 * Opens the SDL window with its OpenGL 3.3 core context and closes both again. The constructor
 * either finishes with a current context or undoes its steps and throws, so the other methods can
 * rely on both handles.
 */
#include "window.hpp"

#include <cstdlib>
#include <string>
#include <string_view>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/render/windowed_runner.hpp"

namespace eng::render {

namespace {

// SDL falls back to a driver that draws nowhere when no display server answers; a player who
// started the game wants a window or a clear word, not an invisible run. A driver named in
// SDL_VIDEODRIVER is the caller's own choice and stays allowed.
bool drawsNowhere() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return true;
    const std::string_view name(driver);
    if (name != "offscreen" && name != "dummy" && name != "evdev") return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // With "dummy" running, `SDL_VIDEODRIVER=dummy` is accepted, while an unset variable or
    // another name counts as drawing nowhere.
    return !asked || name != asked;
}

} // namespace

Window::Window(int width, int height, bool fullscreen, bool vsync) : fullscreen_(fullscreen) {
    // Lets controllers go on reporting while the window is not in focus; set before `SDL_Init` so
    // that it holds from the start.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0)
        throw WindowError(std::string("cannot open a window: ") + SDL_GetError());
    // The destructor does not run when a constructor throws, so from here on each failure has to
    // close by hand what is already open.
    if (drawsNowhere()) {
        SDL_Quit();
        throw WindowError("cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY reach no display server); run with --headless to play without one");
    }
    // SDL reads these attributes when it creates the window and the context, so they must come
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0); // multisampling happens in our own target
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Skyshift", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        // Copied before `SDL_Quit`, because SDL returns a pointer to its own storage, which later
        // calls may change.
        const std::string why = SDL_GetError();
        SDL_Quit();
        throw WindowError("cannot open a window: " + why);
    }
    context_ = SDL_GL_CreateContext(window_);
    // The version can only be asked with a current context, which `SDL_GL_CreateContext` provides,
    // so the null check comes first. It is major times ten plus minor: 33 means 3.3.
    if (!context_ || epoxy_gl_version() < 33) {
        const std::string why = context_ ? "the driver offers OpenGL " + std::to_string(epoxy_gl_version()) + ", 33 is needed" : SDL_GetError();
        if (context_) SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_Quit();
        throw WindowError("cannot open an OpenGL 3.3 context: " + why);
    }
    setVsync(vsync);
}

Window::~Window() {
    // Taken down in the reverse order of creation, since the context belongs to the window and
    // both need SDL running.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

// On a high-density screen 2560 pixels across 1280 points give 2; a side of zero length gives 1
// and avoids the division.
glm::vec2 Window::pixelsPerPoint() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const glm::ivec2 d = drawableSize();
    return {w > 0 ? static_cast<float>(d.x) / w : 1.f, h > 0 ? static_cast<float>(d.y) / h : 1.f};
}

void Window::setFullscreen(bool on) {
    // The flag changes only when SDL reports success, so it keeps the state the window really has.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

// The swap interval belongs to the current context, which is why the constructor calls this last.
void Window::setVsync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

void Window::swap() { SDL_GL_SwapWindow(window_); }

} // namespace eng::render
