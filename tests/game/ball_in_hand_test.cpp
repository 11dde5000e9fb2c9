// Placing the cue ball by hand: the area the game type and the rack allow, the drag, the lift and the
// marker, and what starting and ending ball in hand does to the table.
#include <gtest/gtest.h>

#include "content/vocabulary/texts.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/ui/graphic.h"
#include "tests/game/rules_fixture.h"

namespace feltline::testing {
namespace {

struct Drop {
    float x, z;          // where the finger takes the ball
    float wantX, wantZ;  // where it is held
};

struct AreaCase {
    int type;
    bool afterFirstShot;
};

class BallInHandArea : public RulesTest, public ::testing::WithParamInterface<AreaCase> {};

// Drags beyond each limit, and beyond two at once.
const std::vector<Drop> kHeadLineDrops{{0.f, 5.f, 0.f, -12.f},        {20.f, -18.f, 11.5f, -18.f},
                                       {-20.f, -18.f, -11.5f, -18.f}, {3.f, -40.f, 3.f, -24.3f},
                                       {30.f, 30.f, 11.5f, -12.f},    {-30.f, -30.f, -11.5f, -24.3f}};
const std::vector<Drop> kWholeTableDrops{{0.f, 5.f, 0.f, 5.f},       {20.f, 18.f, 11.5f, 18.f},
                                         {-3.f, 40.f, -3.f, 24.3f},  {3.f, -40.f, 3.f, -24.3f},
                                         {30.f, 30.f, 11.5f, 24.3f}, {-30.f, -30.f, -11.5f, -24.3f}};
// The variant, always: within 4.5 of the head spot (0, -12) and never past the head line.
const std::vector<Drop> kVariantDrops{{10.f, -12.f, 4.5f, -12.f}, {-10.f, -12.f, -4.5f, -12.f},
                                      {0.f, 5.f, 0.f, -12.f},     {0.f, -30.f, 0.f, -16.5f},
                                      {3.f, -16.f, 2.7f, -15.6f}, {1.f, -13.f, 1.f, -13.f}};

TEST_P(BallInHandArea, HoldsTheBallWithinTheLimits) {
    const AreaCase& c = GetParam();
    Begin(c.type, c.type >= 3 ? 2 : 1, 0);  // the break's placement, confirmed behind the head line
    if (c.afterFirstShot) {
        g().lives = 2;                             // the order game's scratch must not end it
        Play({1, {1, 2, 3, 4}, {}, false, true});  // a scratch: the player to go on has the ball in hand
        ASSERT_TRUE(g().ballInHand);
    }
    const std::vector<Drop>& drops = c.type == 2 ? kVariantDrops : c.afterFirstShot ? kWholeTableDrops : kHeadLineDrops;
    for (const Drop& d : drops) {
        SCOPED_TRACE("dropped at (" + std::to_string(d.x) + ", " + std::to_string(d.z) + ")");
        if (!g().ballInHand) g().RequestBallInHand();
        h.endBallInHand(d.x, d.z);
        const eng::Vector3 p = g().cueBall->position();
        EXPECT_NEAR(p.x, d.wantX, 1e-4f);
        EXPECT_NEAR(p.z, d.wantZ, 1e-4f);
        EXPECT_FLOAT_EQ(p.y, kBallHeight);
        EXPECT_EQ(g().cueRoot->position(), p) << "the cue comes along";
    }
}

std::string AreaCaseName(const AreaCase& c) {
    static const char* const kTypeNames[] = {"EightBall", "NineBall", "Variant", "Timed", "Order", "Practice"};
    return std::string(kTypeNames[c.type]) + (c.afterFirstShot ? "AfterFirstShot" : "BeforeFirstShot");
}

INSTANTIATE_TEST_SUITE_P(GameTypes, BallInHandArea,
                         ::testing::Values(AreaCase{0, false}, AreaCase{0, true}, AreaCase{1, false}, AreaCase{1, true},
                                           AreaCase{2, false}, AreaCase{2, true}, AreaCase{3, false}, AreaCase{3, true},
                                           AreaCase{4, false}, AreaCase{4, true}, AreaCase{5, false},
                                           AreaCase{5, true}),
                         [](const auto& info) { return AreaCaseName(info.param); });

// ---------------------------------------------------------------- the drag

class Placement : public RulesTest {
protected:
    void SetUp() override { Begin(0, 1, 0); }
    // Placing the break's ball from (0, -18), with the finger's movement of one frame.
    eng::Vector3 DragOnce(eng::Vector2 finger) {
        g().cueBall->setPosition({0.f, kBallHeight, -18.f});
        g().StartBallInHand();
        g().rotationVelocity = finger;
        g().MoveBallInHand();
        return g().cueBall->position();
    }
};

TEST_F(Placement, TopViewDragMovesRightToMinusZAndUpToPlusX) {
    g().cameraView = CameraView::Top;
    const eng::Vector3 p = DragOnce({1.5f, 2.f});
    EXPECT_FLOAT_EQ(p.x, 2.f);
    EXPECT_FLOAT_EQ(p.z, -19.5f);
}

TEST_F(Placement, OtherViewsMoveHalfTheDragAlongTheCue) {
    g().cameraView = CameraView::Aim;
    g().aimAngles.x = 90.f;  // the cue points along +x: right is -z
    const eng::Vector3 p = DragOnce({2.f, 4.f});
    EXPECT_NEAR(p.x, 2.f, 1e-5f);
    EXPECT_NEAR(p.z, -19.f, 1e-5f);
}

TEST_F(Placement, AnyVelocityOfTheCueBallIsStopped) {
    g().StartBallInHand();
    g().cueBallBody->setVelocity({3.f, 0.f, -2.f});
    g().rotationVelocity = {0.f, 0.f};
    g().MoveBallInHand();
    EXPECT_EQ(g().cueBallBody->velocity(), eng::Vector3::zero());
}

TEST_F(Placement, MarkerFollowsAtItsOwnHeightTurningAndPulsing) {
    g().cameraView = CameraView::Top;
    const float ringHeight = g().ballInHandRing->position().y;
    const eng::Vector3 p = DragOnce({-1.f, 3.f});
    const eng::Vector3 ring = g().ballInHandRing->position();
    EXPECT_FLOAT_EQ(ring.x, p.x);
    EXPECT_FLOAT_EQ(ring.z, p.z);
    EXPECT_FLOAT_EQ(ring.y, ringHeight);
    const float k = eng::Mathf::PingPong(2.f * eng::Time::time(), 1.8f);
    EXPECT_FLOAT_EQ(g().ballInHandRing->localScale().x, 1.f + k);
    EXPECT_FLOAT_EQ(g().ballInHandRing->localScale().y, 1.f);
    const float yaw = g().ballInHandRing->localEulerAngles().y;
    g().MoveBallInHand();
    EXPECT_NEAR(g().ballInHandRing->localEulerAngles().y - yaw, 50.f * eng::Time::deltaTime(), 1e-3f);
}

TEST_F(Placement, VisibleBallRisesWhilePlacedAndSettlesAfter) {
    ASSERT_FALSE(g().ballInHand);
    g().StartBallInHand();
    h.advance(1.f);
    EXPECT_NEAR(g().cueBallModelTransform->localPosition().y, 1.f, 0.01f);
    EXPECT_NEAR(g().handLift, 1.f, 0.01f);
    h.endBallInHand(0.f, -14.f);
    h.advance(1.f);
    EXPECT_NEAR(g().cueBallModelTransform->localPosition().y, 0.f, 0.01f);
}

// A ball lying in the way, at (0, -16): the break's cue ball is dragged from (0, -18) in the top view.
struct BlockCase {
    const char* name;
    eng::Vector2 finger;  // one frame's drag (top view: x runs to -z, y to +x)
    eng::Vector3 want;    // where the cue ball ends
};

class PlacementAmongBalls : public Placement, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(PlacementAmongBalls, NeverEndsInsideAnotherBall) {
    const BlockCase& c = GetParam();
    g().cameraView = CameraView::Top;
    g().balls[0]->transform().setPosition({0.f, kBallHeight, -16.f});
    const eng::Vector3 p = DragOnce(c.finger);
    EXPECT_NEAR(p.x, c.want.x, 2e-3f);
    EXPECT_NEAR(p.z, c.want.z, 2e-3f);
    EXPECT_GE(eng::Vector3::Distance(p, g().balls[0]->transform().position()), 1.f) << "inside the ball";
    EXPECT_EQ(g().cueRoot->position(), p);
    // Pushing on into the ball it rests against does not move it in.
    g().rotationVelocity = c.finger;
    g().MoveBallInHand();
    EXPECT_GE(eng::Vector3::Distance(g().cueBall->position(), g().balls[0]->transform().position()), 1.f);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, PlacementAmongBalls,
    ::testing::Values(BlockCase{"HeadOnStopsTouching", {-1.5f, 0.f}, {0.f, kBallHeight, -17.f}},
                      BlockCase{"ThroughTheCentreInOneFrame", {-4.f, 0.f}, {0.f, kBallHeight, -17.f}},
                      BlockCase{"GlancingStopsAtTheTouch", {-3.f, 0.6f}, {0.204f, kBallHeight, -16.979f}},
                      BlockCase{"PassingClearIsNotHeld", {-2.f, 2.f}, {2.f, kBallHeight, -16.f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Placement, ABallLyingInAnotherCanBeDraggedClear) {
    g().cameraView = CameraView::Top;
    g().balls[0]->transform().setPosition({0.f, kBallHeight, -17.6f});  // the cue ball's spot is taken
    const eng::Vector3 p = DragOnce({1.f, 0.f});                        // away from it, toward -z
    EXPECT_FLOAT_EQ(p.z, -19.f);
}

// ---------------------------------------------------------------- start and end

TEST_F(RulesTest, StartingBallInHandFreezesTheTableAndShowsThePlacement) {
    Begin(0, 1, 0);
    LegalBreak();
    Play({0, {}, {}, false, false});  // Ben hits nothing: Ann has the ball in hand
    ASSERT_TRUE(g().ballInHand);
    EXPECT_TRUE(g().ballInHandObject->activeSelf());
    EXPECT_TRUE(g().ballInHandPanel->activeSelf());
    EXPECT_EQ(g().messageText->text, std::string(texts::kBallInHandNote));
    EXPECT_FALSE(g().aimControlsPrimary->activeSelf());
    EXPECT_FALSE(g().aimControlsSecondary->activeSelf());
    for (int i = 0; i < kBallCount; ++i) EXPECT_TRUE(g().ballBodies[i]->isKinematic()) << "ball " << i + 1;
    const eng::Vector3 ball = g().cueBall->position();
    EXPECT_FLOAT_EQ(g().ballInHandRing->position().x, ball.x);
    EXPECT_FLOAT_EQ(g().ballInHandRing->position().z, ball.z);

    h.endBallInHand(4.f, 6.f);
    EXPECT_FALSE(g().ballInHand);
    EXPECT_TRUE(g().aimControlsShown);
    EXPECT_FALSE(g().ballInHandObject->activeSelf());
    EXPECT_FALSE(g().ballInHandPanel->activeSelf());
    EXPECT_TRUE(g().aimControlsPrimary->activeSelf());
    EXPECT_TRUE(g().aimControlsSecondary->activeSelf());
    EXPECT_TRUE(g().hudPanel->activeSelf());
    for (int i = 0; i < kBallCount; ++i) EXPECT_FALSE(g().ballBodies[i]->isKinematic()) << "ball " << i + 1;
}

TEST_F(RulesTest, PocketedBallsAreLeftAsTheyAreWhenTheTableFreezes) {
    Begin(0, 1, 0);
    Play({1, {}, {5}, false, true});  // a pot on the break, then a scratch
    ASSERT_TRUE(g().ballInHand);
    EXPECT_FALSE(g().ballBodies[4]->isKinematic());
    EXPECT_TRUE(g().ballBodies[3]->isKinematic());
    g().SetBallsKinematic(false, 3);
    EXPECT_TRUE(g().ballBodies[3]->isKinematic()) << "the excepted ball";
    EXPECT_FALSE(g().ballBodies[2]->isKinematic());
}

TEST_F(RulesTest, TopViewWhileTheViewIsNotKeptAndBackAfter) {
    GameController::keepViewInPlacement = false;
    Begin(0, 1, 0);
    g().cameraView = CameraView::Orbit;
    g().StartBallInHand();
    EXPECT_EQ(g().cameraView, CameraView::Top);
    EXPECT_EQ(g().savedCameraView, CameraView::Orbit);
    h.endBallInHand(0.f, -14.f);
    EXPECT_EQ(g().cameraView, CameraView::Orbit);
}

TEST_F(RulesTest, TwoVisitsNoteComesBackAfterThePlacement) {
    Begin(2, 1, 0);
    LegalBreak();
    Play({3, {3}, {}, false, true});  // Ben scratches: Ann has two visits and the ball in hand
    ASSERT_TRUE(g().twoVisits);
    ASSERT_TRUE(g().ballInHand);
    h.endBallInHand(0.f, -13.f);
    EXPECT_TRUE(g().messagePanel->activeSelf());
    EXPECT_EQ(g().messageText->text, std::string(texts::kTwoVisitsNote));
}

TEST_F(RulesTest, ComputersBallInHandIsNotMovedByTouchesButIsLifted) {
    Begin(0, 0, 0);
    LegalBreak();
    Play(Miss(3));                    // the computer misses
    Play({0, {}, {}, false, false});  // the human hits nothing: the computer has ball in hand
    ASSERT_TRUE(g().opponentTurn);
    ASSERT_TRUE(g().ballInHand);
    const eng::Vector3 before = g().cueBall->position();
    g().rotationVelocity = {3.f, 3.f};
    h.advance(1.f);
    EXPECT_EQ(g().cueBall->position(), before);
    EXPECT_NEAR(g().handLift, 1.f, 0.01f);
}

TEST_F(RulesTest, EndingBallInHandIsIgnoredOnceTheGameIsOver) {
    Begin(0, 1, 0);
    ASSERT_FALSE(g().ballInHand);
    g().StartBallInHand();
    g().gameOver = true;
    g().EndBallInHand();
    EXPECT_TRUE(g().ballInHand);
    EXPECT_TRUE(g().ballInHandPanel->activeSelf());
}

}  // namespace
}  // namespace feltline::testing
