/*
 * Maps the controller's shared fade and slide progress onto an element's alpha, scale and
 * position. Start records the scene position as the base, and Apply works each position out from
 * that base instead of the previous frame's, so repeated moves do not drift.
 */
#include "game/screens/transition_follower.h"

#include "engine/core/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/match/game_controller.h"

namespace feltline {

namespace {
constexpr float kFadeOvershoot = 1.1f;
}

void TransitionFollower::Start() {
    rect = eng::RectOf(gameObject());
    if (fade) group = GetComponent<eng::CanvasGroup>();
    if (moveXBySlide) baseX = rect->anchoredPosition().x;
    else {
        if (moveX) baseX = rect->anchoredPosition().x;
        if (moveY) baseY = rect->anchoredPosition().y;
    }
    // Poses the element at once, because Update does nothing until a fade runs.
    Apply(GameController::transitionProgress, GameController::slideProgress, 1.f);
}

void TransitionFollower::Update() {
    if (!GameController::transitionActive) return;
    Apply(GameController::transitionProgress, GameController::slideProgress, kFadeOvershoot);
}

void TransitionFollower::Apply(float progress, float slide, float overshoot) {
    if (fade) group->alpha = 1.f - progress;
    if (scaleX || scaleY) {
        eng::Vector3 s = rect->localScale();
        if (scaleX) s.x = 1.f - progress;
        if (scaleY) s.y = 1.f - progress;
        rect->setLocalScale(s);
    }
    eng::Vector2 p = rect->anchoredPosition();
    if (moveXBySlide) {
        p.x = baseX * (1.f - overshoot * slide);
    } else {
        // With a base of 200 and overshoot 1.1, progress 0 gives 200 and progress 1 gives -20.
        if (moveX) p.x = baseX * (1.f - overshoot * progress);
        if (moveY) p.y = baseY * (1.f - overshoot * progress);
    }
    if (moveXBySlide || moveX || moveY) rect->setAnchoredPosition(p);
}

ENG_REGISTER_TYPE(TransitionFollower, eng::Behaviour) {}

}  // namespace feltline
