// The spin panel's animation: it fades, scales and slides in on Show and out on Hide, and switches its
// parent object on and off.
#pragma once

#include "engine/core/object.h"

namespace feltline {

class FadePanel : public eng::Behaviour {
public:
    int mode = 0;  // 0 slides on the right-hand layout, 1 mirrored for the left hand, other values stay put
};

}  // namespace feltline
