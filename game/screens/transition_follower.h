// An interface element that takes part in screen moves: it fades, shrinks or slides out with the fade's
// progress, or slides sideways with the menus' secondary slide.
#pragma once

#include "engine/core/object.h"

namespace feltline {

class TransitionFollower : public eng::Behaviour {
public:
    // Set in the scene.
    bool moveX = false;
    bool moveY = false;
    bool scaleX = false;
    bool scaleY = false;
    bool moveXBySlide = false;  // x follows the secondary slide instead; moveX and moveY then do nothing
    bool fade = false;          // needs a canvas group on the element
};

}  // namespace feltline
