// Keeps a toggle showing a flag of another component whenever the toggle is enabled, and enables a
// behaviour of one of its children (the "off" look) while the toggle is off.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace feltline {

class SettingToggle : public eng::Behaviour {
public:
    // Set in the scene.
    eng::GameObject* sourceObject = nullptr;  // carries the component whose flag is shown
    std::string componentName;                // that component's registered type name
    std::string fieldName;                    // the flag
};

}  // namespace feltline
