// Shows, in the object's text, a field of a component of another object, read by the field's name.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace feltline {

class FieldValueLabel : public eng::Behaviour {
public:
    // Set in the scene.
    eng::GameObject* sourceObject = nullptr;  // carries the component to read
    std::string componentName;                // that component's registered type name
    std::string fieldName;                    // the field shown

    // Every frame and on each enable, so a screen shows current figures from its first frame.
    void OnEnable() override;
    void Update() override;
    void Refresh();

private:
    bool reported_ = false;  // an unknown field is logged once
};

}  // namespace feltline
