// Keeps a toggle showing a flag of another component whenever the toggle is enabled, and enables a
// behaviour of one of its children (the "off" look) while the toggle is off.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace feltline {

class SettingToggle : public eng::Behaviour {
public:
    // Set in the scene.
    eng::GameObject* sourceObject = nullptr;   // carries the component whose flag is shown
    std::string componentName;                 // that component's registered type name
    std::string fieldName;                     // the flag
    eng::Behaviour* childBehaviour = nullptr;  // the off look; enabled while the toggle is off

    // The child and the listener are taken when the object first wakes, before its first enable, so
    // that even the first enable keeps the off look in step.
    void Awake() override;
    void OnEnable() override;
    void OnValueChanged(bool on);
    void ApplyValue(bool on);

private:
    bool reported_ = false;  // an unknown flag is logged once
};

}  // namespace feltline
