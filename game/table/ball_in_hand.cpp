// Placing the cue ball by hand: the finger drags it within the area the game type and the rack allow,
// the visible ball is lifted a little and a marker under it turns and pulses.
#include <algorithm>
#include <cmath>

#include "content/vocabulary/table_layout.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "game/match/game_controller.h"

namespace feltline {

namespace {
using eng::Vector3;

constexpr float kVariantRadius = 4.5f;   // the variant keeps the ball this close to the head spot
constexpr float kMarkerTurnRate = 50.f;  // degrees per second
constexpr float kMarkerPulseLength = 1.8f;
constexpr float kMarkerPulseRate = 2.f;
constexpr float kLiftSmoothTime = 0.15f;  // seconds
constexpr float kBallGap = 1.f;           // centre to centre: one ball diameter
constexpr float kTouchSlack = 1e-3f;      // a stopped ball rests this far short of touching
}  // namespace

// The cue ball is never put down inside another ball: a move toward one stops where the two touch. A
// ball that already lies in one (a spot taken by a ball) may move anywhere, so that it can be dragged clear.
void GameController::KeepBallInHandClear(Vector3 before) {
    const Vector3 target = cueBall->position();
    const float dx = target.x - before.x, dz = target.z - before.z;
    const float a = dx * dx + dz * dz;
    if (a <= 0.f) return;
    float first = 1.f;  // the fraction of the move made before the first touch
    for (const auto& ball : balls) {
        if (!ball->activeSelf()) continue;
        const Vector3 o = ball->transform().position();
        if (eng::Mathf::Abs(o.y - before.y) >= kBallGap) continue;  // not on the cloth (parked below it)
        const float fx = before.x - o.x, fz = before.z - o.z;
        const float distance = std::sqrt(fx * fx + fz * fz);
        if (distance < kBallGap - kTouchSlack) continue;  // lying in it already: free to leave
        const float b = 2.f * (fx * dx + fz * dz);
        if (distance < kBallGap) {  // touching: it may move away, not in
            if (b < 0.f) first = 0.f;
            continue;
        }
        const float c = distance * distance - kBallGap * kBallGap;
        const float disc = b * b - 4.f * a * c;
        if (disc < 0.f) continue;
        const float t = (-b - std::sqrt(disc)) / (2.f * a);
        if (t >= 0.f && t < first) first = t;
    }
    if (first >= 1.f) return;
    first = std::max(0.f, first - kTouchSlack / std::sqrt(a));
    const Vector3 stop{before.x + dx * first, target.y, before.z + dz * first};
    cueBall->setPosition(stop);
    cueRoot->setPosition(stop);
}

void GameController::MoveBallInHand() {
    const Vector3 before = cueBall->position();
    eng::Vector3 p = before;
    const Vector2 v = rotationVelocity;
    if (cameraView == CameraView::Top) {
        // Seen from above, a drag to the right runs toward -z and a drag upward toward +x.
        p = {p.x + v.y, p.y, p.z - v.x};
    } else {
        p = p + (cueRoot->right() * v.x + cueRoot->forward() * v.y) / 2.f;
    }
    cueBall->setPosition(p);
    ClampBallInHand();
    KeepBallInHandClear(before);

    const eng::Vector3 ball = cueBall->position();
    ballInHandRing->setPosition({ball.x, ballInHandRing->position().y, ball.z});
    ballInHandRing->Rotate({0.f, kMarkerTurnRate * eng::Time::deltaTime(), 0.f}, eng::Space::Self);
    ballInHandRingScaler->setLocalScale({handLift, handLift, 1.f});
    const float k = eng::Mathf::PingPong(kMarkerPulseRate * eng::Time::time(), kMarkerPulseLength);
    ballInHandRing->setLocalScale({1.f + k, 1.f, 1.f + k});
}

void GameController::ClampBallInHand() {
    if (gameType == GameType::EightBallVariant) {
        const Vector3 offset = cueBall->position() - cueBallSpot;
        if (offset.magnitude() > kVariantRadius)
            cueBall->setPosition(cueBallSpot + offset.normalized() * kVariantRadius);
    }
    const Vector3 p = cueBall->position();
    // One radius inside the cushion noses; no further forward than the head line before the rack's first
    // shot, and always in the variant.
    const content::TableLayout& table = content::Table();
    const eng::Vector2 area = table.placementHalfSize();
    const float far = shotsThisRack == 0 || gameType == GameType::EightBallVariant ? table.headSpot().z : area.y;
    const float z = p.z > far ? far : (p.z < -area.y ? -area.y : p.z);
    const float x = eng::Mathf::Clamp(p.x, -area.x, area.x);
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
