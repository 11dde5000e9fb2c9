// Touch aiming, pinch zoom, the spin knob and the cue rig.
//
// One finger turns the yaw (with inertia after a quick release) and tilts the view when the drag is mostly
// vertical; two fingers pinch the aim camera in and out; in spin mode the finger moves the spin knob. The
// cue rig follows the aim, rises over what lies behind the cue ball and glides between its aiming pose and
// its rest pose. On the desktop the engine turns a mouse drag into the finger and the wheel into the pinch.
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "game/match/game_controller.h"
#include "game/table/transform_util.h"

namespace feltline {

namespace {
using eng::Vector2;
using eng::Vector3;
using eng::Mathf::Abs;
using eng::Mathf::Clamp;

constexpr float kInfinity = eng::Mathf::Infinity;

// A drag's speed in pixels per second, held to this range, over this divisor gives its speed factor.
constexpr float kDragSpeedMin = 1.f;
constexpr float kDragSpeedMax = 1000.f;
constexpr float kDragSpeedDivisor = 120.f;
constexpr float kMaxTurnPerFrame = 11.f;    // degrees, before the sensitivity
constexpr float kInertiaStartSpeed = 0.5f;  // degrees per frame at the release
constexpr float kInertiaDecay = 0.951f;     // per frame
constexpr float kInertiaStopSpeed = 0.0001f;
constexpr float kTiltRatio = 4.f;  // a drag tilts only when more than this many times as vertical as wide
constexpr float kPitchMin = 10.f, kPitchMax = 70.f;  // degrees
constexpr float kPinchZoomFactor = 5.f;
constexpr float kCameraDistanceMin = 10.f, kCameraDistanceMax = 45.f;

constexpr float kKnobSpeed = 4.f;         // canvas units per degree of finger movement
constexpr float kIndicatorDivisor = 6.f;  // the indicator shows the knob shrunk by this
constexpr float kTipOffsetDivisor = 3.f;  // tip offset = knob / (this * radius): at most 1/3 unit

constexpr float kYawSmoothTime = 0.05f;  // seconds
constexpr float kPitchSmoothTime = 0.2f;
constexpr float kElevationSmoothTime = 0.07f;
constexpr float kModelAimSmoothTime = 0.3f;
constexpr float kModelAimAngleSmoothTime = 0.15f;
constexpr float kModelRestSmoothTime = 0.4f;
constexpr float kModelRestAngleSmoothTime = 0.3f;

constexpr float kCastLength = 100.f;
constexpr float kElevationCastRadius = 0.11f;
constexpr float kElevationClearance = 0.44f;  // the cue aims this far over the obstacle it clears
constexpr float kPullTravel = 3.5f;           // units of cue travel at full pull-back
constexpr float kTipGap = 0.6f;               // the tip's distance behind the ball's surface at rest
constexpr float kStickScaleMin = 1.f, kStickScaleMax = 21.8f;
constexpr float kStickScaleReach = 1.f;  // the stick reaches this far past the obstacle

constexpr float kRestSideShown = 1.f;  // the rest point's shift along the cue's right
constexpr float kRestSideAway = 4.f;
constexpr float kRestRadius = 32.f;  // a put-away cue rests at most this far from the table's centre
constexpr Vector3 kTableCentre{0.f, kBallHeight, 0.f};
constexpr Vector3 kModelRestLocal{0.f, 0.f, 6.f};
constexpr float kModelAngleEaseDistance = 10.f;  // the put-away model turns once within this of its rest
constexpr float kModelHideDistance = 1.f;
constexpr float kEulerSettled = 0.0001f;  // a model angle at or below this is left alone
constexpr float kEulerTarget = 0.00001f;

constexpr float kOrbitSwing = 180.f;    // degrees of yaw from one end of the orbit's run to the other
constexpr float kOrbitZDivisor = 4.5f;  // the orbit anchor's z runs between -20 and 20

// A model angle above the settled value eases toward (nearly) zero along the shorter arc.
float EaseModelAngle(float angle, float& velocity, float smoothTime, float dt) {
    if (angle <= kEulerSettled) return angle;
    return eng::Mathf::SmoothDampAngle(angle, kEulerTarget, velocity, smoothTime, kInfinity, dt);
}
}  // namespace

// ----------------------------------------------------------------------------------------------- touches

void GameController::HandleAimTouches() {
    const int touches = eng::Input::touchCount();
    if (touches == 1) {
        primaryTouch = eng::Input::GetTouch(0);
        const eng::Touch& touch = primaryTouch;
        switch (touch.phase) {
            case eng::TouchPhase::Began:
                rotationVelocity = Vector2::zero();
                rotationInertia = false;
                if (ballInHand || !ballsStopped) touchRotateEnabled = true;
                else if (controlScheme[currentPlayer] == ControlScheme::Drag) touchRotateEnabled = dragIdle;
                // otherwise the power controls decide
                break;
            case eng::TouchPhase::Moved: {
                if (!touchRotateEnabled) break;
                const Vector2 d = touch.deltaPosition;
                touchSpeedFactor =
                    Clamp(d.magnitude() / touch.deltaTime, kDragSpeedMin, kDragSpeedMax) / kDragSpeedDivisor;
                // No movement in no time gives 0/0: keep the last velocity so nothing downstream sees a NaN.
                if (std::isnan(touchSpeedFactor)) break;
                const auto turn = [&](float pixels) {
                    return Clamp(touchSpeedFactor * (pixels / uiScale / touchDivisor), -kMaxTurnPerFrame,
                                 kMaxTurnPerFrame) *
                           aimSensitivity;
                };
                const Vector2 velocity(turn(d.x), turn(d.y));
                // Guards a screen scale of zero (0/0) the same way.
                if (std::isnan(velocity.x) || std::isnan(velocity.y)) break;
                rotationVelocity = velocity;
                break;
            }
            case eng::TouchPhase::Stationary:
            case eng::TouchPhase::Canceled:
                rotationVelocity = Vector2::zero();
                break;
            case eng::TouchPhase::Ended:
                if (Abs(rotationVelocity.x) > kInertiaStartSpeed) rotationInertia = true;
                else rotationVelocity.x = 0.f;
                rotationVelocity.y = 0.f;
                break;
        }
        return;
    }
    if (touches != 2) return;
    // With two fingers the one-finger velocity is left as it was.
    if (spinMode || !frameRunning || cameraView == CameraView::Top || ballInHand || !pinchZoomOn) return;
    pinchTouchA = eng::Input::GetTouch(0);
    pinchTouchB = eng::Input::GetTouch(1);
    const eng::Touch& a = pinchTouchA;
    const eng::Touch& b = pinchTouchB;
    const float previous = Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    const float current = Vector2::Distance(a.position, b.position);
    // Spreading the fingers brings the camera closer.
    const float distance = Clamp(cameraDistance + (previous - current) / uiScale / touchDivisor * kPinchZoomFactor,
                                 kCameraDistanceMin, kCameraDistanceMax);
    if (!std::isnan(distance)) cameraDistance = distance;
}

void GameController::DecayAimInertia() {
    if (!rotationInertia) return;
    // The decay applies from the frame of the release on.
    rotationVelocity.x *= kInertiaDecay;
    if (Abs(rotationVelocity.x) < kInertiaStopSpeed || spinMode || ballInHand) {
        rotationVelocity.x = 0.f;
        rotationInertia = false;
    }
}

void GameController::UpdateSpinKnob() {
    const float radius = static_cast<float>(spinKnobRadius);
    Vector2 knob = spinKnob->anchoredPosition() + rotationVelocity * kKnobSpeed;
    if (knob.magnitude() > radius) knob = knob.normalized() * radius;
    spinKnob->setAnchoredPosition(knob);
    spinIndicator->setAnchoredPosition(knob / kIndicatorDivisor);
    cueTipOffset = knob / (kTipOffsetDivisor * radius);
    sideSpin = -knob.x / radius;
    topSpin = knob.y / radius;
}

void GameController::ResetSpin() {
    spinKnob->setAnchoredPosition(Vector2::zero());
    spinIndicator->setAnchoredPosition(Vector2::zero());
    topSpin = 0.f;
    sideSpin = 0.f;
    spinActive = false;
    cueTipOffset = Vector2::zero();
    TransformUtil::SetLocalPositionX(*cueStickScaler, 0.f);
}

// ----------------------------------------------------------------------------------------------- aim and cue

void GameController::UpdateAimAndCue() {
    const float dt = eng::Time::deltaTime();
    if (frameRunning && !spinMode) {
        aimAnglesTarget.x += rotationVelocity.x;
        aimAngles.x = eng::Mathf::SmoothDampAngle(aimAngles.x, aimAnglesTarget.x, aimAngleVelocity.x, kYawSmoothTime,
                                                  kInfinity, dt);
        if (cameraView != CameraView::Top && Abs(rotationVelocity.y) > kTiltRatio * Abs(rotationVelocity.x))
            aimAngles.y -= rotationVelocity.y;
    }

    // The cue rises over whatever lies behind the cue ball; with nothing there it keeps its last target.
    if (ballsStopped) {
        const Vector3 origin = cueRoot->position();
        const Vector3 back = -cueRoot->forward();
        if (eng::Physics::SphereCast(origin, kElevationCastRadius, back, scratchHit, kCastLength, cueBallPathMask)) {
            const Vector3 over = scratchHit.point + Vector3(0.f, kElevationClearance, 0.f);
            cueElevationTarget = Vector3::Angle(back, over - origin);
        }
    }
    cueElevation = eng::Mathf::SmoothDampAngle(cueElevation, cueElevationTarget, cueElevationVelocity,
                                               kElevationSmoothTime, kInfinity, dt);
    Vector3 pivot = cuePivot->localEulerAngles();
    pivot.x = cueElevation;
    cuePivot->setLocalEulerAngles(pivot);

    cueOffset->setLocalPosition({cueTipOffset.x, cueTipOffset.y, -(cuePullBack * kPullTravel + kTipGap)});

    // On the computer's turn the cue keeps the yaw the computer gives it; the finger still turns the camera.
    if (!opponentTurn) {
        cueYaw = aimAngles.x;
        cueRoot->setEulerAngles({0.f, aimAngles.x, 0.f});
    }

    aimAngles.y = Clamp(aimAngles.y, kPitchMin, kPitchMax);
    cameraPitch =
        eng::Mathf::SmoothDampAngle(cameraPitch, aimAngles.y, cameraPitchVelocity, kPitchSmoothTime, kInfinity, dt);
    cameraRotation = eng::Quaternion::Euler(cameraPitch, aimAngles.x, 0.f);
    aimCameraAnchor->setRotation(cameraRotation);
    orbitCameraAnchor->setRotation(cameraRotation);
    Vector3 orbit = orbitCameraAnchor->position();
    orbit.z = (eng::Mathf::PingPong(aimAngles.x, kOrbitSwing) - kOrbitSwing / 2.f) / kOrbitZDivisor;
    orbitCameraAnchor->setPosition(orbit);

    if (ballsStopped) UpdateAimGuide();
}

void GameController::EaseCueModel() {
    const float dt = eng::Time::deltaTime();
    const auto easeAngles = [&](float smoothTime) {
        const Vector3 e = cueModel->localEulerAngles();
        cueModel->setLocalEulerAngles({EaseModelAngle(e.x, cueModelAngleVelocityX, smoothTime, dt),
                                       EaseModelAngle(e.y, cueModelAngleVelocityY, smoothTime, dt),
                                       EaseModelAngle(e.z, cueModelAngleVelocityZ, smoothTime, dt)});
    };
    const eng::Transform* parent = cueModel->parent();
    if (parent == cueOffset.get()) {
        cueModel->setLocalPosition(Vector3::SmoothDamp(cueModel->localPosition(), Vector3::zero(), cueModelVelocity,
                                                       kModelAimSmoothTime, kInfinity, dt));
        easeAngles(kModelAimAngleSmoothTime);
    } else if (parent == cueRestParent.get()) {
        const Vector3 local = Vector3::SmoothDamp(cueModel->localPosition(), kModelRestLocal, cueModelVelocity,
                                                  kModelRestSmoothTime, kInfinity, dt);
        cueModel->setLocalPosition(local);
        const float left = Vector3::Distance(local, kModelRestLocal);
        if (left < kModelAngleEaseDistance) easeAngles(kModelRestAngleSmoothTime);
        if (left < kModelHideDistance) {
            const int cue = cueChoice[currentPlayer];
            if (cue < 0 || cue >= kCueCount) {
                eng::Log::Warning("GameController.EaseCueModel: cue choice ", cue, " of player ", currentPlayer,
                                  " is not a cue (0-", kCueCount - 1, "); nothing hidden");
                return;
            }
            if (cueVariants[cue]->activeSelf()) {
                cueVariants[cue]->SetActive(false);
                aimingCueObject->SetActive(false);
            }
        }
    }
}

void GameController::UpdateCueStick() {
    Vector3 local = cueStickScaler->localPosition();
    local.z = -kPullTravel * cuePullBack - Vector3::Distance(cueOffset->position(), cueModel->position());
    cueStickScaler->setLocalPosition(local);
    // The stick stops just past the first thing behind the ball; with nothing there it keeps its length.
    if (eng::Physics::Raycast(cueRoot->position(), -cueRoot->forward(), scratchHit, kCastLength, cueClearanceMask))
        TransformUtil::SetScaleZ(*cueStickScaler,
                                 Clamp(scratchHit.distance + kStickScaleReach, kStickScaleMin, kStickScaleMax));
    if (spinMode) TransformUtil::SetLocalPositionX(*cueStickScaler, cueTipOffset.x);
}

void GameController::PlaceCue(bool show) {
    if (show) {
        const int chosen = cueChoice[currentPlayer];
        if (chosen < 0 || chosen >= kCueCount)
            eng::Log::Warning("GameController.PlaceCue: cue choice ", chosen, " of player ", currentPlayer,
                              " is not a cue (0-", kCueCount - 1, "); no cue shown");
        for (int i = 0; i < kCueCount; ++i) {
            if (i == chosen) {
                cueVariants[i]->SetActive(true);
                aimingCueObject->SetActive(true);
            } else if (cueVariants[i]->activeSelf()) {
                cueVariants[i]->SetActive(false);
            }
        }
    }

    const Vector3 forward = cueRoot->forward();
    cueRestPoint->setPosition(cueBall->position() - forward * kCastLength);
    if (eng::Physics::Raycast(cueRestPoint->position(), forward, scratchHit, kCastLength, cuePlacementMask)) {
        cueRestPoint->setPosition(scratchHit.point + cueRoot->right() * (show ? kRestSideShown : kRestSideAway));
    } else if (!show) {
        const Vector3 fromCentre = cueRestPoint->position() - kTableCentre;
        if (fromCentre.magnitude() > kRestRadius)
            cueRestPoint->setPosition(kTableCentre + fromCentre.normalized() * kRestRadius);
    }
    cueRestPoint->setRotation(eng::Quaternion::LookRotation(cueBall->position() - cueRestPoint->position()));

    // The change of parent keeps the model's world pose; EaseCueModel then glides it into place.
    if (show) {
        Vector3 pivot = cuePivot->localEulerAngles();
        pivot.x = 0.f;
        cuePivot->setLocalEulerAngles(pivot);
        cueModel->SetParent(&*cueOffset, true);
    } else {
        cueModel->SetParent(&*cueRestParent, true);
    }
}

}  // namespace feltline
