#include "game/screens/side_panel_slider.h"

#include <limits>

#include "engine/core/registry.h"
#include "engine/ui/rect_transform.h"
#include "game/match/game_controller.h"

namespace feltline {

float SidePanelSlider::baseX = 0.f;
float SidePanelSlider::target = 1.f;

namespace {
constexpr float kSmoothSeconds = 0.15f;
constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();
// Fully hidden, the panel goes a tenth of its base past the anchor, out of sight on the other side.
constexpr float kOvershoot = 1.1f;

void SetX(eng::RectTransform& rect, float x) {
    eng::Vector2 p = rect.anchoredPosition();
    p.x = x;
    rect.setAnchoredPosition(p);
}
}  // namespace

void SidePanelSlider::Start() {
    rect = eng::RectOf(gameObject());
    baseX = rect->anchoredPosition().x;
    SetX(*rect, baseX * (1.f - value));
}

void SidePanelSlider::Update() {
    value =
        eng::Mathf::SmoothDamp(value, target, velocity, kSmoothSeconds, kNoSpeedLimit, GameController::unscaledDelta);
    SetX(*rect, baseX * (1.f - kOvershoot * value));
}

ENG_REGISTER_TYPE(SidePanelSlider, eng::Behaviour) {}

}  // namespace feltline
