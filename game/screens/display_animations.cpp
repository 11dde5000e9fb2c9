// Small animations of interface objects. The pulses, the bobbing, the page slide and the grow-in run on
// real time and keep moving while the game is paused; the spinner's turning and the frame-rate readout
// run on game time and stand still then.
#include <cstdio>
#include <limits>

#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/match/game_controller.h"
#include "game/screens/bobbing_arrow.h"
#include "game/screens/canvas_alpha_pulse.h"
#include "game/screens/frame_rate_display.h"
#include "game/screens/grow_in.h"
#include "game/screens/spin_pulse.h"
#include "game/screens/two_page_slider.h"

namespace feltline {

namespace {
constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();
// Alpha between 0.5 and 1, one swing out and back each half second.
constexpr float kPulseSpeed = 2.f, kPulseRange = 0.5f, kPulseLowest = 0.5f;
// The spin marker turns by its axis times this, in degrees a second; its size swings 0.8 .. 1.2 in 2.4 s.
constexpr float kSpinRate = 7.f;
constexpr float kSpinScaleLowest = 0.8f, kSpinScaleRange = 0.4f, kSpinScaleSlowness = 3.f;
// The arrow swings 10 units out and back each 2/3 s, between 0 and 10 or between 40 and 50.
constexpr float kBobSpeed = 30.f, kBobRange = 10.f, kBobHighEdge = 50.f;
constexpr float kPageOffset = 1000.f;  // canvas units between the two pages
constexpr float kPageSmoothTime = 0.15f;
constexpr float kFadeInSmoothTime = 0.3f, kGrowSmoothTime = 0.1f;

void SetAnchoredX(eng::RectTransform& rect, float x) {
    eng::Vector2 p = rect.anchoredPosition();
    p.x = x;
    rect.setAnchoredPosition(p);
}

void SetScaleX(eng::Transform& t, float x) {
    eng::Vector3 s = t.localScale();
    s.x = x;
    t.setLocalScale(s);
}

float RealTime() { return eng::Time::realtimeSinceStartup(); }
}  // namespace

// ---- CanvasAlphaPulse

void CanvasAlphaPulse::Start() { group = GetComponent<eng::CanvasGroup>(); }

void CanvasAlphaPulse::Update() {
    group->alpha = eng::Mathf::PingPong(kPulseSpeed * RealTime(), kPulseRange) + kPulseLowest;
}

// ---- FrameRateDisplay

void FrameRateDisplay::Start() {
    timeLeft = updateInterval;
    label = GetComponent<eng::Text>();
}

void FrameRateDisplay::Update() {
    const float step = eng::Time::deltaTime();
    // A paused frame has no game time: it says nothing about the rate and would make the mean 0/0.
    if (!(step > 0.f)) return;
    timeLeft -= step;
    accumulated += eng::Time::timeScale() / step;
    frames += 1.f;
    if (timeLeft > 0.f) return;
    char number[32];
    std::snprintf(number, sizeof number, std::string(texts::kFrameRateFormat).c_str(), accumulated / frames);
    label->text = std::string(texts::kFrameRateLabel) + number;
    timeLeft = updateInterval;
    accumulated = frames = 0.f;
}

// ---- SpinPulse

void SpinPulse::Start() { ownTransform = &transform(); }

void SpinPulse::Update() {
    ownTransform->Rotate(axis * (kSpinRate * eng::Time::deltaTime()), eng::Space::Self);
    const float s = kSpinScaleLowest + eng::Mathf::PingPong(RealTime() / kSpinScaleSlowness, kSpinScaleRange);
    ownTransform->setLocalScale({s, s, ownTransform->localScale().z});
}

// ---- BobbingArrow

void BobbingArrow::Start() { rect = eng::RectOf(gameObject()); }

void BobbingArrow::Update() {
    const float p = eng::Mathf::PingPong(RealTime() * kBobSpeed, kBobRange);
    SetAnchoredX(*rect, lowRange ? p : kBobHighEdge - p);
}

// ---- TwoPageSlider

void TwoPageSlider::Start() {
    auto child = [&](std::string_view name) -> eng::GameObject* {
        eng::Transform* t = transform().Find(name);
        return t ? &t->gameObject() : nullptr;
    };
    eng::GameObject* first = child(names::kFirstPage);
    eng::GameObject* second = child(names::kSecondPage);
    firstPage = first ? eng::RectOf(*first) : nullptr;
    secondPage = second ? eng::RectOf(*second) : nullptr;
    firstButton = child(names::kFirstPageButton);
    secondButton = child(names::kSecondPageButton);
    firstButton->SetActive(false);
    SetAnchoredX(*secondPage, kPageOffset);
}

void TwoPageSlider::Update() {
    value =
        eng::Mathf::SmoothDamp(value, target, velocity, kPageSmoothTime, kNoSpeedLimit, GameController::unscaledDelta);
    SetAnchoredX(*firstPage, value * -kPageOffset);
    SetAnchoredX(*secondPage, (1.f - value) * kPageOffset);
}

void TwoPageSlider::ShowFirstPage() {
    target = 0.f;
    firstButton->SetActive(false);
    secondButton->SetActive(true);
}

void TwoPageSlider::ShowSecondPage() {
    target = 1.f;
    firstButton->SetActive(true);
    secondButton->SetActive(false);
}

// ---- GrowIn

void GrowIn::Awake() {
    ownTransform = &transform();
    group = GetComponent<eng::CanvasGroup>();
}

void GrowIn::OnEnable() {
    value = 0.f;
    target = 1.f;
    if (fade) {
        eng::Ref<eng::CanvasGroup>(group)->alpha = 0.f;
        smoothTime = kFadeInSmoothTime;
    } else {
        SetScaleX(*ownTransform, 0.f);
        smoothTime = kGrowSmoothTime;
    }
}

void GrowIn::Update() {
    value = eng::Mathf::SmoothDamp(value, target, velocity, smoothTime, kNoSpeedLimit, GameController::unscaledDelta);
    if (fade) eng::Ref<eng::CanvasGroup>(group)->alpha = value;
    else SetScaleX(*ownTransform, value);
}

ENG_REGISTER_TYPE(CanvasAlphaPulse, eng::Behaviour) {}
ENG_REGISTER_TYPE(FrameRateDisplay, eng::Behaviour) {}
ENG_REGISTER_TYPE(SpinPulse, eng::Behaviour) {}
ENG_REGISTER_TYPE(BobbingArrow, eng::Behaviour) {}
ENG_REGISTER_TYPE(TwoPageSlider, eng::Behaviour) {
    type.Method("ShowFirstPage", &TwoPageSlider::ShowFirstPage);
    type.Method("ShowSecondPage", &TwoPageSlider::ShowSecondPage);
}
ENG_REGISTER_TYPE(GrowIn, eng::Behaviour) {}

}  // namespace feltline
