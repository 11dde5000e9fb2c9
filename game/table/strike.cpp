// The three control schemes of a human player and the strike that every shot goes through.
//
// Scheme 0, power slider: the slider sets the power, letting it go strikes. Scheme 1, stroke slider:
// pulled back to a maximum and pushed forward, it strikes back at 0 or when let go below half the
// maximum. Scheme 2, drag: a press on the stroke object behind the cue ball, pulled down the screen and
// released or swept back; the slower the return from the deepest pull, the weaker the shot (down to half).
#include <cmath>
#include <string>

#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/match/game_controller.h"
#include "game/screens/side_panel_slider.h"
#include "game/table/table_sounds.h"

namespace feltline {

namespace {
using eng::Vector2;
using eng::Vector3;

constexpr float kStrikeSpeed = 100.f;  // units/s of cue-ball speed per unit of power
constexpr float kCastRadius = 0.49f;   // a hair under the ball's radius, as the aim guide casts
constexpr float kCastLength = 100.f;
constexpr float kDragRayLength = 100.f;
constexpr float kDragPullPixels = 70.f;  // pixels (at a 480-wide screen) of drag for full power
constexpr float kSlowestReturn = 1.f;    // seconds: a return this slow or slower halves the power
constexpr float kStrokeLetGo = 0.5f;     // a let-go below this part of the maximum strikes (scheme 1)
constexpr float kDragLetGo = 1.f / 3.f;  // a release below this part of the maximum strikes (scheme 2)
constexpr float kPercent = 100.f;
// The first-use hints: a phase from -0.5 to 1 and back, shown while above 0.
constexpr float kHintRate = 1.4f;
constexpr float kHintLength = 1.5f;
constexpr float kHintOffset = 0.5f;
constexpr float kStrokeHintTravel = -250.f;  // canvas units per unit of phase
constexpr float kStrokeHintTop = -40.f;
constexpr float kDragHintTravel = -6.f;  // units of the target's local z per unit of phase
constexpr float kDragHintStart = -2.f;

enum PullAxis { kPullUp = 0, kPullRight = 1, kPullDown = 2, kPullLeft = 3 };

float HintPhase() { return eng::Mathf::PingPong(eng::Time::time() * kHintRate, kHintLength) - kHintOffset; }

float SceneTime() { return eng::Time::timeSinceLevelLoad(); }

std::string PowerText(float power) {
    return std::to_string(static_cast<int>(power * kPercent)) + std::string(texts::kPowerSuffix);
}

// The top view's pull direction for a cue turned to `yaw` degrees; on a sector's edge it stays as it was.
int PullAxisFor(float yaw, int current) {
    if (yaw > 225.f && yaw < 315.f) return kPullUp;
    if (yaw > 135.f && yaw < 225.f) return kPullLeft;
    if (yaw > 45.f && yaw < 135.f) return kPullDown;
    if (yaw < 45.f || yaw > 315.f) return kPullRight;
    return current;
}

// Pixels pulled along the pull direction, or nothing for an unknown axis.
std::optional<float> PullPixels(Vector2 start, Vector3 mouse, bool topView, int axis) {
    if (!topView) return start.y - mouse.y;
    switch (axis) {
        case kPullUp:
            return mouse.y - start.y;
        case kPullRight:
            return mouse.x - start.x;
        case kPullDown:
            return start.y - mouse.y;
        case kPullLeft:
            return start.x - mouse.x;
        default:
            return std::nullopt;
    }
}

// A drag's power falls with the time taken to come back from the deepest pull: full at once, half
// after a second or more.
float ReturnedPower(float maximum, float returnStarted) {
    return maximum / (1.f + eng::Mathf::Clamp(SceneTime() - returnStarted, 0.f, kSlowestReturn));
}
}  // namespace

void GameController::ApplyControlScheme() {
    power = controlScheme[currentPlayer] == ControlScheme::PowerSlider ? lastPower : 0.f;
    cuePullBack = power;
}

void GameController::SetAimingActive(bool on) {
    if (on) {
        SidePanelSlider::target = 0.f;
        touchRotateEnabled = true;
        return;
    }
    SidePanelSlider::target = 1.f;
    if (controlScheme[currentPlayer] == ControlScheme::Drag) dragHint->gameObject().SetActive(false);
}

// ------------------------------------------------------------------------------------ scheme 0 and 1

void GameController::OnPowerPressed() {
    SetPowerHighlight(true);
    touchRotateEnabled = false;
}

void GameController::OnPowerReleased() {
    SetPowerHighlight(false);
    touchRotateEnabled = true;
}

void GameController::LockTouchAim() { touchRotateEnabled = false; }

void GameController::SetPowerHighlight(bool shown) { powerHighlight->SetActive(shown); }

void GameController::OnPowerChanged(float value) {
    power = value;
    powerText->text = PowerText(value);
    cuePullBack = power;
}

void GameController::OnPowerSliderUp() {
    if (power > 0.f && sliderValue < power * kStrokeLetGo) Shoot(power);
    sliderValue = 0.f;
    power = 0.f;
    cuePullBack = 0.f;
    powerSlider->setValue(0.f);  // its value-changed event shows 0 through OnPowerChanged
    touchRotateEnabled = true;
}

void GameController::OnStrokeSliderChanged(float value) {
    sliderValue = value;
    if (value > power) power = value;
    if (power > 0.f && value == 0.f) {
        Shoot(power);
        sliderValue = 0.f;
        power = 0.f;
        cuePullBack = 0.f;
    } else {
        cuePullBack = value;
    }
}

void GameController::AnimateStrokeHint() {
    if (!strokeHintPending) return;
    hintPhase = HintPhase();
    eng::GameObject& hint = strokeHint->gameObject();
    if (hintPhase > 0.f) {
        if (!hint.activeSelf()) hint.SetActive(true);
        strokeHint->setAnchoredPosition({0.f, kStrokeHintTravel * hintPhase + kStrokeHintTop});
    } else if (hint.activeSelf()) {
        hint.SetActive(false);
    }
}

// ------------------------------------------------------------------------------------------- scheme 2

bool GameController::StrokeStartsAt(Vector3 screenPoint) const {
    const eng::Ray ray = eng::Ref<eng::Camera>(eng::Camera::main())->ScreenPointToRay(screenPoint);
    eng::RaycastHit hit;
    return eng::Physics::Raycast(ray, hit, kDragRayLength, dragTargetMask) && hit.collider &&
           hit.collider->gameObject().name() == names::kStrokeObject;
}

void GameController::HandleDragStroke() {
    if (dragHintPending) {
        hintPhase = HintPhase();
        eng::GameObject& hint = dragHint->gameObject();
        if (hintPhase > 0.f) {
            if (!hint.activeSelf()) hint.SetActive(true);
            dragHintTarget->setLocalPosition({0.f, 0.f, kDragHintTravel * hintPhase + kDragHintStart});
            const Vector3 viewport =
                eng::Ref<eng::Camera>(eng::Camera::main())->WorldToViewportPoint(dragHintTarget->position());
            dragHint->setAnchoredPosition({viewport.x * canvasRect.width, viewport.y * canvasRect.height});
        } else if (hint.activeSelf()) {
            hint.SetActive(false);
        }
    }

    // A second finger cancels the drag and belongs to the pinch.
    if (eng::Input::touchCount() >= 2) {
        if (!dragIdle) {
            dragging = false;
            dragIdle = true;
            power = dragPull = pullReturnTime = cuePullBack = 0.f;
            SetPowerHighlight(false);
        }
        return;
    }

    const Vector3 mouse = eng::Input::mousePosition();
    if (eng::Input::GetMouseButtonDown(0)) {
        if (StrokeStartsAt(mouse)) {
            dragging = true;
            dragStart = {mouse.x, mouse.y};
            dragIdle = false;
            SetPowerHighlight(true);
            if (cameraView == CameraView::Top) pullAxis = PullAxisFor(cueRoot->eulerAngles().y, pullAxis);
        }
    }

    if (eng::Input::GetMouseButtonUp(0)) {
        dragging = false;
        dragIdle = true;
        SetPowerHighlight(false);
        if (power > 0.f && dragPull < power * kDragLetGo) {
            power = ReturnedPower(power, pullReturnTime);
            Shoot(power);
        }
        pullReturnTime = dragPull = power = cuePullBack = 0.f;
    }

    if (!dragging) return;

    if (const auto pixels = PullPixels(dragStart, mouse, cameraView == CameraView::Top, pullAxis))
        dragPull = eng::Mathf::Clamp(*pixels / (uiScale * kDragPullPixels), 0.f, 1.f);
    if (dragPull > power) power = dragPull;
    if (dragPull < power && pullReturnTime == 0.f) pullReturnTime = SceneTime();

    if (power > 0.f && dragPull == 0.f) {
        // Swept back to the start: the stroke is over. The button is still down, and its release comes
        // while the balls roll, when this runs no more: the drag is idle from here, or the next turn's
        // first touch would find it busy and not turn the aim.
        dragging = false;
        dragIdle = true;
        SetPowerHighlight(false);
        power = ReturnedPower(power, pullReturnTime);
        Shoot(power);
        pullReturnTime = dragPull = power = 0.f;
    }

    powerText->text = PowerText(power);
    cuePullBack = dragPull;
}

// --------------------------------------------------------------------------------------------- strike

void GameController::ShootWithPower() { Shoot(power); }

void GameController::Shoot(float strikePower) {
    if (gameOver) return;
    ++shotsThisRack;

    aimControlsShown = false;
    aimControlsPrimary->SetActive(false);
    aimControlsSecondary->SetActive(false);
    hudPanel->SetActive(false);

    const Vector3 start = cueBall->position();
    shotStartPoint = start;
    contactPoint = ghostBallPoint;
    cueBallDeflection = cueBallPathMarker->forward();

    const Vector3 forward = cueRoot->forward();
    cueBallBody->setVelocity(forward * (kStrikeSpeed * strikePower));

    // The first ball is predicted only when the guide's cast, which also sees the cushions, meets the
    // same ball first: a ball behind a cushion the cue ball meets first is not touched by it, and the
    // run is left to the simulation and the first-cushion steering.
    eng::RaycastHit ballHit, guideHit;
    const bool hit = eng::Physics::SphereCast(start, kCastRadius, forward, ballHit, kCastLength, objectBallPathMask);
    const bool sameFirst =
        hit && eng::Physics::SphereCast(start, kCastRadius, forward, guideHit, kCastLength, cueBallPathMask) &&
        guideHit.collider == ballHit.collider;
    contactPending = sameFirst;
    if (sameFirst) {
        shotSpeed = cueBallBody->velocity().magnitude();
        firstBall = &ballHit.collider->gameObject();
        shotCutAngle = Vector3::Angle(forward, -ballHit.normal);
        contactDistance = Vector3::Distance(shotStartPoint, contactPoint);
        shotDirection = forward;
    }

    PlayEffect(RandomClip(cueHitClips), 1.f);
    PlaceCue(false);
    SetGuideLineMode(0);

    ballsStopped = deflectionApplied = spinActive = cueBallRailTouched = false;
    keepTurn = contactMade = foul = cueBallPocketed = false;
    railTouchCount = 0;
    railTouched.fill(0);

    if (controlScheme[currentPlayer] == ControlScheme::PowerSlider && !opponentTurn) lastPower = strikePower;
    SetAimingActive(false);
    HideMessagePanel();

    if (opponentTurn) return;
    switch (controlScheme[currentPlayer]) {
        case ControlScheme::Drag:
            if (dragHintPending) {
                dragHintPending = false;
                dragHint->gameObject().SetActive(false);
            }
            break;
        case ControlScheme::StrokeSlider:
            if (strokeHintPending) {
                strokeHintPending = false;
                strokeHint->gameObject().SetActive(false);
            }
            break;
        case ControlScheme::PowerSlider:
            break;
    }
}

ENG_REGISTER_TYPE(GameController, eng::Behaviour) {
    type.Method("OnPowerPressed", &GameController::OnPowerPressed);
    type.Method("OnPowerReleased", &GameController::OnPowerReleased);
    type.Method("LockTouchAim", &GameController::LockTouchAim);
    type.Method("OnPowerChanged", &GameController::OnPowerChanged);
    type.Method("OnPowerSliderUp", &GameController::OnPowerSliderUp);
    type.Method("OnStrokeSliderChanged", &GameController::OnStrokeSliderChanged);
    type.Method("ShootWithPower", &GameController::ShootWithPower);
}

}  // namespace feltline
