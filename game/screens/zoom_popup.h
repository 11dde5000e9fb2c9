// A panel over the current screen that grows and fades in, and shrinks and fades out (the rating prompt).
#pragma once

#include "engine/core/errors.h"
#include "engine/core/object.h"

namespace eng {
class RectTransform;
class CanvasGroup;
}  // namespace eng

namespace feltline {

class ZoomPopup : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> self;
    eng::Ref<eng::RectTransform> content;
    eng::Ref<eng::CanvasGroup> group;
    float value = 0.f;   // 0 closed, 1 fully open
    float target = 0.f;  // 1 open, 0 close
    float velocity = 0.f;
    float smoothTime = 0.15f;  // seconds

    // Caches the references that HideNow and Show use; runs before the controller switches the popup off.
    void Start() override;
    void Update() override;  // on game time: stands still while the game is paused
    void Show();
    void Hide();
    void HideNow();
};

}  // namespace feltline
