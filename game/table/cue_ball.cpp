// The cue ball's own physics: damping and roll, the predicted first contact applied when the cue ball
// gets there, top spin after it, the steering of a first cushion met before any ball, and the re-spotted
// nine moved clear of the balls it overlaps.
#include "content/vocabulary/names.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/physics/physics.h"
#include "game/match/game_controller.h"
#include "game/table/balls.h"

namespace feltline {

namespace {
using eng::Vector3;

constexpr float kContactLead = 0.3f;      // units short of the predicted contact at which it is applied
constexpr float kFullCut = 90.f;          // degrees
constexpr float kThinCutAbove = 8.f;      // degrees: above this the cue ball keeps cut/90 of the speed,
constexpr float kNearFullDivisor = 17.f;  // at or below it cut/17
constexpr float kBreakNeighbourShare = 0.5f;
constexpr float kBreakHold = 0.001f;        // seconds the cue ball is held still after the break contact
constexpr float kBreakReleaseShare = 0.2f;  // of the shot speed, along the cue ball's path, at the release
constexpr float kSpinDecay = 0.94f;         // per physics step
constexpr float kCushionHeight = 13.5f;     // a cue ball lower than this is dropping into a pocket
constexpr float kClickMinSpeed = 0.05f;     // units/s
constexpr float kBallDiameter = 1.f;
// A first cushion is steered along the predicted rebound only where the prediction put it: within a
// step's run of the strongest strike (about 2.3 units) and a diameter of the predicted point.
constexpr float kCushionSnapReach = 3.5f;
constexpr int kBreakShot = 1;

const std::array<int, 4>& BreakTable(const GameController& g) {
    switch (g.gameType) {
        case GameType::NineBall:
            return g.breakNeighboursNineBall;
        case GameType::EightBallVariant:
            return g.breakNeighboursType2;
        default:
            return g.breakNeighbours;
    }
}

// The predicted first contact, when the cue ball has nearly reached it.
void ApplyScriptedContact(GameController& g) {
    g.contactPending = false;
    g.contactMade = true;
    eng::GameObject& first = *eng::Ref<eng::GameObject>(g.firstBall);
    const float speed = g.shotSpeed;
    const float cut = g.shotCutAngle;
    const Vector3 objectDirection = g.objectBallDirection;
    if (eng::Rigidbody* body = first.GetComponent<eng::Rigidbody>())
        body->setVelocity(objectDirection * (speed * eng::Mathf::Abs(1.f - cut / kFullCut)));
    const auto number = BallNumber(first, "GameController.FixedUpdate");

    eng::Rigidbody& cue = *g.cueBallBody;
    if (g.shotsThisRack == kBreakShot) {
        g.breakNeighboursInUse = BreakTable(g);
        for (int k = 0; k < 2; ++k) {
            const int index = g.breakNeighboursInUse[k];
            if (index < 0 || index >= kBallCount || (number && index == *number - 1)) continue;
            if (g.balls[index]->activeSelf())
                g.ballBodies[index]->setVelocity(objectDirection * (speed * kBreakNeighbourShare));
        }
        cue.setIsKinematic(true);
        g.Invoke("ReleaseCueBall", kBreakHold);
    }

    PlayBallClick(cue.velocity().magnitude());

    // The contact is applied after the step that reached it, and a fast ball can have run into the
    // object ball in that step: it leaves from touching distance, never from inside the ball.
    const Vector3 ballCentre = first.transform().position();
    const Vector3 away = cue.position() - ballCentre;
    if (away.magnitude() < kBallDiameter) {
        const Vector3 out = away.magnitude() > 0.f ? away.normalized() : -g.shotDirection;
        cue.setPosition(ballCentre + out * kBallDiameter);
    }

    const float share = cut > kThinCutAbove ? cut / kFullCut : cut / kNearFullDivisor;
    cue.setVelocity(g.cueBallDeflection * (speed * share));
    g.deflectionApplied = true;
    g.spinActive = true;
    if (number) g.CheckFirstContact(*number);
}
}  // namespace

void GameController::FixedUpdate() {
    eng::Rigidbody& body = *cueBallBody;
    shotSpeed *= DampBall(body);
    RollBallVisual(*cueBallModelTransform, body);

    if (contactPending && !contactMade && !ballsStopped &&
        Vector3::Distance(shotStartPoint, cueBall->position()) > contactDistance - kContactLead)
        ApplyScriptedContact(*this);

    if (spinActive) {
        body.setVelocity(body.velocity() + shotDirection * topSpin);
        topSpin *= kSpinDecay;
    }
}

void GameController::ReleaseCueBall() {
    cueBallBody->setIsKinematic(false);
    cueBallBody->setVelocity(cueBallDeflection * (shotSpeed * kBreakReleaseShare));
}

void GameController::OnCollisionEnter(const eng::Collision& collision) {
    if (gameOver) return;
    const eng::Collider& other = *collision.collider;
    eng::Rigidbody& body = *cueBallBody;

    if (other.CompareTag(names::kCushionTag) && cueBall->position().y > kCushionHeight) {
        if (!deflectionApplied) {
            // The first cushion before any ball: the rebound the guide showed, at the same speed. Only
            // where the guide put it: a cushion brushed on the way to a predicted ball, or one that the
            // guide never saw, is left to the simulation rather than jump the ball to the prediction.
            if (Vector3::Distance(cueBall->position(), contactPoint) <= kCushionSnapReach) {
                const float speed = body.velocity().magnitude();
                body.setPosition(contactPoint);
                body.setVelocity(cueBallDeflection * speed);
            }
            deflectionApplied = true;
        }
        cueBallRailTouched = true;
        spinActive = false;
        const Vector3 normal = collision.contacts.empty() ? Vector3::zero() : collision.contacts[0].normal;
        PlayCushionSound(cueBall->position(), body.velocity(), normal);
    }

    if (other.CompareTag(names::kObjectBallTag)) {
        // The first ball touched, when no contact was predicted for this shot (or it was played off a
        // cushion): a predicted contact records its own.
        if (!contactMade && !ballInHand && !contactPending && !ballsStopped) {
            if (const auto n = BallNumber(other.gameObject(), "GameController.OnCollisionEnter")) {
                CheckFirstContact(*n);
                contactMade = true;
            }
        }
        const float speed = body.velocity().magnitude();
        if (speed > kClickMinSpeed) PlayBallClick(speed);
    }
}

void GameController::PushNineBallClear() {
    eng::Transform& nine = balls[kNineBallIndex]->transform();
    for (loopIndex = 0; loopIndex <= kNineBallIndex; ++loopIndex) {
        if (loopIndex == kNineBallIndex || !balls[loopIndex]->activeSelf()) continue;
        const Vector3 other = balls[loopIndex]->transform().position();
        const Vector3 away = nine.position() - other;
        if (away.magnitude() >= kBallDiameter) continue;
        // Two centres on the same spot have no direction between them: go toward the foot cushion.
        const Vector3 out = away.magnitude() > 0.f ? away.normalized() : Vector3::forward();
        nine.setPosition(other + out * kBallDiameter);
    }
}

ENG_REGISTER_TYPE(GameController, eng::Behaviour) {
    type.Method("ReleaseCueBall", &GameController::ReleaseCueBall);
    type.Method("PushNineBallClear", &GameController::PushNineBallClear);
}

}  // namespace feltline
