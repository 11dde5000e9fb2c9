// The sliding strip through which the match speaks. Its text child and the two players' marker
// children are found by name (content/names.h).
#pragma once

#include "engine/core/object.h"

namespace feltline {

class MessageBanner : public eng::Behaviour {
public:
    // Nothing is set in the scene: its resting place is its anchored y as laid out.
};

}  // namespace feltline
