// An interface element that takes part in screen moves: it fades, shrinks or slides out with the fade's
// progress, or slides sideways with the menus' secondary slide.
#pragma once

#include "engine/core/errors.h"
#include "engine/core/object.h"

namespace eng {
class RectTransform;
class CanvasGroup;
}  // namespace eng

namespace feltline {

class TransitionFollower : public eng::Behaviour {
public:
    // Set in the scene.
    bool moveX = false;
    bool moveY = false;
    bool scaleX = false;
    bool scaleY = false;
    bool moveXBySlide = false;  // x follows the secondary slide instead; moveX and moveY then do nothing
    bool fade = false;

    eng::Ref<eng::RectTransform> rect;
    eng::Ref<eng::CanvasGroup> group;
    float baseX = 0.f;
    float baseY = 0.f;

    void Start() override;
    void Update() override;

private:
    // overshoot: 1 at start-up, 1.1 while a fade runs, so a fully-out element sits a little past its line.
    void Apply(float progress, float slide, float overshoot);
};

}  // namespace feltline
