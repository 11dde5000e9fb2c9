// Makes an object's canvas group breathe between half and full alpha, also while the game is paused.
#pragma once

#include "engine/core/errors.h"
#include "engine/core/object.h"

namespace eng {
class CanvasGroup;
}

namespace feltline {

class CanvasAlphaPulse : public eng::Behaviour {
public:
    eng::Ref<eng::CanvasGroup> group;  // the object's own, taken at start-up

    void Start() override;
    void Update() override;
};

}  // namespace feltline
