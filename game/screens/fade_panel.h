// The spin panel's animation: it fades, scales and slides in on Show and out on Hide.
#pragma once

#include "engine/core/errors.h"
#include "engine/core/object.h"

namespace eng {
class RectTransform;
class CanvasGroup;
}  // namespace eng

namespace feltline {

class FadePanel : public eng::Behaviour {
public:
    static float baseX;  // the panel's x when fully shown, shared by every panel

    eng::Ref<eng::RectTransform> rect;
    eng::Ref<eng::CanvasGroup> group;
    float value = 0.f;   // 0 hidden, 1 shown
    float target = 1.f;  // 1 to show, 0 to hide
    float velocity = 0.f;
    int mode = 0;  // 0 slides on the right-hand layout, 1 mirrored for the left hand, other values stay put

    void Show();
    void Hide();
};

}  // namespace feltline
