// A notice that takes itself away: hides its object a set number of seconds of real time after it was
// shown, so that it keeps counting while the game is paused and survives the timers a new rack cancels.
#pragma once

#include "engine/core/object.h"

namespace feltline {

class TimedNotice : public eng::Behaviour {
public:
    float seconds = 8.f;  // real time the notice stays up

    void OnEnable() override;
    void Update() override;

private:
    double shownAt_ = 0.0;
};

}  // namespace feltline
