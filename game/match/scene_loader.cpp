/*
 * Runs a background scene load behind a fading screen as a chain of delayed calls, while Update
 * animates alongside. Start finds the objects and schedules BeginLoad, which starts the held load
 * and a repeating check. Update smooths the fade and the bar, and the check reads that smoothed
 * bar, not the load itself. Once the bar is nearly full, the check reverses the fade and schedules
 * the activation.
 */
#include "game/match/scene_loader.h"

#include <limits>

#include "content/vocabulary/names.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/match/scene_lookup.h"

namespace feltline {

namespace {
constexpr int kTargetFrameRate = 60;
constexpr float kLoadDelay = 0.5f;          // seconds after start-up
constexpr float kFirstCheckDelay = 0.1f;    // seconds after the load starts
constexpr float kCheckPeriod = 0.05f;       // seconds
constexpr float kActivationDelay = 0.5f;    // seconds after the fade-out starts
constexpr float kFadeOutSmoothTime = 0.2f;  // seconds
constexpr float kBarSmoothTime = 0.6f;      // seconds
// A held load reports at most 0.9: the bar is stretched so that 0.9 nearly fills it.
constexpr float kBarFactor = 1.11f;
// Must stay below 0.9 * 1.11 = 0.999: the smoothed bar only creeps towards that value, so a higher
// limit might never be met and the scene would never be activated.
constexpr double kFullBar = 0.998;
constexpr float kLogoSmallest = 0.75f;  // the logo's scale at fade 0; 1 at fade 1
constexpr float kSpinDegreesPerSecond = -350.f;
constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

template <class T>
T* ComponentOf(std::string_view name) {
    eng::GameObject* go = FindSceneObject(name);
    return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace

void SceneLoader::Start() {
    eng::Time::setTimeScale(1.f);
    eng::Engine::current().targetFrameRate = kTargetFrameRate;
    if (eng::GameObject* go = FindSceneObject(names::kLoadingSpinner)) spinner = &go->transform();
    progressBar = ComponentOf<eng::Image>(names::kLoadingBar);
    if (eng::GameObject* go = FindSceneObject(names::kLoadingLogo)) logo = eng::RectOf(*go);
    canvasGroup = ComponentOf<eng::CanvasGroup>(names::kLoadingScreen);
    Invoke("BeginLoad", kLoadDelay);
}

void SceneLoader::Update() {
    // The logo and the alpha show the fade of the previous frame.
    if (scaleLogo) {
        // Half faded in, this gives 0.5 * 0.25 + 0.75 = 0.875.
        const float k = fadeValue * (1.f - kLogoSmallest) + kLogoSmallest;
        logo->setLocalScale({k, k, logo->localScale().z});
    }
    canvasGroup->alpha = fadeValue;
    const float step = eng::Time::deltaTime();
    // fadeVelocity carries the speed from frame to frame, so the change from fading in to fading
    // out has no jump.
    fadeValue = eng::Mathf::SmoothDamp(fadeValue, fadeTarget, fadeVelocity, fadeSmoothTime, kNoSpeedLimit, step);
    eng::Vector3 euler = spinner->eulerAngles();
    euler.z += kSpinDegreesPerSecond * step;
    spinner->setEulerAngles(euler);
    if (loadStarted) {
        barValue = eng::Mathf::SmoothDamp(barValue, loadOperation->progress(), barVelocity, kBarSmoothTime,
                                          kNoSpeedLimit, step);
        progressBar->fillAmount = barValue * kBarFactor;
    }
}

void SceneLoader::BeginLoad() {
    loadStarted = true;
    StartAsyncLoad();
}

void SceneLoader::StartAsyncLoad() {
    loadOperation = eng::SceneManager::LoadSceneAsync(names::kGameScene);
    loadOperation->allowSceneActivation = false;
    InvokeRepeating("CheckLoadProgress", kFirstCheckDelay, kCheckPeriod);
}

void SceneLoader::CheckLoadProgress() {
    const float fill = barValue * kBarFactor;
    if (static_cast<double>(fill) < kFullBar) return;
    fadeTarget = 0.f;
    fadeSmoothTime = kFadeOutSmoothTime;
    // The logo keeps its present size while the alpha falls; otherwise it would shrink towards
    // 0.75.
    scaleLogo = false;
    loadStarted = false;
    if (eng::GameObject* go = FindSceneObject(names::kLoadingHiddenAtFadeOut)) go->SetActive(false);
    // barValue no longer changes and stays above the limit, so every further check would pass too
    // and schedule another activation.
    CancelInvoke("CheckLoadProgress");
    Invoke("ActivateLoadedScene", kActivationDelay);
}

void SceneLoader::ActivateLoadedScene() {
    eng::Log::Info("loading: the game scene takes over");
    loadOperation->allowSceneActivation = true;
}

ENG_REGISTER_TYPE(SceneLoader, eng::Behaviour) {
    // These names must match the strings given to Invoke, InvokeRepeating and CancelInvoke.
    // StartAsyncLoad is called directly and needs no entry.
    type.Method("BeginLoad", &SceneLoader::BeginLoad);
    type.Method("CheckLoadProgress", &SceneLoader::CheckLoadProgress);
    type.Method("ActivateLoadedScene", &SceneLoader::ActivateLoadedScene);
}

}  // namespace feltline
