// Placing the cue ball by hand: the finger drags it within the area the game type and the rack allow,
// the visible ball is lifted a little and a marker under it turns and pulses.
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "game/match/game_controller.h"

namespace feltline {

namespace {
constexpr float kSideLimit = 11.5f;     // |x| on the table
constexpr float kEndLimit = 24.3f;      // |z| on the table
constexpr float kHeadLine = -12.f;      // the far limit before the rack's first shot, and in the variant
constexpr float kVariantRadius = 4.5f;  // the variant keeps the ball this close to the head spot
constexpr int kTopView = 2;
constexpr float kMarkerTurnRate = 50.f;  // degrees per second
constexpr float kMarkerPulseLength = 1.8f;
constexpr float kMarkerPulseRate = 2.f;
constexpr float kLiftSmoothTime = 0.15f;  // seconds
}  // namespace

void GameController::MoveBallInHand() {
    eng::Vector3 p = cueBall->position();
    const Vector2 v = rotationVelocity;
    if (cameraView == kTopView) {
        // Seen from above, a drag to the right runs toward -z and a drag upward toward +x.
        p = {p.x + v.y, p.y, p.z - v.x};
    } else {
        p = p + (cueRoot->right() * v.x + cueRoot->forward() * v.y) / 2.f;
    }
    cueBall->setPosition(p);
    ClampBallInHand();

    const eng::Vector3 ball = cueBall->position();
    ballInHandRing->setPosition({ball.x, ballInHandRing->position().y, ball.z});
    ballInHandRing->Rotate({0.f, kMarkerTurnRate * eng::Time::deltaTime(), 0.f}, eng::Space::Self);
    ballInHandRingScaler->setLocalScale({handLift, handLift, 1.f});
    const float k = eng::Mathf::PingPong(kMarkerPulseRate * eng::Time::time(), kMarkerPulseLength);
    ballInHandRing->setLocalScale({1.f + k, 1.f, 1.f + k});
}

void GameController::ClampBallInHand() {
    if (gameType == 2) {
        const Vector3 offset = cueBall->position() - cueBallSpot;
        if (offset.magnitude() > kVariantRadius) cueBall->setPosition(cueBallSpot + offset.normalized() * kVariantRadius);
    }
    const Vector3 p = cueBall->position();
    const float far = shotsThisRack == 0 || gameType == 2 ? kHeadLine : kEndLimit;
    const float z = p.z > far ? far : (p.z < -kEndLimit ? -kEndLimit : p.z);
    const float x = eng::Mathf::Clamp(p.x, -kSideLimit, kSideLimit);
    cueBall->setPosition({x, p.y, z});
    cueRoot->setPosition(cueBall->position());
    if (cueBallBody->velocity().magnitude() > 0.f) cueBallBody->setVelocity(Vector3::zero());
}

void GameController::UpdateHandLift() {
    // Also on the computer's turn: its ball rises until it has placed it.
    handLiftTarget = ballInHand ? 1.f : 0.f;
    handLift = eng::Mathf::SmoothDamp(handLift, handLiftTarget, handLiftVelocity, kLiftSmoothTime, eng::Mathf::Infinity,
                                      eng::Time::deltaTime());
    cueBallModelTransform->setLocalPosition({0.f, handLift, 0.f});
}

}  // namespace feltline
