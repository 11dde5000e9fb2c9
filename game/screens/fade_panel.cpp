#include "game/screens/fade_panel.h"

#include <limits>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace feltline {

namespace {
using eng::Vector2;

constexpr float kSmoothSeconds = 0.14f;
constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();
// Anchored position = start + travel * value, canvas units; the left-hand layout mirrors x.
constexpr Vector2 kStart{50.f, 245.f};
constexpr Vector2 kTravel{240.f, 40.f};
constexpr Vector2 Mirrored(Vector2 v) { return {-v.x, v.y}; }
// Below this, while falling toward a target of exactly 0, the panel counts as gone.
constexpr float kGoneBelow = 0.02f;

eng::GameObject& Holder(const FadePanel& panel) {
    eng::Ref<eng::Transform> parent = panel.transform().parent();
    return parent->gameObject();
}
}  // namespace

// Cached on the first activation rather than at Start: Show switches the holder on and fades from the
// same call, before the panel's first frame has run.
void FadePanel::Awake() {
    rect = eng::RectOf(gameObject());
    group = GetComponent<eng::CanvasGroup>();
}

void FadePanel::Show() {
    Holder(*this).SetActive(true);
    value = 0.f;
    target = 1.f;
    group->alpha = 0.f;
}

void FadePanel::Hide() {
    value = 1.f;
    target = 0.f;
}

void FadePanel::Update() {
    group->alpha = value;  // last frame's value: the first frame after Show draws nothing
    value = eng::Mathf::SmoothDamp(value, target, velocity, kSmoothSeconds, kNoSpeedLimit, eng::Time::deltaTime());
    rect->setLocalScale({value, value, 1.f});
    if (mode == kRightHandMode) rect->setAnchoredPosition(kStart + kTravel * value);
    else if (mode == kLeftHandMode) rect->setAnchoredPosition(Mirrored(kStart) + Mirrored(kTravel) * value);
    if (velocity < 0.f && value < kGoneBelow && target == 0.f) Holder(*this).SetActive(false);
}

ENG_REGISTER_TYPE(FadePanel, eng::Behaviour) {}

}  // namespace feltline
