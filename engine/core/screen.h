// The size of the screen (the window's drawable area) in pixels. The desktop program sets it from the
// window; headless runs and tests set it themselves.
#pragma once

namespace eng {

struct Screen {
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

}  // namespace eng
