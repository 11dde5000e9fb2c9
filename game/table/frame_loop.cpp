// The per-frame main loop: screen fade, back key, then table play on the in-game screen, then the cue and
// the camera on every screen.
#include <cmath>

#include "content/vocabulary/names.h"
#include "content/vocabulary/table_layout.h"
#include "content/vocabulary/texts.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/match/game_controller.h"

namespace feltline {

namespace {
constexpr float kTimeUpBannerSeconds = 3.f;
constexpr float kBallLabelRaise = 35.f;  // canvas units above the ball's centre

// Camera placement per anchor: smoothing of the local position and of the tilt, seconds.
constexpr float kMenuSmooth = 0.8f, kMenuTilt = 0.4f;
constexpr float kOpponentSmooth = 0.3f, kOpponentTilt = 0.3f;
constexpr float kAimSmooth = 0.3f, kAimTilt = 0.3f;
constexpr float kTopSmooth = 0.2f, kTopTilt = 0.2f;
constexpr float kOrbitSmooth = 0.3f, kOrbitTilt = 0.4f;
constexpr float kAimAnchorSmooth = 0.3f;
constexpr float kCameraRaise = 2.f;      // the aim and orbit views look from above the anchor
constexpr float kPitchPullBack = -2.4f;  // the aim view backs off by pitch / -2.4

// The menu view's slow sway about its start-up pose.
constexpr float kSwayStartSeconds = 1.5f;  // of scene time
constexpr float kSwayAmplitude = 1.3f;
constexpr float kSwayRate = 0.18f;  // radians per second of game time
constexpr float kSwayDepth = 1.8f;
// Once the camera has settled into the sway, the backdrop is drawn every this many frames (the canvas
// over it every frame): the sway is slow, and a software rasteriser spends most of a frame on the 3D view.
constexpr int kMenuRedrawInterval = 4;
constexpr float kMenuSettledDistance = 0.05f;  // units from the anchor
}  // namespace

bool GameController::StrokeAllowed() const {
    return !ballInHand && ballsStopped && !opponentTurn && frameRunning && !spinMode && shotAllowed;
}

void GameController::Update() {
    UpdateScreenFade();
    if (currentScreen == screenNames[names::kIntroScreen] && eng::Input::GetMouseButtonUp(0)) OnBackKey();
    // The game service's view, when open, takes the back key for itself.
    if (eng::Input::GetKeyUp(eng::KeyCode::Escape) && !CloseGameServiceView()) OnBackKey();
    if (paused || gameOver) return;

    if (currentScreen == screenNames[names::kInGameScreen]) {
        if (StrokeAllowed()) {
            switch (controlScheme[currentPlayer]) {
                case ControlScheme::Drag:
                    HandleDragStroke();
                    break;
                case ControlScheme::StrokeSlider:
                    AnimateStrokeHint();
                    break;
                case ControlScheme::PowerSlider:
                    break;  // the slider works through its own events
            }
        }
        if (frameRunning && gameType == GameType::Timed) {
            const int remaining = static_cast<int>(
                std::trunc(static_cast<double>(timeLimit) - (eng::Engine::current().time() - clockStart)));
            clockText->text = FormatClock(remaining);
            if (remaining <= 0) {
                gameOver = true;
                ShowBanner(std::string(texts::kTimeUpMessage), kTimeUpBannerSeconds);
                endPending = true;
                return;
            }
        }
        if (gameType == GameType::Order && ballLabelsOn) {
            eng::Camera* camera = eng::Camera::main();
            for (int i = 0; i < kBallCount; ++i) {
                if (!balls[i]->activeSelf()) continue;
                const eng::Vector3 v =
                    eng::Ref<eng::Camera>(camera)->WorldToViewportPoint(balls[i]->transform().position());
                ballLabels[i]->setAnchoredPosition({v.x * canvasRect.width, v.y * canvasRect.height + kBallLabelRaise});
            }
        }
        CheckBallsStopped();
        HandleAimTouches();
        DecayAimInertia();
        if (spinMode) UpdateSpinKnob();
        if (ballInHand) {
            if (!opponentTurn) MoveBallInHand();
        } else {
            UpdateAimAndCue();
        }
        UpdateHandLift();
    }
    EaseCueModel();
    UpdateCueStick();
    FollowCameraAnchor();
}

void GameController::CheckBallsStopped() {
    if (ballsStopped || !AllBallsAtRest()) return;
    ballsStopped = true;
    ResolveShot();
}

bool GameController::AllBallsAtRest() const {
    if (!(cueBallBody->velocity().magnitude() < stopSpeed)) return false;
    for (int i = 0; i < kBallCount; ++i)
        if (balls[i]->activeSelf() && ballBodies[i]->velocity().magnitude() > stopSpeed) return false;
    return true;
}

void GameController::FollowCameraAnchor() {
    const eng::Transform* parent = cameraTransform->parent();
    const float dt = eng::Time::deltaTime();
    auto smoothTo = [&](eng::Vector3 local, float smoothTime) {
        cameraTransform->setLocalPosition(eng::Vector3::SmoothDamp(
            cameraTransform->localPosition(), local, cameraMoveVelocity, smoothTime, eng::Mathf::Infinity, dt));
    };
    const bool onMenu = parent && parent == menuCameraAnchor.get();
    if (auto* camera = cameraTransform->GetComponent<eng::Camera>()) {
        const bool settled = onMenu && eng::Time::timeSinceLevelLoad() > kSwayStartSeconds &&
                             cameraTransform->localPosition().magnitude() < kMenuSettledDistance;
        camera->redrawInterval = settled ? kMenuRedrawInterval : 1;
    }
    if (onMenu) {
        smoothTo(eng::Vector3::zero(), kMenuSmooth);
        EaseCameraTilt(kMenuTilt);
        if (eng::Time::timeSinceLevelLoad() > kSwayStartSeconds) {
            const float a = kSwayAmplitude * std::sin(menuSwayAngle);
            const float b = a * (kSwayAmplitude * std::cos(menuSwayAngle));
            menuCameraAnchor->setEulerAngles(content::kMenuAnchorPose.euler + eng::Vector3(a, b, b));
            menuCameraAnchor->setPosition(content::kMenuAnchorPose.position + eng::Vector3(a, 0.f, kSwayDepth * b));
            menuSwayAngle += kSwayRate * dt;
        }
    } else if (parent && parent == opponentCameraAnchor.get()) {
        smoothTo(eng::Vector3::zero(), kOpponentSmooth);
        EaseCameraTilt(kOpponentTilt);
    } else if (parent && parent == aimCameraAnchor.get()) {
        // A distance or pitch that is not a number never reaches the camera's position.
        if (!std::isnan(cameraDistance) && !std::isnan(cameraPitch))
            smoothTo({0.f, kCameraRaise, cameraPitch / kPitchPullBack - cameraDistance}, kAimSmooth);
        EaseCameraTilt(kAimTilt);
        if (!gameOver) {
            // While the balls roll, and after a scratch, the view stays where the shot was played from.
            const eng::Vector3 target = ballsStopped && !cueBallPocketed ? cueBall->position() : shotStartPoint;
            aimCameraAnchor->setPosition(eng::Vector3::SmoothDamp(
                aimCameraAnchor->position(), target, aimAnchorVelocity, kAimAnchorSmooth, eng::Mathf::Infinity, dt));
        }
    } else if (parent && parent == topCameraAnchor.get()) {
        smoothTo(eng::Vector3::zero(), kTopSmooth);
        EaseCameraTilt(kTopTilt);
    } else if (parent && parent == orbitCameraAnchor.get()) {
        smoothTo({0.f, kCameraRaise, -cameraDistance}, kOrbitSmooth);
        EaseCameraTilt(kOrbitTilt);
    }
}

}  // namespace feltline
