// The aim guide: aim line, ghost ball and the paths of both balls after the first contact, with the
// wrong-ball warning. Its geometry is worked out every frame the balls rest, shown or not, because the
// strike, the scripted contact and the computer take their prediction from it.
#include "content/vocabulary/names.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/render/renderer.h"
#include "game/match/game_controller.h"
#include "game/table/transform_util.h"

namespace feltline {

namespace {
using eng::Vector3;

constexpr float kCastRadius = 0.49f;  // a hair under the ball's radius, so balls resting side by side pass
constexpr float kCastLength = 100.f;
constexpr float kBallRadius = 0.5f;
constexpr float kAimLineShortfall = 0.43f;  // the aim line stops this short of the hit
constexpr float kTangentBlendCut = 5.f;     // degrees: below this cut the cue ball's path swings in
constexpr float kTangentTurn = 90.f;
constexpr float kSideSpinTurn = 6.f;  // degrees of object-ball path per unit of side spin

struct PathScales {
    float cueBall, objectBall;
};
constexpr PathScales kShortPaths{1.6f, 4.f};
constexpr PathScales kLongPaths{4.f, 10.f};

enum class FirstBall { Allowed, Forbidden, NotJudged };

// Whether the rules let the shooter strike ball n first.
FirstBall JudgeFirstBall(const GameController& g, int n) {
    switch (g.gameType) {
        case GameType::EightBall:
        case GameType::EightBallVariant: {
            if (g.twoVisits) return FirstBall::NotJudged;
            const int group = static_cast<int>(g.playerGroup[GameController::currentPlayer]);
            if (n == kEightBall)
                return g.groupPocketed[group] == kGroupSize ? FirstBall::Allowed : FirstBall::Forbidden;
            if (!g.groupsDecided) return FirstBall::Allowed;
            return n / 8 == group ? FirstBall::Allowed : FirstBall::Forbidden;
        }
        case GameType::NineBall:
            return n == g.lowestBall + 1 ? FirstBall::Allowed : FirstBall::Forbidden;
        default:  // the games played alone judge nothing here
            return FirstBall::NotJudged;
    }
}

void Face(eng::Transform& t, Vector3 direction) { t.setRotation(eng::Quaternion::LookRotation(direction)); }
}  // namespace

void GameController::UpdateAimGuide() {
    const Vector3 cuePosition = cueBall->position();
    const Vector3 line = aimLine->position();
    aimLine->setPosition({cuePosition.x, line.y, cuePosition.z});
    aimLine->setRotation(eng::Quaternion::Euler(0.f, cueRoot->eulerAngles().y, 0.f));

    const Vector3 forward = cueRoot->forward();
    const bool hit =
        eng::Physics::SphereCast(cuePosition, kCastRadius, forward, scratchHit, kCastLength, cueBallPathMask);
    bool ballHit = false;
    if (hit) {
        const Vector3 normal = scratchHit.normal;
        reflectedDirection = Vector3::Reflect(forward, normal).normalized();
        ghostBallPoint = scratchHit.point + normal * kBallRadius;
        ghostBall->setPosition(ghostBallPoint);
        ballHit = scratchHit.collider && scratchHit.collider->CompareTag(names::kObjectBallTag);
        cueBallPathMarker->setPosition(ghostBallPoint);

        const Vector3 ballCentre = scratchHit.point - normal * kBallRadius;
        if (ballHit) {
            // The cue ball leaves along the tangent, on the side away from the ball's path; for nearly
            // full hits the path swings smoothly from straight on to the tangent.
            Face(*cueBallPathMarker, -normal);
            guideCutAngle = Vector3::Angle(forward, -normal);
            const float side = Vector3::Cross(-normal, cuePosition - ballCentre).y;
            const float turn =
                guideCutAngle <= kTangentBlendCut ? guideCutAngle / kTangentBlendCut * kTangentTurn : kTangentTurn;
            Vector3 e = cueBallPathMarker->eulerAngles();
            if (side > 0.f) e.y -= turn;
            else if (side < 0.f) e.y += turn;
            cueBallPathMarker->setEulerAngles(e);
        } else {
            Face(*cueBallPathMarker, reflectedDirection);
        }

        // Side spin is the one thing that changes where the ball hit goes.
        objectBallPathMarker->setPosition(ballCentre);
        Face(*objectBallPathMarker, -normal);
        if (sideSpin != 0.f)
            TransformUtil::SetEulerY(*objectBallPathMarker,
                                     objectBallPathMarker->eulerAngles().y + sideSpin * kSideSpinTurn);
        objectBallDirection = objectBallPathMarker->forward();

        TransformUtil::SetScaleZ(*aimLine, scratchHit.distance - kAimLineShortfall);
    } else {
        // Nothing within reach (the line leaves through a pocket mouth): predict a straight run to the end
        // of the cast rather than keep an earlier aim's contact, which the strike would copy into the shot.
        ghostBallPoint = cuePosition + forward * kCastLength;
        ghostBall->setPosition(ghostBallPoint);
        reflectedDirection = forward;
        guideCutAngle = 0.f;
        cueBallPathMarker->setPosition(ghostBallPoint);
        Face(*cueBallPathMarker, forward);
        objectBallPathMarker->setPosition(ghostBallPoint);
        Face(*objectBallPathMarker, forward);
        objectBallDirection = forward;
        TransformUtil::SetScaleZ(*aimLine, kCastLength - kAimLineShortfall);
    }

    if (guideMode == 0) return;
    if (!ballHit) {
        if (objectBallPathObject->activeSelf()) objectBallPathObject->SetActive(false);
        if (guideWarning) ResetGuideColor();
        return;
    }
    if ((guideMode == 2 || guideMode == 3) && !opponentTurn && !objectBallPathObject->activeSelf())
        objectBallPathObject->SetActive(true);
    if (!wrongBallWarning) {
        if (guideWarning) ResetGuideColor();
        return;
    }
    if (playerMode == PlayerMode::OnePlayer) return;  // a game played alone: the colour stays as it was

    const std::string& name = scratchHit.collider->gameObject().name();
    const auto number = eng::Strings::ParseInt(name);
    if (!number) {
        static bool reported = false;
        if (!reported)
            eng::Log::Warning("GameController.UpdateAimGuide: object ball '", name,
                              "' is not named by its number; its legality is not judged");
        reported = true;
        return;
    }
    switch (JudgeFirstBall(*this, *number)) {
        case FirstBall::Forbidden:
            if (!guideWarning) SetGuideWarningColor();
            break;
        case FirstBall::Allowed:
            if (guideWarning) ResetGuideColor();
            break;
        case FirstBall::NotJudged:
            break;
    }
}

void GameController::SetGuideLineMode(int mode) {
    if (mode < 0 || mode > 3) {
        eng::Log::Warning("GameController.SetGuideLineMode: no guide mode ", mode,
                          " (0-3); the guide is left as it is");
        return;
    }
    const bool lines = mode >= 1;
    const bool paths = mode >= 2;
    aimLineRenderer->setEnabled(lines);
    ghostBallRenderer->setEnabled(lines);
    cueBallPathObject->SetActive(paths);
    objectBallPathObject->SetActive(paths);
    if (paths) {
        const PathScales& scales = mode == 2 ? kShortPaths : kLongPaths;
        TransformUtil::SetScaleZ(*cueBallPathLine, scales.cueBall);
        TransformUtil::SetScaleZ(*objectBallPathLine, scales.objectBall);
    }
}

void GameController::ResetGuideColor() {
    aimLineRenderer->material()->color = guideNormalColour;
    objectBallPathRenderer->material()->color = guideNormalColour;
    guideWarning = false;
}

void GameController::SetGuideWarningColor() {
    aimLineRenderer->material()->color = guideWarningColour;
    objectBallPathRenderer->material()->color = guideWarningColour;
    guideWarning = true;
}

}  // namespace feltline
