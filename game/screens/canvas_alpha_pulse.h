// Makes an object's canvas group breathe between half and full alpha, also while the game is paused.
#pragma once

#include "engine/core/object.h"

namespace feltline {

class CanvasAlphaPulse : public eng::Behaviour {
public:
    // Nothing is set in the scene: it works on the object's own canvas group.
};

}  // namespace feltline
