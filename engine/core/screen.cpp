/*
 * Holds the screen size in two process-wide integers and raises widths or heights below 1 to 1.
 */
#include "engine/core/screen.h"

namespace eng {

namespace {
int screenWidth = 1136;
int screenHeight = 640;
}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }
void Screen::SetSize(int width, int height) {
    screenWidth = width > 0 ? width : 1;
    screenHeight = height > 0 ? height : 1;
}

}  // namespace eng
