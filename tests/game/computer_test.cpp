// The computer opponent on the real table with Bullet physics: its timers, the cue-ball placement, the
// choice of ball, pocket and kind of shot, the strength gates, the plain shot's power, the turning aim,
// the one-cushion sweep and the stroke. Positions are small fixtures of ball places; the table's six
// pocket markers are 0 (-12, -24.8), 1 (12, -24.8), 2 (-12.3, 0), 3 (12.3, 0), 4 (-12, 24.8), 5 (12, 24.8).
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "tests/game/table_harness.h"

namespace feltline::tabletest {
namespace {

constexpr const char* kThinkGroupGame = "AiThinkGroupGame";
constexpr const char* kThinkNineBall = "AiThinkNineBall";
constexpr const char* kAimStep = "AiAimStep";
constexpr const char* kSweepStep = "AiRailSweepStep";
constexpr const char* kStrokeStep = "AiStrokeStep";

enum class Branch { Nothing, Aim, Sweep, Plain };
const char* BranchName(Branch b) {
    switch (b) {
        case Branch::Nothing:
            return "nothing";
        case Branch::Aim:
            return "aim";
        case Branch::Sweep:
            return "sweep";
        case Branch::Plain:
            return "plain";
    }
    return "?";
}

Vector3 P(float x, float z) { return {x, kBallHeight, z}; }

using Layout = std::vector<std::pair<int, Vector3>>;

// A table with the computer (player 1) to play, after the break.
class ComputerTable : public ::testing::Test {
protected:
    Table table{3};
    TableController& g = *table.game;

    void SetUp() override {
        g.playerMode = PlayerMode::Computer;
        GameController::currentPlayer = 1;
        g.opponentTurn = true;
        g.breakDone = true;
        g.shotsThisRack = 1;
        g.gameType = GameType::EightBall;
        g.difficulty = 1;
        g.guideMode = 0;
    }

    // Only these balls on the table, at rest where given; the cue ball and the cue root at `cue`.
    void Lay(const Layout& layout, Vector3 cue) {
        for (int n = 1; n <= kBallCount; ++n) table.Ball(n).SetActive(false);
        for (const auto& [n, at] : layout) {
            table.Ball(n).SetActive(true);
            table.Place(n, at);
        }
        table.Place(0, cue);
        g.cueRoot->setPosition(cue);
        table.RunFrames(1);  // the bodies take their places, and the guide runs
    }
    // The computer's group, decided.
    void Group(BallGroup own) {
        g.groupsDecided = true;
        g.playerGroup = {own == BallGroup::Solids ? BallGroup::Stripes : BallGroup::Solids, own};
    }

    Branch Taken() const {
        if (g.IsInvoking(kAimStep)) return Branch::Aim;
        if (g.IsInvoking(kSweepStep)) return Branch::Sweep;
        if (g.IsInvoking(kStrokeStep)) return Branch::Plain;
        return Branch::Nothing;
    }

