// The desktop window with its OpenGL 3.3 core context (SDL2). Under SDL_VIDEODRIVER=offscreen it needs no
// display and draws the same pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace eng {

struct WindowSettings {
    std::string title = "Feltline";
    int width = 1136;  // pixels
    int height = 640;
    bool fullscreen = false;
    bool resizable = true;
    bool visible = true;
    bool vsync = true;
};

class Window {
public:
    // Opens the window and makes its context current; null, with a log line, when SDL or GL cannot.
    static std::unique_ptr<Window> Open(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The size of the drawing area in pixels (the window's size: one window unit is one pixel).
    int drawableWidth() const;
    int drawableHeight() const;
    void SetSize(int width, int height);
    bool fullscreen() const;
    void SetFullscreen(bool on);
    // Whether swapping waits for the display (the driver may refuse).
    bool vsync() const { return vsync_; }
    void Swap();
    // False while the window is hidden or minimised: then nothing need be drawn.
    bool shown() const;

    SDL_Window* sdlWindow() const { return window_; }
    uint32_t id() const;

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    // Full screen made by hand (no frame, the display's size) where no window manager would do it.
    bool coveringDisplay_ = false;
    int restoreX_ = 0, restoreY_ = 0, restoreWidth_ = 0, restoreHeight_ = 0;
    bool vsync_ = false;
};

}  // namespace eng
