// The screen registry and the two-half fade between screens, on real time so that moves finish while the
// game is paused.
#include "content/vocabulary/names.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "game/match/game_controller.h"

namespace feltline {

namespace {
constexpr float kFadeSmoothTime = 0.15f;    // seconds, for the fade and the secondary slide
constexpr float kFadeOutTolerance = 0.05f;  // the fade-out counts as arrived this close to 1
constexpr float kFadeInTolerance = 0.003f;  // the fade-in counts as arrived this close to 0
constexpr float kStartHoldSeconds = 0.5f;   // nothing moves this long after the scene loaded
}  // namespace

void GameController::RegisterScreens() {
    currentScreen = previousScreen = screenNames[0];
    screenIndex.clear();
    screens = {};
    for (int i = 0; i < kScreenCount; ++i) {
        screenIndex[screenNames[i]] = i;
        screens[i] = eng::GameObject::Find(std::string(names::kScreenPrefix) + screenNames[i]);
        if (!screens[i]) eng::Log::Warning("screen object missing: ", screenNames[i]);
        else if (i > 0) screens[i]->SetActive(false);
    }
}

// Both a fresh move and a move back start the same way: a fade that was fully out starts again from in.
static void BeginFadeOut(float& fadeTarget) {
    if (GameController::transitionProgress == 1.f) GameController::transitionProgress = 0.f;
    fadeTarget = 1.f;
}

void GameController::GoToScreen(const std::string& name) {
    if (!screenIndex.empty() && screenIndex.find(name) == screenIndex.end()) {
        // A name nobody registered changes nothing.
        eng::Log::Warning("GoToScreen: no screen named '", name, "'");
        return;
    }
    BeginFadeOut(fadeTarget);
    previousScreen = currentScreen;
    targetScreen = name;
    // A method meant for the midpoint of the move this one replaces goes with it: a button pressed on
    // the pause menu while it fades out towards the table must not resume play behind the next screen.
    pendingInvoke.clear();
}

void GameController::GoBack() {
    BeginFadeOut(fadeTarget);
    targetScreen = previousScreen;
}

void GameController::InvokeAfterFade(const std::string& methodName) {
    BeginFadeOut(fadeTarget);
    pendingInvoke = methodName;
}

void GameController::StartSecondarySlide() { slideTarget = 1.f; }

void GameController::ResetSecondarySlide() { slideTarget = 0.f; }

void GameController::UpdateScreenFade() {
    const float now = eng::Time::realtimeSinceStartup();
    unscaledDelta = now - realTimeLast;
    realTimeLast = now;
    if (eng::Time::timeSinceLevelLoad() <= kStartHoldSeconds) return;

    if (currentScreen != screenNames[names::kInGameScreen])
        slideProgress = eng::Mathf::SmoothDamp(slideProgress, slideTarget, slideVelocity, kFadeSmoothTime,
                                               eng::Mathf::Infinity, unscaledDelta);

    fadeTolerance = fadeTarget == 1.f ? kFadeOutTolerance : kFadeInTolerance;
    if (eng::Mathf::Abs(transitionProgress - fadeTarget) >= fadeTolerance) {
        transitionActive = true;
        transitionProgress = eng::Mathf::SmoothDamp(transitionProgress, fadeTarget, fadeVelocity, kFadeSmoothTime,
                                                    eng::Mathf::Infinity, unscaledDelta);
        return;
    }
    if (transitionProgress == fadeTarget) return;

    // Arrived: snap, run the pending method, switch screens.
    if (fadeTarget == 0.f) eng::Log::Info("screen: ", currentScreen, " shown");  // faded in: ready for input
    transitionActive = false;
    transitionProgress = fadeTarget;
    if (!pendingInvoke.empty()) Invoke(pendingInvoke, 0.f);
    if (targetScreen != names::kNoScreen) {
        const auto from = screenIndex.find(currentScreen);
        const auto to = screenIndex.find(targetScreen);
        if (to == screenIndex.end()) {
            // Only a move back before the registry was built gets here: stay on the current screen.
            eng::Log::Warning("no screen named '", targetScreen, "'");
            fadeTarget = 0.f;
        } else {
            if (from != screenIndex.end() && screens[from->second]) screens[from->second]->SetActive(false);
            fadeTarget = 0.f;
            currentScreen = targetScreen;
            if (screens[to->second]) screens[to->second]->SetActive(true);
            eng::Log::Info("screen: ", currentScreen);
        }
    }
    pendingInvoke.clear();
    targetScreen = std::string(names::kNoScreen);
}

ENG_REGISTER_TYPE(GameController, eng::Behaviour) {
    type.Method("GoToScreen", &GameController::GoToScreen);
    type.Method("GoBack", &GameController::GoBack);
    type.Method("InvokeAfterFade", &GameController::InvokeAfterFade);
    type.Method("StartSecondarySlide", &GameController::StartSecondarySlide);
    type.Method("ResetSecondarySlide", &GameController::ResetSecondarySlide);
}

}  // namespace feltline