    // Runs the timers until the computer has struck and the balls are still again (or time runs out);
    // returns the strikes made.
    int PlayOut(float maxSeconds = 60.f) {
        const int before = g.shotsThisRack;
        const double start = table.engine.time();
        while (table.engine.time() - start < maxSeconds) {
            table.RunFrames(1);
            if (g.shotsThisRack > before && g.ballsStopped && Taken() == Branch::Nothing) break;
        }
        table.RunFrames(120);  // nothing more may follow
        return g.shotsThisRack - before;
    }
};

// ------------------------------------------------------------------------------------------ scheduling

TEST_F(ComputerTable, ThinksOneSecondAfterItsTurnIsScheduledInTheGamesItPlays) {
    struct Case {
        int gameType;
        const char* thinker;  // null: the computer plays no turn in this game
    };
    for (const Case c : {Case{0, kThinkGroupGame}, Case{1, kThinkNineBall}, Case{2, kThinkGroupGame}, Case{3, nullptr},
                         Case{4, nullptr}, Case{5, nullptr}}) {
        SCOPED_TRACE(c.gameType);
        g.CancelInvoke();
        Lay({{3, P(6.f, 12.4f)}}, P(0.f, 0.f));
        g.gameType = static_cast<GameType>(c.gameType);
        g.lowestBall = 2;
        g.aiTargetBall = 0;
        g.aiShotDeferred = true;
        g.AiScheduleShot();
        EXPECT_FALSE(g.aiShotDeferred);
        if (!c.thinker) {
            EXPECT_FALSE(g.IsInvoking(kThinkGroupGame) || g.IsInvoking(kThinkNineBall));
            continue;
        }
        if (c.gameType == CodeIndex(GameType::NineBall)) {
            EXPECT_EQ(g.aiTargetBall, 2) << "nine-ball plays at the lowest ball";
        }
        table.engine.RunFor(0.95f, kFrame);
        EXPECT_TRUE(g.IsInvoking(c.thinker));
        EXPECT_EQ(Taken(), Branch::Nothing);
        table.engine.RunFor(0.1f, kFrame);
        EXPECT_FALSE(g.IsInvoking(c.thinker));
        EXPECT_NE(Taken(), Branch::Nothing) << "the thinker has chosen a shot";
    }
}

TEST_F(ComputerTable, SchedulingTwiceStillThinksOnce) {
    Lay({{3, P(6.f, 12.4f)}}, P(0.f, 0.f));
    g.AiScheduleShot();
    table.engine.RunFor(0.5f, kFrame);
    g.AiScheduleShot();  // handed the turn again before it thought
    EXPECT_EQ(PlayOut(), 1);
}

TEST_F(ComputerTable, WithBallInHandItPlacesTheCueBallFreesTheBallsAndThinksASecondLater) {
    Lay({{3, P(6.f, 12.4f)}, {11, P(-5.f, 3.f)}}, P(10.5f, 20.f));
    g.ballInHand = true;
    g.SetBallsKinematic(true, kNoBallExcepted);
    g.AiScheduleShot();
    table.engine.RunFor(1.05f, kFrame);
    EXPECT_FALSE(g.ballInHand);
    const Vector3 cue = table.CuePosition();
    EXPECT_LE(std::fabs(cue.x), 8.f);
    EXPECT_LE(std::fabs(cue.z), 8.f);
    EXPECT_EQ(g.cueRoot->position(), cue);
    EXPECT_FALSE(table.Body(3).isKinematic());
    EXPECT_FALSE(table.Body(11).isKinematic());
    EXPECT_TRUE(g.IsInvoking(kThinkGroupGame));
    EXPECT_EQ(Taken(), Branch::Nothing);
    table.engine.RunFor(1.f, kFrame);
    EXPECT_NE(Taken(), Branch::Nothing);
}

// The placement never lands on a ball: a crowded middle of the table over many draws, and the variant's
// strip behind the head line.
TEST_F(ComputerTable, PlacesTheCueBallClearOfEveryBallWithinItsArea) {
    Layout crowded;
    for (int n = 1; n <= kBallCount; ++n)
        crowded.push_back({n, P(-6.f + 4.f * ((n - 1) % 4), -6.f + 4.f * ((n - 1) / 4))});
    Layout strip;
    for (int n = 1; n <= 5; ++n) strip.push_back({n, P(-4.f + 2.f * (n - 1), -12.5f)});
    struct Case {
        int gameType;
        const Layout* balls;
        float xMax, zMin, zMax;
    };
    for (const Case c :
         {Case{0, &crowded, 8.f, -8.f, 8.f}, Case{1, &crowded, 8.f, -8.f, 8.f}, Case{2, &strip, 4.5f, -13.f, -12.f}}) {
        SCOPED_TRACE(c.gameType);
        g.gameType = static_cast<GameType>(c.gameType);
        Lay(*c.balls, P(10.5f, 20.f));
        for (uint64_t seed = 1; seed <= 300; ++seed) {
            eng::Random::InitState(seed);
            g.ballInHand = true;
            g.AiPlaceCueBall();
            g.CancelInvoke();
            const Vector3 cue = table.CuePosition();
            ASSERT_LE(std::fabs(cue.x), c.xMax) << "seed " << seed;
            ASSERT_GE(cue.z, c.zMin) << "seed " << seed;
            ASSERT_LE(cue.z, c.zMax) << "seed " << seed;
            for (const auto& [n, at] : *c.balls)
                ASSERT_GE(Vector3::Distance(cue, at), 1.f) << "seed " << seed << ": on ball " << n;
        }
    }
}

TEST_F(ComputerTable, WithNoClearSpotTheCueBallStaysWhereItLies) {
    g.gameType = GameType::EightBallVariant;
    Layout wall;  // every point of the variant's strip touches one of these
    for (int n = 1; n <= 10; ++n) wall.push_back({n, P(-4.5f + (n - 1), -12.5f)});
    Lay(wall, P(0.f, 5.f));
    std::vector<std::string> warnings;
    const int sink = eng::Log::AddSink([&](eng::LogLevel level, const std::string& line) {
        if (level == eng::LogLevel::Warning) warnings.push_back(line);
    });
    g.ballInHand = true;
    g.AiPlaceCueBall();
    eng::Log::RemoveSink(sink);
    EXPECT_EQ(table.CuePosition(), P(0.f, 5.f));
    EXPECT_FALSE(g.ballInHand);
    EXPECT_TRUE(g.IsInvoking(kThinkGroupGame)) << "it goes on from where the ball lies";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no clear spot"), std::string::npos) << warnings[0];
}

// ------------------------------------------------------------------------------------------ the choice

TEST_F(ComputerTable, ChoosesItsBallPocketAndKindOfShot) {
    struct Case {
        const char* what;
        int gameType;
        bool decided;  // the groups; the computer holds the solids
        int ownPocketed;
        int difficulty, precise;
        Layout balls;
        Vector3 cue;
        Branch branch;
        int ball, pocket;  // ball number; pocket -1 when no aim is started
    };
    const std::vector<Case> cases{
        {"a straight pot is aimed at", 0, true, 0, 1, 0, {{3, P(6.f, 12.4f)}}, P(0.f, 0.f), Branch::Aim, 3, 5},
        {"of two straight pots the lower ball",
         0,
         true,
         0,
         1,
         0,
         {{3, P(6.f, 12.4f)}, {2, P(-6.f, 12.4f)}},
         P(0.f, 0.f),
         Branch::Aim,
         2,
         4},
        {"a ball of the other group is not played",
         0,
         true,
         0,
         1,
         0,
         {{3, P(6.f, 12.4f)}, {10, P(-6.f, 12.8f)}},
         P(0.f, 0.f),
         Branch::Aim,
         3,
         5},
        // Pockets 4 and 5 rate the same: the group's record keeps the last.
        {"a group ball's tie of pockets goes to the last",
         0,
         true,
         0,
         1,
         0,
         {{3, P(0.f, 12.f)}},
         P(0.f, -12.f),
         Branch::Aim,
         3,
         5},
        {"the eight's tie of pockets goes to the first",
         0,
         true,
         7,
         1,
         0,
         {{8, P(0.f, 12.f)}},
         P(0.f, -12.f),
         Branch::Aim,
         8,
         4},
        {"nine-ball's tie of pockets goes to the first",
         1,
         false,
         0,
         1,
         0,
         {{3, P(0.f, 12.f)}},
         P(0.f, -12.f),
         Branch::Aim,
         3,
         4},
        // Ball 10 blocks the straight pot; the best free pocket (4) rates 98.7: every pocket is rated by
        // angle alone, the blocked one wins, and no gate applies.
        {"free pockets at 100 or less: the best angle, ungated",
         0,
         true,
         0,
         0,
         9,
         {{3, P(6.f, 12.4f)}, {10, P(9.f, 18.6f)}},
         P(0.f, 0.f),
         Branch::Aim,
         3,
         5},
        {"no ball of the group reachable: the sweep",
         0,
         true,
         0,
         1,
         0,
         {{3, P(6.f, 12.4f)}, {10, P(3.f, 6.2f)}},
         P(0.f, 0.f),
         Branch::Sweep,
         3,
         -1},
        {"at the weakest strength no sweep: a plain shot",
         0,
         true,
         0,
         0,
         0,
         {{3, P(6.f, 12.4f)}, {10, P(3.f, 6.2f)}},
         P(0.f, 0.f),
         Branch::Plain,
         3,
         -1},
        {"the eight out of reach: the sweep",
         0,
         true,
         7,
         1,
         0,
         {{8, P(6.f, 12.4f)}, {10, P(3.f, 6.2f)}},
         P(0.f, 0.f),
         Branch::Sweep,
         8,
         -1},
        {"the eight is never gated", 0, true, 7, 0, 9, {{8, P(6.f, 12.4f)}}, P(0.f, 0.f), Branch::Aim, 8, 5},
        {"nine-ball: the best pocket, blocked or not",
         1,
         false,
         0,
         1,
         0,
         {{3, P(6.f, 12.4f)}, {4, P(9.f, 18.6f)}},
         P(0.f, 0.f),
         Branch::Aim,
         3,
         5},
        {"nine-ball: the lowest ball out of reach: the sweep",
         1,
         false,
         0,
         1,
         0,
         {{3, P(6.f, 12.4f)}, {4, P(3.f, 6.2f)}},
         P(0.f, 0.f),
         Branch::Sweep,
         3,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.CancelInvoke();
        g.gameType = static_cast<GameType>(c.gameType);
        g.groupsDecided = false;
        g.playerGroup = {BallGroup::Solids, BallGroup::Stripes};
        if (c.decided) Group(BallGroup::Solids);
        g.groupPocketed = {0, 0};
        g.groupPocketed[static_cast<int>(g.playerGroup[1])] = c.ownPocketed;
        g.difficulty = c.difficulty;
        g.aiPreciseCount = c.precise;
        Lay(c.balls, c.cue);
        g.lowestBall = c.balls.front().first - 1;
        g.aiTargetBall = g.lowestBall;
        g.aiPocket = -1;
        if (c.gameType == CodeIndex(GameType::NineBall)) g.AiThinkNineBall();
        else g.AiThinkGroupGame();
        EXPECT_EQ(BranchName(Taken()), std::string(BranchName(c.branch)));
        EXPECT_EQ(g.aiTargetBall + 1, c.ball);
        EXPECT_EQ(g.aiPocket, c.pocket);
    }
}

TEST_F(ComputerTable, OnAnOpenTableEachDecisionDrawsTheGroupAfresh) {
    // A straight pot for each group; which is played follows the draw.
    Lay({{3, P(6.f, 12.4f)}, {11, P(-6.f, 12.4f)}}, P(0.f, 0.f));
    int solids = 0, stripes = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        eng::Random::InitState(seed);
        g.CancelInvoke();
        g.AiChooseGroupShot();
        ASSERT_EQ(Taken(), Branch::Aim);
        if (g.aiTargetBall == 2) {
            ++solids;
            EXPECT_EQ(g.aiPocket, 5);
        } else {
            ASSERT_EQ(g.aiTargetBall, 10);
            ++stripes;
            EXPECT_EQ(g.aiPocket, 4);
        }
    }
    EXPECT_GT(solids, 5);
    EXPECT_GT(stripes, 5);
}

// A ball whose best free pocket rates exactly 100 takes the ungated branch; just over 100 is gated.
TEST_F(ComputerTable, ARatingOfExactlyOneHundredIsAimedWithoutTheGate) {
    Group(BallGroup::Solids);
    const Vector3 ball = P(0.f, 0.f);
    Lay({{3, ball}}, P(0.f, -10.f));
    // A pocket point where the rating comes out at exactly 100 degrees, and one a step beyond.
    float x = 10.f * std::sin(80.f * eng::Mathf::Deg2Rad);
    const float z = 10.f * std::cos(80.f * eng::Mathf::Deg2Rad);
    const auto rating = [&](float px) { return Vector3::Angle(g.cueRoot->position() - ball, P(px, z) - ball); };
    int tries = 0;
    while (rating(x) != 100.f && tries++ < 100000) x = std::nextafter(x, rating(x) > 100.f ? 20.f : 0.f);
    ASSERT_EQ(rating(x), 100.f);
    float over = x;
    while (rating(over) <= 100.f) over = std::nextafter(over, 0.f);
    g.difficulty = 0;
    g.aiPreciseCount = 5;  // the gate is shut
    for (const auto& [px, branch] : {std::pair{x, Branch::Aim}, std::pair{over, Branch::Plain}}) {
        g.CancelInvoke();
        for (int p = 0; p < kPocketCount; ++p) g.pocketPositions[p] = P(0.f, -30.f);  // straight back: rating 0
        g.pocketPositions[2] = P(px, z);
        g.AiChooseGroupShot();
        EXPECT_EQ(BranchName(Taken()), std::string(BranchName(branch))) << "rating " << rating(px);
    }
}

TEST_F(ComputerTable, StrengthGatesAimedPotsByTheBallsPottedInTheVisit) {
    struct Case {
        int gameType, ownPocketed, difficulty, precise;
        Branch branch;
    };
    for (const Case c :
         {Case{0, 0, 0, 1, Branch::Aim}, Case{0, 0, 0, 2, Branch::Plain}, Case{0, 0, 1, 3, Branch::Aim},
          Case{0, 0, 1, 4, Branch::Plain}, Case{0, 0, 2, 40, Branch::Aim}, Case{1, 0, 0, 1, Branch::Aim},
          Case{1, 0, 0, 2, Branch::Plain}, Case{1, 0, 1, 2, Branch::Aim}, Case{1, 0, 1, 3, Branch::Plain},
          Case{1, 0, 2, 40, Branch::Aim}, Case{2, 7, 0, 40, Branch::Aim}}) {
        SCOPED_TRACE(::testing::Message() << "type " << c.gameType << " difficulty " << c.difficulty << " count "
                                          << c.precise << (c.ownPocketed == 7 ? " at the eight" : ""));
        g.CancelInvoke();
        g.gameType = static_cast<GameType>(c.gameType);
        Group(BallGroup::Solids);
        g.groupPocketed = {0, 0};
        g.groupPocketed[0] = c.ownPocketed;
        g.difficulty = c.difficulty;
        g.aiPreciseCount = c.precise;
        const int n = c.ownPocketed == 7 ? 8 : 3;
        Lay({{n, P(6.f, 12.4f)}}, P(0.f, 0.f));
        g.lowestBall = g.aiTargetBall = n - 1;
        if (c.gameType == CodeIndex(GameType::NineBall)) g.AiThinkNineBall();
        else g.AiThinkGroupGame();
        EXPECT_EQ(BranchName(Taken()), std::string(BranchName(c.branch)));
    }
}

TEST_F(ComputerTable, PlainShotPowerFollowsTheDistanceAndWhatLiesBehind) {
    struct Case {
        const char* what;
        int difficulty;
        bool breakDone;
        Layout balls;
        Vector3 cue;
        float power;
    };
    // The target 20 units ahead; the end cushion 20.3 behind the cue ball, or a ball 3 behind.
    const std::vector<Case> cases{
        {"weakest strength", 0, true, {{3, P(0.f, 16.f)}}, P(0.f, -4.f), 1.5f * 20.f / 65.f},
        {"room behind", 1, true, {{3, P(0.f, 16.f)}}, P(0.f, -4.f), 3.5f * 20.f / 65.f},
        {"a ball close behind", 1, true, {{3, P(0.f, 16.f)}, {9, P(0.f, -7.f)}}, P(0.f, -4.f), 1.5f * 20.f / 65.f},
        {"the break", 2, false, {{3, P(0.f, 16.f)}}, P(0.f, -4.f), 0.87f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.CancelInvoke();
        g.difficulty = c.difficulty;
        g.breakDone = c.breakDone;
        Lay(c.balls, c.cue);
        g.aiTargetBall = 2;
        g.AiPlainShot();
        EXPECT_NEAR(g.aiPower, c.power, 1e-4f);
        EXPECT_NEAR(eng::Mathf::DeltaAngle(g.cueYaw, 0.f), 0.f, 1e-3f) << "straight at the ball";
        EXPECT_EQ(Taken(), Branch::Plain);
    }
}

// ------------------------------------------------------------------------------------------ the aim

// Cuts either way and a near ball: the cue turns to the side that sends the ball to the pocket, stops
// within 2 degrees of the pocket line and strokes with the two distances over 70.
TEST_F(ComputerTable, TheAimTurnsOntoThePotAndStrokesWithItsPower) {
    struct Case {
        const char* what;
        Vector3 ball, cue;
        int pocket;
        bool straight, right;
        float step;
    };
    const std::vector<Case> cases{
        {"a cut to the right", P(6.f, 12.f), P(0.f, 0.f), 5, false, true, 0.04f},
        {"a cut to the left", P(-6.f, 12.f), P(0.f, 0.f), 4, false, false, 0.04f},
        {"a straight pot keeps the last side", P(6.f, 12.4f), P(0.f, 0.f), 5, true, false, 0.04f},
        {"a near ball", P(8.f, 18.f), P(6.f, 15.f), 5, false, true, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.CancelInvoke();
        Group(BallGroup::Solids);
        Lay({{3, c.ball}}, c.cue);
        g.aiTargetBall = 2;
        g.aiTurnRight = c.right;  // kept when the pot is straight
        g.AiStartAimAtPocket(c.pocket);
        EXPECT_EQ(g.aiTurnRight, c.right);
        EXPECT_FLOAT_EQ(g.aiAimStep, c.step);
        const float startYaw = g.cueYaw;
        while (g.IsInvoking(kAimStep)) table.RunFrames(1);
        ASSERT_TRUE(g.IsInvoking(kStrokeStep));
        EXPECT_EQ(g.aiShotKind, ComputerShot::Aimed);
        if (!c.straight) {
            EXPECT_EQ(g.cueYaw > startYaw, c.right);
        }
        eng::RaycastHit hit;
        ASSERT_TRUE(eng::Physics::SphereCast(c.cue, 0.49f, g.cueRoot->forward(), hit, 100.f, g.objectBallPathMask));
        EXPECT_LT(Vector3::Angle(g.pocketPositions[c.pocket] - c.ball, -hit.normal), 2.f);
        const float power =
            (Vector3::Distance(c.cue, c.ball) + Vector3::Distance(c.ball, g.pocketPositions[c.pocket])) / 70.f;
        EXPECT_NEAR(g.aiPower, power, 1e-5f);
        EXPECT_EQ(PlayOut(), 1);
        EXPECT_FALSE(table.Ball(3).activeSelf()) << "the ball is potted";
    }
}

// Whatever ends the aim early, exactly one plain shot is struck and the pot is not stroked as well. The
// guard (from strength 1) gives up a pot whose cue ball would run on into the jaws of the side pocket.
TEST_F(ComputerTable, AnAimEndsInExactlyOneStrike) {
    struct Case {
        const char* what;
        Layout balls;
        Vector3 cue;
        int pocket;
        bool decided;
        int difficulty;
        ComputerShot kind;
    };
    constexpr auto kPlain = ComputerShot::Plain;
    const std::vector<Case> cases{
        {"the eight first on the line, groups decided",
         {{3, P(6.f, 12.4f)}, {8, P(3.f, 6.2f)}},
         P(0.f, 0.f),
         5,
         true,
         1,
         kPlain},
        {"the eight first on the line, groups open",
         {{3, P(6.f, 12.4f)}, {8, P(3.f, 6.2f)}},
         P(0.f, 0.f),
         5,
         false,
         1,
         kPlain},
        {"the other group first on the line",
         {{3, P(6.f, 12.4f)}, {12, P(3.f, 6.2f)}},
         P(0.f, 0.f),
         5,
         true,
         1,
         kPlain},
        // An impossible cut: the cue turns off the edge of the ball and meets nothing.
        {"nothing on the line", {{3, P(0.f, 20.f)}}, P(0.f, 0.f), 3, true, 1, kPlain},
        {"the cue ball would run into a jaw", {{3, P(8.f, 2.f)}}, P(0.f, -4.f), 5, true, 1, kPlain},
        {"the weakest strength has no guard", {{3, P(8.f, 2.f)}}, P(0.f, -4.f), 5, true, 0, ComputerShot::Aimed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.CancelInvoke();
        g.groupsDecided = false;
        g.playerGroup = {BallGroup::Solids, BallGroup::Stripes};
        if (c.decided) Group(BallGroup::Solids);
        g.difficulty = c.difficulty;
        Lay(c.balls, c.cue);
        g.aiTargetBall = 2;
        g.AiStartAimAtPocket(c.pocket);
        while (g.IsInvoking(kAimStep)) table.RunFrames(1);
        EXPECT_EQ(g.aiShotKind, c.kind);
        EXPECT_TRUE(g.IsInvoking(kStrokeStep));
        EXPECT_EQ(PlayOut(), 1);
    }
}

// ------------------------------------------------------------------------------------------ the sweep

// Ball 9 hidden behind ball 1: the sweep finds a line off one cushion onto it, strokes with the two legs
// over 75, and the shot played first meets the ball the sweep found.
TEST_F(ComputerTable, TheSweepFindsAOneCushionShotAndTheShotPlayedMeetsTheBallItFound) {
    for (const Vector3 cue : {P(0.f, 0.f), P(-5.f, -10.f), P(4.f, 8.f)}) {
        SCOPED_TRACE(::testing::Message() << "cue ball at " << cue.x << ", " << cue.z);
        g.CancelInvoke();
        Group(BallGroup::Stripes);
        const Vector3 target = cue + Vector3(6.f, 0.f, 12.4f) * 0.8f;
        Lay({{9, target}, {1, (cue + target) * 0.5f}}, cue);
        g.AiThinkGroupGame();
        ASSERT_EQ(Taken(), Branch::Sweep);
        EXPECT_EQ(g.aiTargetBall, 8);
        while (g.IsInvoking(kSweepStep)) table.RunFrames(1);
        ASSERT_TRUE(g.aiRailShotFound);
        EXPECT_EQ(g.aiShotKind, ComputerShot::Cushion);
        // The bank of the yaw that will be played, worked out here: off the cushion and onto ball 9.
        const Vector3 forward = g.cueRoot->forward();
        eng::RaycastHit bank, onto;
        ASSERT_TRUE(eng::Physics::SphereCast(cue, 0.49f, forward, bank, 100.f, g.cueClearanceMask));
        EXPECT_TRUE(bank.collider->CompareTag(names::kCushionTag));
        const Vector3 ghost = bank.point + bank.normal * 0.5f;
        ASSERT_TRUE(eng::Physics::SphereCast(ghost, 0.49f, Vector3::Reflect(forward, bank.normal).normalized(), onto,
                                             100.f, g.objectBallPathMask));
        const std::string found = onto.collider->gameObject().name();
        EXPECT_EQ(found, "9");
        EXPECT_NEAR(g.aiPower, (Vector3::Distance(cue, ghost) + Vector3::Distance(ghost, onto.point)) / 75.f, 1e-5f);

        std::string firstMoved;
        StepProbe& probe = table.AddProbe(true, [&] {
            if (!firstMoved.empty()) return;
            for (int n = 1; n <= kBallCount; ++n)
                if (table.Ball(n).activeSelf() && table.Body(n).velocity().magnitude() > 0.f)
                    firstMoved = std::to_string(n);
        });
        EXPECT_EQ(PlayOut(), 1);
        EXPECT_EQ(firstMoved, found);
        probe.gameObject().SetActive(false);
    }
}

// Ball 9 in a closed ring of other balls: no line reaches it, so the sweep turns 451 steps and then plays
// the plain shot at it.
TEST_F(ComputerTable, ASweepThatFindsNothingTurnsOnceRoundAndPlaysAPlainShot) {
    Group(BallGroup::Stripes);
    const Vector3 target = P(0.f, 10.f);
    Layout ring{{9, target}};
    for (int n = 1; n <= 8; ++n) {
        const float a = (n - 1) * 45.f * eng::Mathf::Deg2Rad;
        ring.push_back({n, target + Vector3(std::sin(a), 0.f, std::cos(a)) * 1.32f});
    }
    Lay(ring, P(0.f, -10.f));
    g.AiThinkGroupGame();
    ASSERT_EQ(Taken(), Branch::Sweep);
    const float start = g.aiSweepStartYaw;
    int steps = 0;
    float last = g.cueYaw;
    while (g.IsInvoking(kSweepStep)) {
        table.RunFrames(1);
        if (g.cueYaw != last) ++steps;
        last = g.cueYaw;
    }
    EXPECT_FALSE(g.aiRailShotFound);
    EXPECT_EQ(std::lround((g.cueYaw - start) / 0.8f), 0) << "the plain shot turns the cue back onto the ball";
    EXPECT_EQ(steps, 451) << "the 451st step, just past a full turn, ends the sweep";
    EXPECT_EQ(g.aiShotKind, ComputerShot::Plain);
    EXPECT_EQ(g.aiTargetBall, 8);
    EXPECT_EQ(PlayOut(), 1);
}

// ------------------------------------------------------------------------------------------ the stroke

TEST_F(ComputerTable, TheStrokeDrawsBackTo102PushesThroughAndStrikesAtMinus002) {
    Lay({{3, P(0.f, 16.f)}}, P(0.f, -4.f));
    g.AiFace(table.Ball(3).transform().position());
    g.aiPower = 0.5f;
    g.cuePullBack = 0.f;
    g.AiStartStroke();
    EXPECT_TRUE(g.aimingCueObject->activeSelf()) << "the cue is shown";
    table.engine.RunFor(1.08f, kFrame);
    EXPECT_EQ(g.cuePullBack, 0.f) << "the stroke starts 1.1 s later";
    int steps = 0;
    float peak = 0.f, previous = g.cuePullBack;
    const int shots = g.shotsThisRack;
    while (g.shotsThisRack == shots && steps < 200) {
        table.RunFrames(1);
        if (g.cuePullBack != previous) ++steps;
        peak = std::max(peak, g.cuePullBack);
        previous = g.cuePullBack;
    }
    EXPECT_EQ(steps, 50);
    EXPECT_NEAR(peak, 1.02f, 1e-4f);
    EXPECT_NEAR(g.cuePullBack, -0.02f, 1e-4f);
    EXPECT_EQ(g.shotsThisRack, shots + 1);
    EXPECT_FALSE(g.IsInvoking(kStrokeStep));
}

}  // namespace
}  // namespace feltline::tabletest
