/*
 * Opens an SDL window with a current OpenGL context, takes both down again, and moves the window
 * in and out of full screen. Open goes from the video subsystem to the window, the context and
 * gpu::BeginContext, and the destructor undoes these in reverse. Full screen is reached in one of
 * two ways, and coveringDisplay_ remembers which, so that leaving undoes the right one.
 */
#include "engine/render/window.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/render/gpu.h"

namespace eng {

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("window: SDL video does not start: ", SDL_GetError());
        return nullptr;
    }
    // The constructor is private, which make_unique cannot reach. From here on an early return
    // also runs the destructor, so window_ and context_ must hold only what it should still
    // release.
    std::unique_ptr<Window> w(new Window());
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // No high-density drawable: window coordinates (where the input's mouse positions are) stay pixels.
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= settings.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  settings.width, settings.height, flags);
    if (!w->window_) {
        Log::Error("window: cannot open a ", settings.width, "x", settings.height, " window: ", SDL_GetError());
        // With window_ null the destructor leaves the subsystem alone, so it is given back here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        Log::Error("window: no OpenGL 3.3 core context: ", SDL_GetError());
        SDL_DestroyWindow(w->window_);
        // Nulled so that the destructor does not destroy the window and quit the subsystem a
        // second time.
        w->window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    gpu::BeginContext();
    if (settings.vsync) {
        // SDL returns 0 when the interval was accepted; vsync() then reports what was granted, not
        // what was asked.
        w->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
        if (!w->vsync_) Log::Info("window: no vsync here (", SDL_GetError(), "); frames are paced by the clock");
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    Log::Info("window: ", w->drawableWidth(), "x", w->drawableHeight(), " on ",
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)), ", ",
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return w;
}

Window::~Window() {
    if (context_) {
        // Runs while the context still exists, since GL objects cannot be deleted after it has
        // gone.
        gpu::EndContext();
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::SetSize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

bool Window::fullscreen() const {
    // The desktop flag includes SDL's plain full-screen bit, so testing for a non-zero result
    // catches either mode.
    return coveringDisplay_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SetFullscreen(bool on) {
    if (on == fullscreen()) return;
    // Only leaving gets here: coveringDisplay_ makes fullscreen() true, so a request to enter has
    // already returned.
    if (coveringDisplay_) {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, restoreWidth_, restoreHeight_);
        SDL_SetWindowPosition(window_, restoreX_, restoreY_);
        coveringDisplay_ = false;
        return;
    }
    // Full screen is a request to the window manager; with none (a bare X server) the request goes
    // nowhere while SDL reports the display's size as the window's, and the picture is cut off. A window
    // that no manager decorates covers the display itself: the X server then really resizes it.
    int top = 0, left = 0, bottom = 0, right = 0;
    // A title bar of some height is taken as proof of a window manager; a failed query or a height
    // of 0 counts as none.
    const bool managed = SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 && top > 0;
    SDL_Rect display{};
    if (on && !managed && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) == 0) {
        // Saved before the frame, position and size change, because afterwards SDL would report
        // the display's values.
        SDL_GetWindowPosition(window_, &restoreX_, &restoreY_);
        SDL_GetWindowSize(window_, &restoreWidth_, &restoreHeight_);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
        coveringDisplay_ = true;
        return;
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning("window: cannot ", on ? "enter" : "leave", " full screen: ", SDL_GetError());
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

// Either flag alone is enough to make this false.
bool Window::shown() const { return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0; }

uint32_t Window::id() const { return SDL_GetWindowID(window_); }

}  // namespace eng
