// Swings an arrow back and forth along x to point at something.
#pragma once

#include "engine/core/object.h"

namespace feltline {

class BobbingArrow : public eng::Behaviour {
public:
    bool lowRange = false;  // set in the scene: x swings between 0 and 10 units, else between 40 and 50
};

}  // namespace feltline
