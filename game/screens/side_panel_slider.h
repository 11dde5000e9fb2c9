// The side panel of aim controls: it slides in while aiming is active and out otherwise. Every panel
// follows the one shared target, which the strike's aiming switch writes.
#pragma once

#include "engine/core/object.h"

namespace feltline {

class SidePanelSlider : public eng::Behaviour {
public:
    static float target;  // 0 shows the panels, 1 hides them
};

}  // namespace feltline
