// The loading scene's one component: a logo, a turning spinner and a progress bar while the game scene
// loads in the background. The new scene is held back until the bar has filled and the screen has faded
// out, then it replaces the loading scene.
#pragma once

#include <memory>

#include "engine/core/errors.h"
#include "engine/core/object.h"

namespace eng {
class Image;
class RectTransform;
class CanvasGroup;
class SceneLoad;
}  // namespace eng

namespace feltline {

class SceneLoader : public eng::Behaviour {
public:
    bool loadStarted = false;  // the bar follows the load
    eng::Ref<eng::Transform> spinner;
    eng::Ref<eng::Image> progressBar;
    std::shared_ptr<eng::SceneLoad> loadOperation;
    float barValue = 0.f;  // the load's progress smoothed over time, 0 to 0.9
    float barVelocity = 0.f;
    eng::Ref<eng::RectTransform> logo;
    eng::Ref<eng::CanvasGroup> canvasGroup;
    float fadeValue = 0.f;  // 0 invisible .. 1 shown
    float fadeVelocity = 0.f;
    float fadeTarget = 1.f;
    float fadeSmoothTime = 0.6f;  // seconds
    bool scaleLogo = true;

    void Start() override;
    void Update() override;
    void BeginLoad();
    void StartAsyncLoad();
    void CheckLoadProgress();
    void ActivateLoadedScene();
};

}  // namespace feltline
