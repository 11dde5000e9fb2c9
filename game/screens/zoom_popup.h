// A panel over the current screen that grows and fades in, and shrinks and fades out (the rating prompt).
// Its content and text children are found by name.
#pragma once

#include "engine/core/object.h"

namespace feltline {

class ZoomPopup : public eng::Behaviour {
public:
    // Nothing is set in the scene.
};

}  // namespace feltline
