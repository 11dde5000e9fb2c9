#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "tests/game/aim_table.h"

namespace feltline::testing {
namespace {

constexpr float kDeg = eng::Mathf::Deg2Rad;
// The guide's sweep (radius 0.49) touches a ball (radius 0.5) with the centres this far apart.
constexpr float kTouch = 0.99f;
constexpr float kSweepToContact = 8.f;  // how far the sweep's centre travels before it touches

Vector3 Yaw(float degrees) { return {std::sin(degrees * kDeg), 0.f, std::cos(degrees * kDeg)}; }

class Guide : public AimTable {
protected:
    eng::GameObject* ball = nullptr;

    // Puts ball `number` where the cue, aimed straight up the table (+z), meets it with a cut of
    // `cut` degrees: positive to the right of the line, negative to the left.
    Vector3 PlaceForCut(float cut, int number = 3) {
        const Vector3 contact = kSpot + Vector3(0.f, 0.f, kSweepToContact);
        const Vector3 centre = contact + Yaw(cut) * kTouch;
        if (!ball) ball = &AddBall(number, centre);
        ball->setName(std::to_string(number));
        ball->transform().setPosition(centre);
        AimAt(0.f);
        return centre;
    }
    Vector3 CuePath() const { return game->cueBallPathMarker->forward(); }
    Vector3 BallPath() const { return game->objectBallPathMarker->forward(); }
};

TEST_F(Guide, AFullHitPlacesTheAimLineTheGhostAndBothPaths) {
    const Vector3 centre = PlaceForCut(0.f);
    game->UpdateAimGuide();

    // The aim line starts under the cue ball at its own height, turned by the cue's yaw only, and stops
    // 0.43 short of the sweep's travel.
    EXPECT_TRUE(VectorsNear(game->aimLine->position(), {kSpot.x, 13.5f, kSpot.z}));
    EXPECT_TRUE(VectorsNear(game->aimLine->forward(), {0.f, 0.f, 1.f}));
    EXPECT_NEAR(game->aimLine->localScale().z, kSweepToContact - 0.43f, 2e-3f);

    // Ghost ball = hit point + 0.5 normal: a ball's width short of the ball hit, on the line of centres.
    EXPECT_TRUE(VectorsNear(game->ghostBallPoint, centre - Vector3(0.f, 0.f, 1.f), 2e-3f));
    EXPECT_TRUE(VectorsNear(game->ghostBall->position(), game->ghostBallPoint, 1e-6f));
    EXPECT_TRUE(VectorsNear(game->cueBallPathMarker->position(), game->ghostBallPoint, 1e-6f));
    EXPECT_TRUE(VectorsNear(game->objectBallPathMarker->position(), centre, 2e-3f));

    EXPECT_NEAR(game->guideCutAngle, 0.f, 0.05f);
    EXPECT_TRUE(VectorsNear(CuePath(), {0.f, 0.f, 1.f}, 2e-3f));  // straight on through the ball's place
    EXPECT_TRUE(VectorsNear(BallPath(), {0.f, 0.f, 1.f}, 2e-3f));
    EXPECT_TRUE(VectorsNear(game->objectBallDirection, BallPath(), 1e-6f));
    EXPECT_TRUE(VectorsNear(game->reflectedDirection, {0.f, 0.f, -1.f}, 2e-3f));
}

// Below a 5 degree cut the cue ball's path swings from straight on toward the tangent; from 5 on it lies
// on the tangent, 90 degrees from the object ball's path, on the side away from it.
TEST_F(Guide, TheCueBallsPathFollowsTheCutAngle) {
    struct Case {
        float cut;      // degrees, + to the right of the cue's line
        float turn;     // expected angle between the two paths
        float sideOfX;  // sign of the cue ball path's x (0: straight on)
    };
    const Case cases[] = {{0.f, 0.f, 0.f},    {2.5f, 45.f, -1.f}, {-2.5f, 45.f, 1.f},
                          {4.f, 72.f, -1.f},  {5.f, 90.f, -1.f},  {8.f, 90.f, -1.f},
                          {30.f, 90.f, -1.f}, {-30.f, 90.f, 1.f}, {60.f, 90.f, -1.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("cut " + std::to_string(c.cut));
        PlaceForCut(c.cut);
        game->UpdateAimGuide();
        EXPECT_NEAR(game->guideCutAngle, std::fabs(c.cut), 0.05f);
        EXPECT_TRUE(VectorsNear(BallPath(), Yaw(c.cut), 2e-3f));
        EXPECT_NEAR(Vector3::Angle(CuePath(), BallPath()), c.turn, 1.f);
        if (c.sideOfX != 0.f) {
            EXPECT_GT(CuePath().x * c.sideOfX, 0.f);
        }
        EXPECT_NEAR(CuePath().y, 0.f, 1e-4f);
    }
}

// The worked case: cut 30 to the right. The ball runs off at yaw 30; the cue ball along the tangent at
// yaw 30 - 90 = -60, since s = ((-n) x c).y is positive, c being the vector from the ball hit to the cue.
TEST_F(Guide, TheTangentSideRuleWorkedThrough) {
    const Vector3 centre = PlaceForCut(30.f);
    game->UpdateAimGuide();
    const Vector3 n = (game->ghostBallPoint - centre).normalized();
    const float s = Vector3::Cross(-n, kSpot - centre).y;
    EXPECT_GT(s, 0.f);
    EXPECT_TRUE(VectorsNear(BallPath(), Yaw(30.f), 2e-3f));
    EXPECT_TRUE(VectorsNear(CuePath(), Yaw(-60.f), 3e-3f));
    EXPECT_TRUE(VectorsNear(game->objectBallDirection, Yaw(30.f), 2e-3f));
}

TEST_F(Guide, SideSpinTurnsOnlyTheObjectBallsPath) {
    PlaceForCut(0.f);
    const struct { float spin, yaw; } cases[] = {{0.5f, 3.f}, {-1.f, -6.f}, {0.f, 0.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE("side spin " + std::to_string(c.spin));
        game->sideSpin = c.spin;
        game->UpdateAimGuide();
        EXPECT_TRUE(VectorsNear(game->objectBallDirection, Yaw(c.yaw), 2e-3f));
        EXPECT_TRUE(VectorsNear(CuePath(), {0.f, 0.f, 1.f}, 2e-3f));
    }
}

// The right cushion in line at 30 degrees: the cue ball's path is the reflection, the ball path is hidden
// and a red guide turns white.
TEST_F(Guide, ACushionInLineShowsTheReflection) {
    game->guideMode = 2;
    game->SetGuideLineMode(2);
    game->SetGuideWarningColor();
    AimAt(30.f);
    game->UpdateAimGuide();

    const Vector3 reflection{-std::sin(30.f * kDeg), 0.f, std::cos(30.f * kDeg)};
    EXPECT_TRUE(VectorsNear(game->reflectedDirection, reflection, 1e-4f));
    EXPECT_TRUE(VectorsNear(CuePath(), reflection, 1e-4f));
    EXPECT_NEAR(game->ghostBallPoint.x, kHalfWidth - 0.5f, 2e-3f);  // half a ball off the cushion's face
    const float travel = (kHalfWidth - 0.49f) / std::sin(30.f * kDeg);
    EXPECT_NEAR(game->aimLine->localScale().z, travel - 0.43f, 2e-3f);
    EXPECT_FALSE(game->objectBallPathObject->activeSelf());
    EXPECT_FALSE(game->guideWarning);
    EXPECT_EQ(game->aimLineRenderer->material()->color, game->guideNormalColour);
}

// Aimed through the pocket mouth in the right cushion nothing is in reach. The prediction must not be
// the last aim's: the strike would copy that contact into the shot and the cue ball could be put there.
TEST_F(Guide, AMissPredictsAStraightRunNotTheLastAimsContact) {
    PlaceForCut(20.f);
    game->UpdateAimGuide();
    const Vector3 earlierGhost = game->ghostBallPoint;

    const Vector3 middle{0.f, kBallHeight, 0.f};
    game->cueBall->setPosition(middle);
    AimAt(90.f);
    game->UpdateAimGuide();
    EXPECT_FALSE(Near(game->ghostBallPoint, earlierGhost, 1.f));
    EXPECT_TRUE(VectorsNear(game->ghostBallPoint, middle + Vector3(100.f, 0.f, 0.f), 1e-3f));
    EXPECT_TRUE(VectorsNear(CuePath(), {1.f, 0.f, 0.f}, 1e-4f));
    EXPECT_TRUE(VectorsNear(game->reflectedDirection, {1.f, 0.f, 0.f}, 1e-4f));
    EXPECT_TRUE(VectorsNear(game->objectBallDirection, {1.f, 0.f, 0.f}, 1e-4f));
    EXPECT_EQ(game->guideCutAngle, 0.f);
    EXPECT_NEAR(game->aimLine->localScale().z, 100.f - 0.43f, 1e-3f);
    EXPECT_FALSE(game->objectBallPathObject->activeSelf());
}

TEST_F(Guide, TheBallPathShowsInTheRicherModesOnTheHumansTurn) {
    struct Case {
        int mode;
        bool opponent;
        bool shown;
    };
    const Case cases[] = {{1, false, false}, {2, false, true}, {3, false, true}, {2, true, false}, {0, false, false}};
    PlaceForCut(10.f);
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.opponent ? ", computer" : ""));
        game->guideMode = c.mode;
        game->opponentTurn = c.opponent;
        game->objectBallPathObject->SetActive(false);
        game->UpdateAimGuide();
        EXPECT_EQ(game->objectBallPathObject->activeSelf(), c.shown);
    }
}

// ------------------------------------------------------------------------------------------- legality

enum class Expect { Warn, Clear, Untouched };

struct Legality {
    const char* name;
    GameType gameType = GameType::EightBall;
    int ball = 3;
    bool groupsDecided = false;
    std::array<BallGroup, 2> groups{BallGroup::Solids, BallGroup::Stripes};
    std::array<int, 2> pocketed{0, 0};
    int shooter = 0;
    bool twoVisits = false;
    int lowestBall = 0;
    PlayerMode playerMode = PlayerMode::Computer;
    bool option = true;  // the wrong-ball warning setting
    int guideMode = 2;
    Expect expect = Expect::Clear;
};

constexpr auto kSolids = BallGroup::Solids;
constexpr auto kStripes = BallGroup::Stripes;

const Legality kLegality[] = {
    {.name = "eight-ball, open table: a solid", .ball = 3},
    {.name = "eight-ball, open table: a stripe", .ball = 12},
    {.name = "eight-ball, open table: the 8", .ball = 8, .expect = Expect::Warn},
    {.name = "solids decided: an own ball", .ball = 3, .groupsDecided = true},
    {.name = "solids decided: a stripe", .ball = 12, .groupsDecided = true, .expect = Expect::Warn},
    {.name = "solids decided, six down: the 8",
     .ball = 8,
     .groupsDecided = true,
     .pocketed = {6, 0},
     .expect = Expect::Warn},
    {.name = "solids cleared: the 8", .ball = 8, .groupsDecided = true, .pocketed = {7, 0}},
    {.name = "second player on stripes: a stripe", .ball = 12, .groupsDecided = true, .shooter = 1},
    {.name = "second player on stripes: a solid",
     .ball = 3,
     .groupsDecided = true,
     .shooter = 1,
     .expect = Expect::Warn},
    {.name = "second player, stripes cleared: the 8",
     .ball = 8,
     .groupsDecided = true,
     .pocketed = {0, 7},
     .shooter = 1},
    {.name = "second player, solids cleared but not his: the 8",
     .ball = 8,
     .groupsDecided = true,
     .pocketed = {7, 0},
     .shooter = 1,
     .expect = Expect::Warn},
    {.name = "variant, first player on stripes: the 9",
     .gameType = GameType::EightBallVariant,
     .ball = 9,
     .groupsDecided = true,
     .groups = {kStripes, kSolids}},
    {.name = "variant, first player on stripes: the 7",
     .gameType = GameType::EightBallVariant,
     .ball = 7,
     .groupsDecided = true,
     .groups = {kStripes, kSolids},
     .expect = Expect::Warn},
    {.name = "variant, two visits: not judged",
     .gameType = GameType::EightBallVariant,
     .ball = 7,
     .groupsDecided = true,
     .groups = {kStripes, kSolids},
     .twoVisits = true,
     .expect = Expect::Untouched},
    {.name = "eight-ball, two visits: not judged", .ball = 8, .twoVisits = true, .expect = Expect::Untouched},
    {.name = "nine-ball, 1 and 2 down: the 3", .gameType = GameType::NineBall, .ball = 3, .lowestBall = 2},
    {.name = "nine-ball, 1 and 2 down: the 4",
     .gameType = GameType::NineBall,
     .ball = 4,
     .lowestBall = 2,
     .expect = Expect::Warn},
    {.name = "nine-ball, 1 and 2 down: the 9",
     .gameType = GameType::NineBall,
     .ball = 9,
     .lowestBall = 2,
     .expect = Expect::Warn},
    {.name = "nine-ball, only the 9 left", .gameType = GameType::NineBall, .ball = 9, .lowestBall = 8},
    {.name = "timed game: not judged",
     .gameType = GameType::Timed,
     .ball = 8,
     .playerMode = PlayerMode::OnePlayer,
     .expect = Expect::Untouched},
    {.name = "order game: not judged",
     .gameType = GameType::Order,
     .ball = 8,
     .playerMode = PlayerMode::OnePlayer,
     .expect = Expect::Untouched},
    {.name = "practice: not judged",
     .gameType = GameType::Practice,
     .ball = 8,
     .playerMode = PlayerMode::OnePlayer,
     .expect = Expect::Untouched},
    {.name = "points game with two players set: still not judged",
     .gameType = GameType::Timed,
     .ball = 8,
     .expect = Expect::Untouched},
    {.name = "eight-ball played alone: not judged",
     .ball = 8,
     .playerMode = PlayerMode::OnePlayer,
     .expect = Expect::Untouched},
    {.name = "warning option off: a red guide clears", .ball = 8, .option = false},
    {.name = "no guide: nothing is touched", .ball = 8, .guideMode = 0, .expect = Expect::Untouched},
};

TEST_F(Guide, TheWarningColourFollowsTheRulesOfTheBallInLine) {
    PlaceForCut(15.f);
    for (const Legality& row : kLegality) {
        game->gameType = row.gameType;
        game->groupsDecided = row.groupsDecided;
        game->playerGroup = row.groups;
        game->groupPocketed = row.pocketed;
        GameController::currentPlayer = row.shooter;
        game->twoVisits = row.twoVisits;
        game->lowestBall = row.lowestBall;
        game->playerMode = row.playerMode;
        GameController::wrongBallWarning = row.option;
        game->guideMode = row.guideMode;
        PlaceForCut(15.f, row.ball);
        for (bool startRed : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (startRed ? ", from red" : ", from white"));
            if (startRed) game->SetGuideWarningColor();
            else game->ResetGuideColor();
            game->UpdateAimGuide();
            const bool red = row.expect == Expect::Warn || (row.expect == Expect::Untouched && startRed);
            EXPECT_EQ(game->guideWarning, red);
            const eng::Color colour = red ? game->guideWarningColour : game->guideNormalColour;
            EXPECT_EQ(game->aimLineRenderer->material()->color, colour);
            EXPECT_EQ(game->objectBallPathRenderer->material()->color, colour);
        }
    }
}

