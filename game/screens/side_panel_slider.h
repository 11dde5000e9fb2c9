// The side panel of aim controls: it slides in while aiming is active and out otherwise, on real time so
// that it also moves while the game is paused. Every panel follows the one shared target, which the
// strike's aiming switch writes, and the one shared base, which the display's layout sets by hand.
#pragma once

#include "engine/core/errors.h"
#include "engine/core/object.h"

namespace eng {
class RectTransform;
}

namespace feltline {

class SidePanelSlider : public eng::Behaviour {
public:
    static float baseX;   // anchored x when fully shown, canvas units
    static float target;  // 0 shows the panels, 1 hides them

    eng::Ref<eng::RectTransform> rect;
    float value = 1.f;  // 0 shown .. 1 hidden
    float velocity = 0.f;

    void Start() override;
    void Update() override;
};

}  // namespace feltline
