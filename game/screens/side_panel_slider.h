// Slides a side panel of the in-game display in while aiming is active and out otherwise. Every panel
// follows the same shared target and shown position.
#pragma once

#include "engine/core/object.h"

namespace feltline {

class SidePanelSlider : public eng::Behaviour {
public:
    // Nothing is set in the scene: the panel's shown x is its anchored x as laid out.
};

}  // namespace feltline
