// Grows an object's width from nothing, or fades it in, each time it becomes active.
#pragma once

#include "engine/core/errors.h"
#include "engine/core/object.h"

namespace eng {
class CanvasGroup;
}

namespace feltline {

class GrowIn : public eng::Behaviour {
public:
    bool fade = false;  // set in the scene: fade in instead of growing the width
    eng::Ref<eng::Transform> ownTransform;
    eng::CanvasGroup* group = nullptr;  // needed only to fade
    float value = 0.f;                  // progress 0 .. 1
    float velocity = 0.f;
    float target = 1.f;
    float smoothTime = 0.1f;  // seconds

    // Takes the transform and the group before the first enable.
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace feltline
