// Writes the mean frame rate of the last half second into the object's text, twice a second.
#pragma once

#include "engine/core/object.h"

namespace feltline {

class FrameRateDisplay : public eng::Behaviour {
public:
    // Nothing is set in the scene; the hidden-display switch enables it.
};

}  // namespace feltline
