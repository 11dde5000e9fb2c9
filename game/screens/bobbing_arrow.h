// Swings an arrow back and forth along x to point at something.
#pragma once

#include "engine/core/errors.h"
#include "engine/core/object.h"

namespace eng {
class RectTransform;
}

namespace feltline {

class BobbingArrow : public eng::Behaviour {
public:
    bool lowRange = false;  // set in the scene: x swings between 0 and 10 units, else between 40 and 50
    eng::Ref<eng::RectTransform> rect;

    void Start() override;
    void Update() override;
};

}  // namespace feltline
