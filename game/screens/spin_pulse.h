// Turns an object steadily and pulses its size: a loading spinner.
#pragma once

#include "engine/core/errors.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace feltline {

class SpinPulse : public eng::Behaviour {
public:
    eng::Vector3 axis;  // set in the scene: degrees per second about the local axes, divided by 7
    eng::Ref<eng::Transform> ownTransform;

    void Start() override;
    void Update() override;
};

}  // namespace feltline
