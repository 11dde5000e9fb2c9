// The computer opponent's cue: it turns in small steps onto the chosen pot, or sweeps a full turn for a
// shot off one cushion, then draws back, pushes through and strikes like a player.
#include <cmath>

#include "content/vocabulary/names.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/strings.h"
#include "engine/physics/physics.h"
#include "game/match/game_controller.h"
#include "game/table/computer_opponent.h"

namespace feltline {

namespace {
using eng::Vector3;
using namespace computer;

constexpr float kCastRadius = 0.49f;
constexpr float kCastLength = 100.f;
constexpr float kStepDelay = 0.1f;    // seconds before the first aim or sweep step
constexpr float kStepPeriod = 0.01f;  // seconds between steps (at most one a frame)
constexpr float kFineStep = 0.04f;    // degrees per aim step at a ball farther than kNearTarget
constexpr float kCoarseStep = 0.2f;   // degrees per aim step at a near ball
constexpr float kNearTarget = 4.f;
constexpr float kAligned = 2.f;        // degrees between the ball's way out and the pocket line
constexpr float kGuardDistance = 9.f;  // the cue ball must not run on to a pocket jaw this near
constexpr float kFullTurn = 360.f;
constexpr float kAimPowerDistance = 70.f;
constexpr float kSweepStep = 0.8f;  // degrees per sweep step: 451 steps pass a full turn
constexpr float kSweepPowerDistance = 75.f;
constexpr float kStrokeDelay = 1.1f;
constexpr float kDrawBack = 0.03f;       // pull-back per stroke step while drawing back
constexpr float kPushThrough = -0.065f;  // while pushing through
constexpr float kFullPull = 1.f;

// The ball's number from its object's name, or 0 (no ball) when the name is not a number.
int BallNumber(const eng::RaycastHit& hit) {
    if (!hit.collider) return 0;
    const std::string& name = hit.collider->gameObject().name();
    const auto n = eng::Strings::ParseInt(name);
    if (!n || *n < 1 || *n > kBallCount) {
        eng::Log::Warning("GameController: the computer met '", name, "', which is not a ball by its number");
        return 0;
    }
    return *n;
}

const char* KindName(ComputerShot kind) {
    switch (kind) {
        case ComputerShot::Plain:
            return "plain";
        case ComputerShot::Aimed:
            return "aimed";
        case ComputerShot::Cushion:
            return "cushion";
    }
    return "plain";
}
}  // namespace

void GameController::AiFace(Vector3 point) {
    cueRoot->LookAt(point);
    cueYaw = cueRoot->eulerAngles().y;
    cueRoot->setEulerAngles({0.f, cueYaw, 0.f});  // level, whatever the heights
}

void GameController::AiTurnCue(float degrees) {
    cueYaw += degrees;
    cueRoot->setEulerAngles({0.f, cueYaw, 0.f});
}

void GameController::AiStartAimAtPocket(int pocket) {
    const Vector3 target = balls[aiTargetBall]->transform().position();
    AiFace(target);
    aiTargetToPocket = pocketPositions[pocket] - target;
    aiPocket = pocket;
    aiAimStep = Vector3::Distance(cueBall->position(), target) > kNearTarget ? kFineStep : kCoarseStep;
    const Vector3 a = cueRoot->position() - target;
    const Vector3 b = aiTargetToPocket;
    const float side = a.z * b.x - a.x * b.z;
    if (side > 0.f) aiTurnRight = true;
    else if (side < 0.f) aiTurnRight = false;
    aiAimTurned = 0.f;
    aiShotKind = ComputerShot::Aimed;
    PlaceCue(true);  // the player watches the cue turn onto the shot
    CancelInvoke(kAimStep);
    InvokeRepeating(kAimStep, kStepDelay, kStepPeriod);
}

void GameController::AiAimStep() {
    AiTurnCue(aiTurnRight ? aiAimStep : -aiAimStep);
    aiAimTurned += aiAimStep;
    const Vector3 from = cueBall->position();
    eng::RaycastHit hit;
    if (!eng::Physics::SphereCast(from, kCastRadius, cueRoot->forward(), hit, kCastLength, objectBallPathMask)) {
        AiPlainShot();
        return;
    }
    const int n = BallNumber(hit);
    const bool ownCleared = groupPocketed[static_cast<int>(playerGroup[1])] == kGroupSize;
    const bool illegal =
        n == 0 || (n == kEightBallIndex + 1 && !ownCleared) ||
        (n != kEightBallIndex + 1 && groupsDecided && n / 8 != static_cast<int>(playerGroup[currentPlayer]));
    if (illegal) {
        AiPlainShot();
        return;
    }
    if (Vector3::Angle(aiTargetToPocket, -hit.normal) >= kAligned) {
        // A thin cut can jump the window on every step; a full turn without a shot is given up.
        if (aiAimTurned > kFullTurn) AiPlainShot();
        return;
    }
    if (difficulty >= 1) {
        // The guide's path of the cue ball after the contact, for this very yaw.
        UpdateAimGuide();
        eng::RaycastHit after;
        if (eng::Physics::Raycast(ghostBallPoint, cueBallPathMarker->forward(), after, kCastLength, cueClearanceMask) &&
            after.collider && after.collider->CompareTag(names::kPocketJawTag) && after.distance < kGuardDistance) {
            AiPlainShot();
            return;
        }
    }
    CancelInvoke(kAimStep);
    const Vector3 target = balls[aiTargetBall]->transform().position();
    aiPower =
        (Vector3::Distance(from, target) + Vector3::Distance(target, pocketPositions[aiPocket])) / kAimPowerDistance;
    AiStartStroke();
}

void GameController::AiStartRailSweep() {
    if (gameType != GameType::NineBall) {
        if (groupPocketed[static_cast<int>(playerGroup[1])] == kGroupSize) {
            aiTargetBall = kEightBallIndex;
        } else {
            const int group = groupsDecided ? static_cast<int>(playerGroup[currentPlayer]) : 0;
            const int first = group == 0 ? 0 : kEightBallIndex + 1;
            aiTargetBall = 0;
            for (int i = first; i < first + kGroupSize; ++i)
                if (balls[i]->activeSelf()) {
                    aiTargetBall = i;
                    break;
                }
        }
    }
    if (difficulty == 0) {
        AiPlainShot();
        return;
    }
    AiFace(balls[aiTargetBall]->transform().position());
    aiSweepStartYaw = cueYaw;
    aiRailShotFound = false;
    aiSweepSteps = 0;
    aiShotKind = ComputerShot::Cushion;
    PlaceCue(true);
    CancelInvoke(kRailSweepStep);
    InvokeRepeating(kRailSweepStep, kStepDelay, kStepPeriod);
}

void GameController::AiRailSweepStep() {
    AiTurnCue(kSweepStep);
    ++aiSweepSteps;
    const Vector3 from = cueBall->position();
    eng::RaycastHit first;
    if (eng::Physics::SphereCast(from, kCastRadius, cueRoot->forward(), first, kCastLength, cueClearanceMask) &&
        first.collider && first.collider->CompareTag(names::kCushionTag)) {
        // The rebound of this yaw, worked out by the guide itself: the one the strike will play.
        UpdateAimGuide();
        eng::RaycastHit second;
        if (eng::Physics::SphereCast(ghostBallPoint, kCastRadius, reflectedDirection, second, kCastLength,
                                     objectBallPathMask)) {
            const int n = BallNumber(second);
            bool found = false;
            if (gameType == GameType::NineBall) {
                found = n == aiTargetBall + 1;
            } else if (n == kEightBallIndex + 1) {
                found = groupPocketed[static_cast<int>(playerGroup[1])] == kGroupSize;
            } else if (n != 0) {
                found = n / 8 == static_cast<int>(playerGroup[currentPlayer]);
            }
            if (found) {
                aiRailShotFound = true;
                CancelInvoke(kRailSweepStep);
                aiPower = (Vector3::Distance(from, ghostBallPoint) + Vector3::Distance(ghostBallPoint, second.point)) /
                          kSweepPowerDistance;
                AiStartStroke();
                return;
            }
        }
    }
    // Counted in steps: a sum of 0.8s in floats may pass 360 a step early or late.
    if (static_cast<float>(aiSweepSteps) * kSweepStep > kFullTurn) {
        CancelInvoke(kRailSweepStep);
        AiPlainShot();
    }
}

void GameController::AiStartStroke() {
    PlaceCue(true);
    strokeStep = kDrawBack;
    CancelInvoke(kStrokeStep);
    InvokeRepeating(kStrokeStep, kStrokeDelay, kStepPeriod);
}

void GameController::AiStrokeStep() {
    cuePullBack += strokeStep;
    if (cuePullBack > kFullPull) strokeStep = kPushThrough;
    if (cuePullBack > 0.f) return;
    CancelInvoke(kStrokeStep);
    eng::Log::Info("computer: ", KindName(aiShotKind), " shot at ball ", aiTargetBall + 1, ", power ",
                   eng::FormatFloat(aiPower));
    Shoot(aiPower);
}

ENG_REGISTER_TYPE(GameController, eng::Behaviour) {
    type.Method(kAimStep, &GameController::AiAimStep);
    type.Method(kRailSweepStep, &GameController::AiRailSweepStep);
    type.Method(kStrokeStep, &GameController::AiStrokeStep);
}

}  // namespace feltline
