// Two pages side by side that glide into view by the slider's two page buttons. The pages and buttons
// are the slider's children, found by their names (content/names.h).
#pragma once

#include "engine/core/object.h"

namespace feltline {

class TwoPageSlider : public eng::Behaviour {
public:
    // Nothing is set in the scene beyond the children's names.
};

}  // namespace feltline
