// The five camera views: which anchor holds the camera, the projection blend between perspective and the
// top view's orthographic matrix, the ambient colour per view, the camera button, the reset of cue and
// camera for a new rack, the easing of the camera's tilt and the blur behind the pause and result screens.
#include <array>
#include <limits>

#include "content/vocabulary/names.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "game/match/game_controller.h"

namespace feltline {

namespace {
using eng::Vector3;

constexpr int kViewCount = 5;  // 0 menu, 1 aim, 2 top, 3 the computer's, 4 orbit

constexpr float kPerspectiveBlendSeconds = 5.f;
constexpr float kOrthographicBlendSeconds = 0.5f;

// Angles at or below this are left alone; the others ease toward a hair above zero.
constexpr float kTiltThreshold = 0.0001f;
constexpr float kTiltTarget = 0.00001f;
constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

// The reset leaves the cue a little off the ball: half a unit plus 3.5 units per unit of pull-back.
constexpr float kCuePullScale = 3.5f;
constexpr float kCueRestGap = 0.5f;

eng::Camera& MainCamera(const GameController& g) {
    eng::Ref<eng::Camera> camera = g.cameraTransform->GetComponent<eng::Camera>();
    return *camera;
}
}  // namespace

// One projection blend: from the matrix shown when it started to the view's matrix over game time, so it
// stands still while the game is paused.
class GameController::BlendProjectionRoutine final : public eng::IEnumerator {
public:
    BlendProjectionRoutine(GameController& controller, const eng::Matrix4x4& start, const eng::Matrix4x4& end,
                           float seconds)
        : from(start), to(end), duration(seconds), owner(&controller) {}

    bool MoveNext() override {
        if (state == kFinished) return false;
        if (state == kNotStarted) {
            startTime = eng::Time::time();
            state = kRunning;
        }
        const float elapsed = eng::Time::time() - startTime;
        eng::Camera& camera = MainCamera(*owner);
        if (elapsed < duration) {
            camera.setProjectionMatrix(LerpMatrix(from, to, elapsed / duration));
            current = kWaitOneFrame;
            return true;
        }
        camera.setProjectionMatrix(to);  // exactly the end matrix, not the last step's blend
        state = kFinished;
        return false;
    }
    eng::YieldInstruction Current() const override { return current; }
    void Dispose() override { state = kFinished; }

    static constexpr int kNotStarted = 0;
    static constexpr int kRunning = 1;
    static constexpr int kFinished = -1;
    static constexpr int kWaitOneFrame = 1;

    eng::Matrix4x4 from;
    eng::Matrix4x4 to;
    float duration = 0.f;   // seconds
    float startTime = 0.f;  // game time of the first step, seconds
    int state = kNotStarted;
    eng::YieldInstruction current;
    GameController* owner = nullptr;
};

void GameController::SetCameraView(CameraView view) {
    const int index = CodeIndex(view);
    if (index < 0 || index >= kViewCount) {
        eng::Log::Warning("GameController: there is no camera view ", index, "; the view stays as it is");
        return;
    }
    const std::array<Ref<eng::Transform>, kViewCount> anchors{menuCameraAnchor, aimCameraAnchor, topCameraAnchor,
                                                              opponentCameraAnchor, orbitCameraAnchor};
    // The camera keeps its world pose; the frame loop's easing then carries it onto the new anchor.
    cameraTransform->SetParent(&*anchors[index], true);
    const bool top = view == CameraView::Top;
    StartProjectionBlend(top ? orthoProjection : perspectiveProjection,
                         top ? kOrthographicBlendSeconds : kPerspectiveBlendSeconds);
    eng::RenderSettings::ambientEquatorColor = top ? topViewAmbient : normalAmbient;
}

void GameController::StartProjectionBlend(const eng::Matrix4x4& target, float duration) {
    // Every coroutine of the controller ends here, not only an earlier blend: the link download and the
    // promotion load too, if one is still under way. Neither loses anything the player sees: the built-in
    // link stands in for a download cut short, and a promotion is only shown on the main menu, which no
    // view change happens on (a load cut short by starting a match would not have been shown either).
    StopAllCoroutines();
    StartCoroutine(BlendProjection(MainCamera(*this).projectionMatrix(), target, duration));
}

std::unique_ptr<eng::IEnumerator> GameController::BlendProjection(const eng::Matrix4x4& from, const eng::Matrix4x4& to,
                                                                  float duration) {
    return std::make_unique<BlendProjectionRoutine>(*this, from, to, duration);
}

eng::Matrix4x4 GameController::LerpMatrix(const eng::Matrix4x4& a, const eng::Matrix4x4& b, float t) {
    return eng::Matrix4x4::Lerp(a, b, t);
}

void GameController::CycleCameraView() {
    if (cameraTransform->parent() == &*opponentCameraAnchor) {
        // Leaving the computer's view by hand: later computer turns stay in the player's view.
        autoOpponentView = false;
        cameraView = CameraView::Aim;
        SetCameraView(CameraView::Aim);
    } else if (cameraView == CameraView::Top) {
        cameraView = CameraView::Aim;
        if (opponentTurn) {
            autoOpponentView = true;
            SetCameraView(CameraView::Computer);
        } else {
            SetCameraView(CameraView::Aim);
        }
    } else if (cameraView == CameraView::Aim) {
        cameraView = CameraView::Top;
        SetCameraView(CameraView::Top);
    }
    savedCameraView = cameraView;
}

void GameController::ResetCueAndCamera() {
    // Off every anchor while the aim anchor is turned, so the camera keeps its place in the world.
    cameraTransform->SetParent(nullptr, true);
    cueRoot->LookAt(balls[0]->transform());
    aimAngles.x = cueRoot->eulerAngles().y;
    aimAnglesTarget.x = aimAngles.x;
    Vector3 pivot = cuePivot->localEulerAngles();
    pivot.x = cueElevation;
    cuePivot->setLocalEulerAngles(pivot);
    cueOffset->setLocalPosition({cueTipOffset.x, cueTipOffset.y, -(cuePullBack * kCuePullScale + kCueRestGap)});
    cueYaw = aimAngles.x;
    cueRoot->setEulerAngles({0.f, cueYaw, 0.f});
    cameraRotation = eng::Quaternion::Euler(cameraPitch, aimAngles.x, 0.f);
    aimCameraAnchor->setRotation(cameraRotation);
    cameraView = savedCameraView;
    SetCameraView(cameraView);
}

void GameController::EaseCameraTilt(float smoothTime) {
    Vector3 angles = cameraTransform->localEulerAngles();
    const float dt = eng::Time::deltaTime();
    for (int i = 0; i < 3; ++i)
        if (angles[i] > kTiltThreshold)
            angles[i] = eng::Mathf::SmoothDampAngle(angles[i], kTiltTarget, cameraAngleVelocity[i], smoothTime,
                                                    kNoSpeedLimit, dt);
    cameraTransform->setLocalEulerAngles(angles);
}

void GameController::SetCameraEffectEnabled(bool on) {
    auto* effect = dynamic_cast<eng::Behaviour*>(cameraTransform->gameObject().GetComponent(names::kCameraEffectType));
    // The blur only dresses the pause and result screens: without it the caller (a new rack, the pause)
    // goes on rather than ending there.
    if (!effect) {
        eng::Log::Warning("GameController: the camera has no ", names::kCameraEffectType, " to switch");
        return;
    }
    effect->setEnabled(on);
}

ENG_REGISTER_TYPE(GameController, eng::Behaviour) { type.Method("CycleCameraView", &GameController::CycleCameraView); }

}  // namespace feltline
