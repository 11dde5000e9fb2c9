// A hidden GL window for drawing tests, one per size for the whole test program and never closed:
// closing a GL context makes Mesa drop a few allocations that the sanitizer build's leak checker would
// report as ours. Null when no window opens (SDL_VIDEODRIVER=offscreen gives one without a display).
#pragma once

#include <map>
#include <utility>

#include "engine/render/window.h"

namespace testsupport {

inline eng::Window* HiddenWindow(int width, int height) {
    // Never destroyed either, so the leak checker still finds the windows through it at exit.
    static auto& windows = *new std::map<std::pair<int, int>, eng::Window*>;
    auto [it, added] = windows.try_emplace({width, height}, nullptr);
    if (added) {
        eng::WindowSettings s;
        s.width = width;
        s.height = height;
        s.visible = false;
        s.resizable = false;
        s.vsync = false;
        it->second = eng::Window::Open(s).release();
    }
    return it->second;
}

}  // namespace testsupport