TEST_F(Guide, TheTwoColoursAreTheGuidesOwn) {
    game->SetGuideWarningColor();
    EXPECT_TRUE(game->guideWarning);
    EXPECT_EQ(game->aimLineRenderer->material()->color, eng::Color(1.f, 0.f, 0.f, 130.f / 255.f));
    EXPECT_EQ(game->objectBallPathRenderer->material()->color, eng::Color(1.f, 0.f, 0.f, 130.f / 255.f));
    game->ResetGuideColor();
    EXPECT_FALSE(game->guideWarning);
    EXPECT_EQ(game->aimLineRenderer->material()->color, eng::Color(1.f, 1.f, 1.f, 120.f / 255.f));
    EXPECT_EQ(game->objectBallPathRenderer->material()->color, eng::Color(1.f, 1.f, 1.f, 120.f / 255.f));
    // The ghost ball is never recoloured, and each renderer has its own material.
    EXPECT_EQ(game->ghostBallRenderer->material()->color, eng::Color::white());
    EXPECT_NE(game->aimLineRenderer->material(), game->objectBallPathRenderer->material());
}

// A held aim recolours nothing: a colour painted over the material survives until the state changes.
TEST_F(Guide, TheColourIsWrittenOnlyOnAChange) {
    const eng::Color painted{0.f, 1.f, 0.f, 1.f};
    const auto paint = [&] {
        game->aimLineRenderer->material()->color = painted;
        game->objectBallPathRenderer->material()->color = painted;
    };
    game->ResetGuideColor();
    PlaceForCut(15.f, 8);  // the 8 on an open table: forbidden
    game->UpdateAimGuide();
    ASSERT_TRUE(game->guideWarning);
    paint();
    game->UpdateAimGuide();
    EXPECT_EQ(game->aimLineRenderer->material()->color, painted);
    EXPECT_EQ(game->objectBallPathRenderer->material()->color, painted);

    PlaceForCut(15.f, 5);
    game->UpdateAimGuide();
    EXPECT_FALSE(game->guideWarning);
    EXPECT_EQ(game->aimLineRenderer->material()->color, game->guideNormalColour);
    paint();
    game->UpdateAimGuide();
    EXPECT_EQ(game->aimLineRenderer->material()->color, painted);
}

