// The computer opponent's choice of shot: when to think, where to put the cue ball in hand, which ball
// and pocket to play, whether its strength lets it aim, and the plain shot straight at a ball.
//
// Everything runs from timers by method name, so a new rack or leaving the match (both cancel every
// timer of the controller) ends whatever the computer was about to do.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/physics/physics.h"
#include "game/match/game_controller.h"
#include "game/table/computer_opponent.h"

namespace feltline {

namespace {
using eng::Vector3;
using namespace computer;

constexpr float kThinkDelay = 1.f;      // seconds from the start of a turn (or a placement) to the choice
constexpr float kCastRadius = 0.48f;    // the reach and path tests: a hair under a ball
constexpr float kReachShortfall = 1.f;  // the reach test stops this far short of the ball's centre
constexpr float kPathStart = 1.f;       // the path test starts this far from the ball's centre
constexpr float kBehindLength = 100.f;  // the plain shot's look behind the cue ball
constexpr float kSoftFactor = 1.5f, kFirmFactor = 3.5f;
constexpr float kPowerDistance = 65.f;  // units of distance per unit of power per unit of factor
constexpr float kBreakPower = 0.87f;
constexpr float kGoodRating = 100.f;  // over this a pot needs a cut of less than 80 degrees

// Where the computer may drop the cue ball in hand: the middle of the table, or in the variant a strip
// just behind the head line.
constexpr float kPlaceHalfSide = 8.f;
constexpr float kPlaceHalfWidthVariant = 4.5f;
constexpr float kPlaceNearZVariant = -13.f, kPlaceFarZVariant = -12.f;
// A spot is clear when no ball on the table is nearer than this: touching balls would be pushed apart
// by the physics between shots, and the computer's casts would start inside a ball.
constexpr float kPlaceClearance = 1.05f;
constexpr int kPlaceDraws = 64;      // random draws before the area is searched in order
constexpr float kPlaceGrid = 0.25f;  // step of that search

// The strength gates: aimed pots allowed while the visit's pot count is below these (difficulty 0, 1;
// difficulty 2 is never gated).
constexpr int kGroupGate[2] = {2, 4};
constexpr int kNineGate[2] = {2, 3};

int FirstIndexOf(const float* values, int count, float value) {
    for (int i = 0; i < count; ++i)
        if (values[i] == value) return i;
    return 0;
}
}  // namespace

bool GameController::AiReachable(int ballIndex) {
    const Vector3 from = cueBall->position();
    const Vector3 to = balls[ballIndex]->transform().position() - from;
    const float length = to.magnitude() - kReachShortfall;
    if (length <= 0.f) return true;  // touching the cue ball: nothing can lie between
    const int mask = gameType == GameType::NineBall ? objectBallPathMask : cueBallPathMask;
    return !eng::Physics::SphereCast(from, kCastRadius, to.normalized(), scratchHit, length, mask);
}

float GameController::AiRating(int ballIndex, int pocket, bool pathTest) {
    const Vector3 ball = balls[ballIndex]->transform().position();
    const Vector3 toPocket = pocketPositions[pocket] - ball;
    if (pathTest) {
        const Vector3 dir = toPocket.normalized();
        if (eng::Physics::SphereCast(ball + dir * kPathStart, kCastRadius, dir, scratchHit, toPocket.magnitude(),
                                     objectBallPathMask))
            return 0.f;
    }
    return Vector3::Angle(cueRoot->position() - ball, toPocket);
}

void GameController::AiRateByAngle(int ballIndex) {
    for (int p = 0; p < kPocketCount; ++p) aiPocketAngles[p] = AiRating(ballIndex, p, false);
}

int GameController::AiFirstBestPocket() const {
    const float best = *std::max_element(aiPocketAngles.begin(), aiPocketAngles.end());
    return FirstIndexOf(aiPocketAngles.data(), kPocketCount, best);
}

void GameController::AiScheduleShot() {
    aiShotDeferred = false;
    // One thinker per turn, however often the turn is handed over.
    CancelInvoke(kThinkGroupGame);
    CancelInvoke(kThinkNineBall);
    if (gameType == GameType::EightBall || gameType == GameType::EightBallVariant) {
        Invoke(kThinkGroupGame, kThinkDelay);
    } else if (gameType == GameType::NineBall) {
        aiTargetBall = lowestBall;
        Invoke(kThinkNineBall, kThinkDelay);
    }
}

void GameController::AiThinkGroupGame() {
    if (!breakDone) {
        AiPlainShot();
    } else if (ballInHand) {
        AiPlaceCueBall();
    } else if (groupPocketed[static_cast<int>(playerGroup[1])] == kGroupSize) {
        AiChooseEightBallShot();
    } else {
        AiChooseGroupShot();
    }
}

void GameController::AiThinkNineBall() {
    if (!breakDone) {
        AiPlainShot();
        return;
    }
    if (ballInHand) {
        AiPlaceCueBall();
        return;
    }
    if (!AiReachable(aiTargetBall)) {
        AiStartRailSweep();
        return;
    }
    AiRateByAngle(aiTargetBall);  // no path test and no minimum in nine-ball
    const int pocket = AiFirstBestPocket();
    if (difficulty >= 2 || aiPreciseCount < kNineGate[std::max(difficulty, 0)]) AiStartAimAtPocket(pocket);
    else AiPlainShot();
}

bool GameController::AiSpotClear(Vector3 spot) const {
    for (int i = 0; i < kBallCount; ++i)
        if (balls[i]->activeSelf() && Vector3::Distance(balls[i]->transform().position(), spot) < kPlaceClearance)
            return false;
    return true;
}

void GameController::AiPlaceCueBall() {
    const bool variant = gameType == GameType::EightBallVariant;
    const float xMin = variant ? -kPlaceHalfWidthVariant : -kPlaceHalfSide;
    const float xMax = -xMin;
    const float zMin = variant ? kPlaceNearZVariant : -kPlaceHalfSide;
    const float zMax = variant ? kPlaceFarZVariant : kPlaceHalfSide;

    // Drawn at random like a person's drop, but never onto another ball.
    bool placed = false;
    Vector3 spot;
    for (int draw = 0; draw < kPlaceDraws && !placed; ++draw) {
        spot = {eng::Random::Range(xMin, xMax), kBallHeight, eng::Random::Range(zMin, zMax)};
        placed = AiSpotClear(spot);
    }
    for (float z = zMin; z <= zMax && !placed; z += kPlaceGrid)
        for (float x = xMin; x <= xMax && !placed; x += kPlaceGrid) {
            spot = {x, kBallHeight, z};
            placed = AiSpotClear(spot);
        }
    if (placed) {
        cueBall->setPosition(spot);
    } else {
        eng::Log::Warning("GameController.AiPlaceCueBall: no clear spot in the placement area; the cue ball stays at (",
                          cueBall->position().x, ", ", cueBall->position().z, ")");
    }
    cueBallBody->setVelocity(Vector3::zero());
    cueRoot->setPosition(cueBall->position());
    ballInHand = false;
    SetBallsKinematic(false, kNoBallExcepted);
    AiScheduleShot();
}

void GameController::AiChooseEightBallShot() {
    aiTargetBall = kEightBallIndex;
    if (!AiReachable(kEightBallIndex)) {
        AiStartRailSweep();
        return;
    }
    AiScorePockets();
    const float best = *std::max_element(aiPocketAngles.begin(), aiPocketAngles.end());
    if (best > kGoodRating) {
        AiStartAimAtPocket(AiFirstBestPocket());
    } else if (best > 0.f) {
        AiRateByAngle(kEightBallIndex);
        AiStartAimAtPocket(AiFirstBestPocket());
    } else {
        AiStartRailSweep();
    }
}

void GameController::AiScorePockets() {
    aiPocketAngles.fill(0.f);
    for (int p = 0; p < kPocketCount; ++p) aiPocketAngles[p] = AiRating(aiTargetBall, p, true);
}

void GameController::AiChooseGroupShot() {
    aiBestPocket.fill(0);
    aiBestAngle.fill(0.f);
    const int group = groupsDecided ? static_cast<int>(playerGroup[currentPlayer]) : eng::Random::Range(0, 2);
    const int first = group == 0 ? 0 : kEightBallIndex + 1;
    for (int i = first; i < first + kGroupSize; ++i) {
        if (!balls[i]->activeSelf() || !AiReachable(i)) continue;
        aiPocketAngles.fill(0.f);
        for (int p = 0; p < kPocketCount; ++p) aiPocketAngles[p] = AiRating(i, p, true);
        const float best = *std::max_element(aiPocketAngles.begin(), aiPocketAngles.end());
        // This record keeps the last pocket holding the best rating.
        for (int p = 0; p < kPocketCount; ++p)
            if (aiPocketAngles[p] == best) aiBestPocket[i] = p;
        aiBestAngle[i] = best;
    }
    const float bestAll = *std::max_element(aiBestAngle.begin(), aiBestAngle.end());
    const int ball = FirstIndexOf(aiBestAngle.data(), kBallCount, bestAll);
    if (bestAll > kGoodRating) {
        aiTargetBall = ball;
        if (difficulty >= 2 || aiPreciseCount < kGroupGate[std::max(difficulty, 0)])
            AiStartAimAtPocket(aiBestPocket[ball]);
        else AiPlainShot();
    } else if (bestAll > 0.f) {
        AiRateByAngle(ball);
        aiTargetBall = ball;
        AiStartAimAtPocket(AiFirstBestPocket());
    } else {
        AiStartRailSweep();
    }
}

void GameController::AiPlainShot() {
    const Vector3 target = balls[aiTargetBall]->transform().position();
    AiFace(target);
    float factor = kSoftFactor;
    const float distance = Vector3::Distance(cueBall->position(), target);
    if (difficulty >= 1 &&
        eng::Physics::Raycast(cueRoot->position(), -cueRoot->forward(), scratchHit, kBehindLength, cueClearanceMask) &&
        scratchHit.distance > distance)
        factor = kFirmFactor;  // room behind the ball: a firmer shot will not bounce straight back into it
    CancelInvoke(kAimStep);
    aiPower = breakDone ? factor * distance / kPowerDistance : kBreakPower;
    aiShotKind = ComputerShot::Plain;
    AiStartStroke();
}

ENG_REGISTER_TYPE(GameController, eng::Behaviour) {
    type.Method("AiScheduleShot", &GameController::AiScheduleShot);
    type.Method(kThinkGroupGame, &GameController::AiThinkGroupGame);
    type.Method(kThinkNineBall, &GameController::AiThinkNineBall);
}

}  // namespace feltline
