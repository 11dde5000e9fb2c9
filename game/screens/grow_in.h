// Grows an object's width from nothing, or fades it in, each time it becomes active.
#pragma once

#include "engine/core/object.h"

namespace feltline {

class GrowIn : public eng::Behaviour {
public:
    bool fade = false;  // set in the scene: fade in instead of growing the width
};

}  // namespace feltline
