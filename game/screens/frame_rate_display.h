// Writes the mean frame rate of the last half second into the object's text, twice a second.
#pragma once

#include "engine/core/errors.h"
#include "engine/core/object.h"

namespace eng {
class Text;
}

namespace feltline {

class FrameRateDisplay : public eng::Behaviour {
public:
    // Nothing is set in the scene; the hidden-display switch enables it.
    float updateInterval = 0.5f;  // seconds of game time between two readouts
    float accumulated = 0.f;      // sum of the per-frame rates of the current interval
    float frames = 0.f;           // frames counted in the current interval
    float timeLeft = 0.f;         // game time left in the current interval
    eng::Ref<eng::Text> label;

    void Start() override;
    void Update() override;
};

}  // namespace feltline
