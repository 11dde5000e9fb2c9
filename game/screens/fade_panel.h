// The spin panel's animation: it fades, scales and slides in from a corner of the display and back out,
// on game time, so it stands still while the game is paused. Its parent object holds the panel and is
// switched off once the panel has faded out.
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
    static constexpr int kRightHandMode = 0;
    static constexpr int kLeftHandMode = 1;

    eng::Ref<eng::RectTransform> rect;
    eng::Ref<eng::CanvasGroup> group;
    float value = 0.f;   // 0 hidden .. 1 shown
    float target = 1.f;  // 1 to show, 0 to hide
    float velocity = 0.f;
    int mode = kRightHandMode;  // 0 slides on the right-hand layout, 1 mirrored, any other value stays put

    void Awake() override;
    void Update() override;
    void Show();
    void Hide();
};

}  // namespace feltline