TEST_F(Guide, ABallNotNamedByItsNumberIsLoggedAndNotJudged) {
    PlaceForCut(15.f);
    ball->setName("not a number");
    eng::LogCapture log;
    game->SetGuideWarningColor();
    game->UpdateAimGuide();
    EXPECT_TRUE(game->guideWarning);
    EXPECT_TRUE(log.Contains("not named by its number"));
}

// ------------------------------------------------------------------------------------------- modes

TEST_F(AimTable, EachGuideModeShowsItsParts) {
    struct Case {
        int mode;
        bool lines, paths;
        float cueLine, ballLine;  // local z scales; 7 = left as it was
    };
    const Case cases[] = {{0, false, false, 7.f, 7.f},
                          {1, true, false, 7.f, 7.f},
                          {2, true, true, 1.6f, 4.f},
                          {3, true, true, 4.f, 10.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        game->cueBallPathLine->setLocalScale({0.5f, 0.5f, 7.f});
        game->objectBallPathLine->setLocalScale({0.5f, 0.5f, 7.f});
        game->aimLineRenderer->setEnabled(!c.lines);
        game->ghostBallRenderer->setEnabled(!c.lines);
        game->cueBallPathObject->SetActive(!c.paths);
        game->objectBallPathObject->SetActive(!c.paths);
        game->SetGuideLineMode(c.mode);
        EXPECT_EQ(game->aimLineRenderer->enabled(), c.lines);
        EXPECT_EQ(game->ghostBallRenderer->enabled(), c.lines);
        EXPECT_EQ(game->cueBallPathObject->activeSelf(), c.paths);
        EXPECT_EQ(game->objectBallPathObject->activeSelf(), c.paths);
        EXPECT_EQ(game->cueBallPathLine->localScale(), Vector3(0.5f, 0.5f, c.cueLine));
        EXPECT_EQ(game->objectBallPathLine->localScale(), Vector3(0.5f, 0.5f, c.ballLine));
    }
    EXPECT_EQ(game->guideMode, 2);  // showing a mode does not store it
}

TEST_F(AimTable, AnUnknownGuideModeChangesNothingAndSaysSo) {
    game->SetGuideLineMode(3);
    for (int mode : {4, -1}) {
        eng::LogCapture log;
        game->SetGuideLineMode(mode);
        EXPECT_TRUE(log.Contains("no guide mode")) << mode;
        EXPECT_TRUE(game->aimLineRenderer->enabled());
        EXPECT_TRUE(game->objectBallPathObject->activeSelf());
        EXPECT_EQ(game->objectBallPathLine->localScale().z, 10.f);
    }
}

// The aim step ends with the guide while the balls rest, and skips it while they roll.
TEST_F(Guide, TheAimStepRunsTheGuideOnlyWhileTheBallsRest) {
    PlaceForCut(0.f);
    game->ballsStopped = false;
    game->UpdateAimAndCue();
    EXPECT_EQ(game->ghostBallPoint, Vector3::zero());
    game->ballsStopped = true;
    game->UpdateAimAndCue();
    EXPECT_TRUE(VectorsNear(game->ghostBallPoint, kSpot + Vector3(0.f, 0.f, kSweepToContact - 0.01f), 2e-3f));
}

}  // namespace
}  // namespace feltline::testing
