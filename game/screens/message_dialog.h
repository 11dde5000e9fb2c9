// The dialog screen's content, on the dialog's text object; its captions and buttons are found by name.
#pragma once

#include "engine/core/object.h"

namespace feltline {

class MessageDialog : public eng::Behaviour {
public:
    // Nothing is set in the scene.
};

}  // namespace feltline
