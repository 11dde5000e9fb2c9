#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "tests/game/aim_table.h"

namespace feltline::testing {
namespace {

using Type = eng::InputEvent::Type;
constexpr Vector2 kStart{400.f, 300.f};

class TouchAim : public AimTable {
protected:
    // A finger goes down at kStart and moves by `d` in `seconds`; the aim reads each frame.
    void Drag(Vector2 d, double seconds) {
        InputFrame({Finger(Type::FingerDown, 0, kStart)});
        game->HandleAimTouches();
        InputFrame({Finger(Type::FingerMove, 0, kStart + d)}, seconds);
        game->HandleAimTouches();
    }
    void Release() {
        const Vector2 at = eng::Input::touchCount() ? eng::Input::GetTouch(0).position : kStart;
        InputFrame({Finger(Type::FingerUp, 0, at)});
        game->HandleAimTouches();
    }
};

// Speed factor f = clamp(|d| / t, 1, 1000) / 120; turn = clamp(f * d / uiScale / 25, -11, 11) * sensitivity.
TEST_F(TouchAim, DragsTurnAtTheirSpeedScaledAndCapped) {
    struct Case {
        const char* name;
        Vector2 d;  // pixels
        double t;   // seconds
        float uiScale, sensitivity;
        Vector2 expected;  // rotationVelocity, degrees per frame
    };
    const Case cases[] = {
        {"120 px/s, factor 1", {12.f, 0.f}, 0.1, 1.f, 1.f, {0.48f, 0.f}},
        {"600 px/s on a doubled screen, sensitivity 1.5", {30.f, 0.f}, 0.05, 2.f, 1.5f, {4.5f, 0.f}},
        {"crawling: the speed is held at 1 px/s", {5.f, 0.f}, 10.0, 1.f, 1.f, {5.f / 120.f / 25.f, 0.f}},
        {"a flick is capped at 11 times the sensitivity", {400.f, 0.f}, 0.01, 1.f, 2.f, {22.f, 0.f}},
        {"the cap holds to the left too", {-400.f, 0.f}, 0.01, 1.f, 2.f, {-22.f, 0.f}},
        {"a downward drag turns the pitch, capped", {0.f, -60.f}, 0.1, 1.f, 1.f, {0.f, -11.f}},
        {"a diagonal drag: both axes share the factor", {36.f, 48.f}, 0.5, 1.f, 1.f, {1.44f, 1.92f}},
        {"a move of nothing in some time stops the turn", {0.f, 0.f}, 0.1, 1.f, 1.f, {0.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->uiScale = c.uiScale;
        game->aimSensitivity = c.sensitivity;
        game->rotationVelocity = {3.f, 3.f};  // the touch's start clears it
        Drag(c.d, c.t);
        EXPECT_NEAR(game->rotationVelocity.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(game->rotationVelocity.y, c.expected.y, 1e-4f);
        Release();
        InputFrame({});
    }
}

// A touch reporting no movement in no time gives 0/0: the last velocity stays, and nothing turns to NaN.
TEST_F(TouchAim, NoMovementInNoTimeKeepsTheLastVelocity) {
    Drag({30.f, 6.f}, 0.05);
    const Vector2 before = game->rotationVelocity;
    ASSERT_GT(before.x, 0.f);
    InputFrame({Finger(Type::FingerMove, 0, kStart + Vector2(30.f, 6.f))}, 0.0);
    ASSERT_EQ(eng::Input::GetTouch(0).phase, eng::TouchPhase::Moved);
    ASSERT_EQ(eng::Input::GetTouch(0).deltaTime, 0.f);
    game->HandleAimTouches();
    EXPECT_TRUE(std::isnan(game->touchSpeedFactor));
    EXPECT_EQ(game->rotationVelocity, before);

    game->UpdateAimAndCue();
    EXPECT_FALSE(std::isnan(game->aimAngles.x));
    EXPECT_FALSE(std::isnan(game->aimAngles.y));
}

TEST_F(TouchAim, AHeldStillOrCancelledFingerStopsTheTurn) {
    Drag({30.f, 0.f}, 0.05);
    ASSERT_NE(game->rotationVelocity.x, 0.f);
    InputFrame({});  // no event: the finger is stationary
    game->HandleAimTouches();
    EXPECT_EQ(game->rotationVelocity, Vector2::zero());

    InputFrame({Finger(Type::FingerMove, 0, kStart)});
    game->HandleAimTouches();
    ASSERT_NE(game->rotationVelocity.x, 0.f);
    InputFrame({Finger(Type::FingerCancel, 0, kStart)});
    game->HandleAimTouches();
    EXPECT_EQ(game->rotationVelocity, Vector2::zero());
}

TEST_F(TouchAim, TurningIsLockedWhileAControlHoldsItOrADragStrokeRuns) {
    // A power control cleared the flag: the next touch, with the balls at rest, leaves it so.
    game->controlScheme[0] = ControlScheme::PowerSlider;
    game->touchRotateEnabled = false;
    Drag({30.f, 0.f}, 0.05);
    EXPECT_EQ(game->rotationVelocity, Vector2::zero());
    Release();

    // The drag scheme unlocks from dragIdle at each touch.
    game->controlScheme[0] = ControlScheme::Drag;
    game->dragIdle = false;
    InputFrame({});
    Drag({30.f, 0.f}, 0.05);
    EXPECT_FALSE(game->touchRotateEnabled);
    EXPECT_EQ(game->rotationVelocity, Vector2::zero());
    Release();

    // While the balls roll a new touch always turns.
    game->ballsStopped = false;
    InputFrame({});
    Drag({30.f, 0.f}, 0.05);
    EXPECT_TRUE(game->touchRotateEnabled);
    EXPECT_GT(game->rotationVelocity.x, 0.f);
}

// Drives a release with the velocity the last drag left.
class Inertia : public TouchAim {
protected:
    void ReleaseAt(float velocityX) {
        InputFrame({Finger(Type::FingerDown, 0, kStart)});
        game->HandleAimTouches();
        game->rotationVelocity = {velocityX, 2.f};
        Release();
    }
};

TEST_F(Inertia, AReleaseAtExactlyTheThresholdStops) {
    ReleaseAt(-0.5f);
    EXPECT_FALSE(game->rotationInertia);
    EXPECT_EQ(game->rotationVelocity, Vector2::zero());
}

TEST_F(Inertia, AFasterReleaseCarriesOnDecayingUntilItDiesOut) {
    ReleaseAt(0.51f);
    EXPECT_TRUE(game->rotationInertia);
    EXPECT_EQ(game->rotationVelocity.y, 0.f);

    const float yawBefore = game->aimAnglesTarget.x;
    int frames = 0;
    float last = game->rotationVelocity.x;
    while (game->rotationInertia && frames < 1000) {
        last = game->rotationVelocity.x;
        game->DecayAimInertia();
        if (game->rotationInertia) {
            EXPECT_FLOAT_EQ(game->rotationVelocity.x, last * 0.951f);
        }
        game->UpdateAimAndCue();
        ++frames;
    }
    EXPECT_FALSE(game->rotationInertia);
    EXPECT_EQ(game->rotationVelocity.x, 0.f);
    EXPECT_LT(last * 0.951f, 0.0001f);  // it stopped in the first frame below the threshold
    EXPECT_GE(last, 0.0001f);
    // The yaw went on turning: 0.51 * 0.951 / (1 - 0.951) degrees in all, nearly.
    EXPECT_NEAR(game->aimAnglesTarget.x - yawBefore, 0.51f * 0.951f / 0.049f, 0.01f);
    EXPECT_GT(frames, 100);
}

TEST_F(Inertia, ANewTouchSpinModeOrBallInHandStopItAtOnce) {
    struct Case {
        const char* name;
        std::function<void()> stop;
    };
    const Case cases[] = {
        {"spin mode", [this] { game->spinMode = true; }},
        {"ball in hand", [this] { game->ballInHand = true; }},
        {"new touch",
         [this] {
             InputFrame({});
             InputFrame({Finger(Type::FingerDown, 0, kStart)});
             game->HandleAimTouches();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->spinMode = game->ballInHand = false;
        InputFrame({});
        ReleaseAt(5.f);
        game->DecayAimInertia();
        ASSERT_TRUE(game->rotationInertia);
        c.stop();
        game->DecayAimInertia();
        EXPECT_FALSE(game->rotationInertia);
        EXPECT_EQ(game->rotationVelocity.x, 0.f);
    }
}

// The drag's two axes share one speed factor, so (10, 40) gives a velocity exactly four times as vertical.
TEST_F(TouchAim, ADragExactlyFourTimesAsVerticalDoesNotTilt) {
    Drag({10.f, 40.f}, 0.2);
    ASSERT_EQ(std::fabs(game->rotationVelocity.y), 4.f * std::fabs(game->rotationVelocity.x));
    game->UpdateAimAndCue();
    EXPECT_EQ(game->aimAngles.y, 30.f);
    Release();
    InputFrame({});

    Drag({10.f, 41.f}, 0.2);
    const float vy = game->rotationVelocity.y;
    game->UpdateAimAndCue();
    EXPECT_FLOAT_EQ(game->aimAngles.y, 30.f - vy);
}

TEST_F(TouchAim, PitchStaysWithinItsRangeAndTheTopViewNeverTilts) {
    game->rotationVelocity = {0.f, -11.f};
    for (int i = 0; i < 10; ++i) game->UpdateAimAndCue();
    EXPECT_EQ(game->aimAngles.y, 70.f);
    game->rotationVelocity = {0.f, 11.f};
    for (int i = 0; i < 10; ++i) game->UpdateAimAndCue();
    EXPECT_EQ(game->aimAngles.y, 10.f);
    EXPECT_GE(game->cameraPitch, 10.f);
    EXPECT_LE(game->cameraPitch, 70.f);

    game->cameraView = CameraView::Top;
    game->rotationVelocity = {0.f, -5.f};
    game->UpdateAimAndCue();
    EXPECT_EQ(game->aimAngles.y, 10.f);
}

TEST_F(TouchAim, TheAimTurnsTheCueAndBothAnchors) {
    const auto frames = [this](int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(kFrame);
            game->UpdateAimAndCue();
        }
    };
    game->rotationVelocity = {6.f, 0.f};
    frames(30);
    EXPECT_FLOAT_EQ(game->aimAnglesTarget.x, 180.f);
    EXPECT_LT(game->aimAngles.x, 175.f);  // the smoothed yaw trails the target
    game->rotationVelocity = Vector2::zero();
    frames(60);
    EXPECT_NEAR(game->aimAngles.x, 180.f, 0.01f);
    EXPECT_EQ(game->cueYaw, game->aimAngles.x);
    EXPECT_TRUE(VectorsNear(game->cueRoot->forward(), {0.f, 0.f, -1.f}, 1e-3f));
    const eng::Quaternion expected = eng::Quaternion::Euler(game->cameraPitch, game->aimAngles.x, 0.f);
    EXPECT_NEAR(eng::Quaternion::Angle(game->aimCameraAnchor->rotation(), expected), 0.f, 0.05f);
    EXPECT_NEAR(eng::Quaternion::Angle(game->orbitCameraAnchor->rotation(), expected), 0.f, 0.05f);
    // The orbit anchor's z runs from -20 to 20 as the yaw ping-pongs over 180 degrees.
    EXPECT_NEAR(game->orbitCameraAnchor->position().z, 20.f, 1e-2f);
    EXPECT_EQ(game->orbitCameraAnchor->position().x, -30.f);

    // On the computer's turn the finger turns the camera but not the cue.
    game->opponentTurn = true;
    const float cueYaw = game->cueYaw;
    game->rotationVelocity = {-3.f, 0.f};
    frames(60);
    EXPECT_EQ(game->cueYaw, cueYaw);
    EXPECT_TRUE(VectorsNear(game->cueRoot->forward(), {0.f, 0.f, -1.f}, 1e-3f));
    EXPECT_NEAR(game->aimAngles.x, 0.f, 20.f);
    EXPECT_NEAR(game->orbitCameraAnchor->position().z, (eng::Mathf::PingPong(game->aimAngles.x, 180.f) - 90.f) / 4.5f,
                1e-3f);

    // Before the break, or with the spin panel open, the aim does not turn.
    for (bool running : {false, true}) {
        game->frameRunning = running;
        game->spinMode = running;
        const float target = game->aimAnglesTarget.x;
        game->UpdateAimAndCue();
        EXPECT_EQ(game->aimAnglesTarget.x, target);
    }
}

// ------------------------------------------------------------------------------------------- pinch

class Pinch : public TouchAim {
protected:
    // Two fingers 100 px apart, then each moves outward by `spread` pixels.
    void PinchBy(float spread) {
        InputFrame({Finger(Type::FingerDown, 0, {350.f, 300.f}), Finger(Type::FingerDown, 1, {450.f, 300.f})});
        game->HandleAimTouches();
        InputFrame({Finger(Type::FingerMove, 0, {350.f - spread, 300.f}),
                    Finger(Type::FingerMove, 1, {450.f + spread, 300.f})});
        game->HandleAimTouches();
        InputFrame(
            {Finger(Type::FingerUp, 0, {350.f - spread, 300.f}), Finger(Type::FingerUp, 1, {450.f + spread, 300.f})});
        InputFrame({});
    }
};

TEST_F(Pinch, SpreadingBringsTheCameraCloserWithinItsLimits) {
    game->cameraDistance = 20.f;
    game->rotationVelocity = {1.f, 0.f};
    PinchBy(10.f);  // 20 px wider: 20 / 25 * 5 = 4 units closer
    EXPECT_FLOAT_EQ(game->cameraDistance, 16.f);
    EXPECT_EQ(game->rotationVelocity, Vector2(1.f, 0.f));  // two fingers leave the turn alone

    PinchBy(100.f);
    EXPECT_EQ(game->cameraDistance, 10.f);
    PinchBy(-49.f);  // closing to 2 px apart: 98 px, +19.6
    EXPECT_FLOAT_EQ(game->cameraDistance, 29.6f);
    PinchBy(-49.f);
    EXPECT_EQ(game->cameraDistance, 45.f);
}

TEST_F(Pinch, DoesNothingInItsFiveGatedStates) {
    struct Case {
        const char* name;
        void (*set)(GameController&);
    };
    const Case cases[] = {
        {"spin panel open", [](GameController& g) { g.spinMode = true; }},
        {"before the break", [](GameController& g) { g.frameRunning = false; }},
        {"top view", [](GameController& g) { g.cameraView = CameraView::Top; }},
        {"ball in hand", [](GameController& g) { g.ballInHand = true; }},
        {"pinch zoom off", [](GameController&) { GameController::pinchZoomOn = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->spinMode = game->ballInHand = false;
        game->frameRunning = true;
        game->cameraView = CameraView::Aim;
        GameController::pinchZoomOn = true;
        c.set(*game);
        game->cameraDistance = 20.f;
        PinchBy(10.f);
        EXPECT_EQ(game->cameraDistance, 20.f);
    }
}

// ------------------------------------------------------------------------------------------- spin knob

TEST_F(AimTable, TheSpinKnobStaysOnItsCircleAndSetsTheSpin) {
    game->spinMode = true;
    game->rotationVelocity = {30.f, 40.f};  // 4 x (30, 40) = (120, 160): 200 out, back onto radius 100
    game->UpdateSpinKnob();
    EXPECT_TRUE(VectorsNear(game->spinKnob->anchoredPosition(), {60.f, 80.f, 0.f}, 1e-4f));
    EXPECT_TRUE(VectorsNear(game->spinIndicator->anchoredPosition(), {10.f, 80.f / 6.f, 0.f}, 1e-4f));
    EXPECT_NEAR(game->sideSpin, -0.6f, 1e-5f);
    EXPECT_NEAR(game->topSpin, 0.8f, 1e-5f);
    EXPECT_TRUE(VectorsNear(game->cueTipOffset, {0.2f, 0.8f / 3.f, 0.f}, 1e-5f));

    // Inside the circle it simply moves.
    game->rotationVelocity = {-5.f, -5.f};
    game->UpdateSpinKnob();
    EXPECT_TRUE(VectorsNear(game->spinKnob->anchoredPosition(), {40.f, 60.f, 0.f}, 1e-4f));

    // Dragged hard to the left for a while, it rests on the rim: full side spin, a third of a unit offset.
    game->rotationVelocity = {-11.f, 0.f};
    for (int i = 0; i < 40; ++i) game->UpdateSpinKnob();
    EXPECT_NEAR(game->spinKnob->anchoredPosition().magnitude(), 100.f, 1e-3f);
    EXPECT_NEAR(game->sideSpin, 1.f, 1e-3f);
    EXPECT_LE(std::fabs(game->sideSpin), 1.f + 1e-6f);
    EXPECT_LE(std::fabs(game->cueTipOffset.x), 1.f / 3.f + 1e-6f);
    EXPECT_LE(std::fabs(game->topSpin), 1.f);

    // In spin mode the stick follows the tip sideways.
    game->UpdateCueStick();
    EXPECT_FLOAT_EQ(game->cueStickScaler->localPosition().x, game->cueTipOffset.x);
}

TEST_F(AimTable, ResetSpinPutsEverythingBackToTheCentre) {
    game->spinMode = true;
    game->rotationVelocity = {8.f, -3.f};
    for (int i = 0; i < 3; ++i) game->UpdateSpinKnob();
    game->UpdateCueStick();
    game->spinActive = true;
    ASSERT_NE(game->cueStickScaler->localPosition().x, 0.f);
    const float stickZ = game->cueStickScaler->localPosition().z;

    game->ResetSpin();
    EXPECT_EQ(game->spinKnob->anchoredPosition(), Vector2::zero());
    EXPECT_EQ(game->spinIndicator->anchoredPosition(), Vector2::zero());
    EXPECT_EQ(game->topSpin, 0.f);
    EXPECT_EQ(game->sideSpin, 0.f);
    EXPECT_FALSE(game->spinActive);
    EXPECT_EQ(game->cueTipOffset, Vector2::zero());
    EXPECT_EQ(game->cueStickScaler->localPosition().x, 0.f);
    EXPECT_EQ(game->cueStickScaler->localPosition().z, stickZ);
}

// ------------------------------------------------------------------------------------------- cue rig

// A ball 3 units behind the cue ball: the thin cast meets its surface 2.5 units back, and the cue aims
// 0.44 over that point.
TEST_F(AimTable, TheCueRisesOverABallBehindItAndKeepsItsTargetWithNothingThere) {
    AimAt(0.f);
    AddBall(5, kSpot - Vector3(0.f, 0.f, 3.f));
    game->UpdateAimAndCue();
    const float expected = std::atan2(0.44f, 2.5f) * eng::Mathf::Rad2Deg;
    EXPECT_NEAR(game->cueElevationTarget, expected, 0.05f);

    for (int i = 0; i < 60; ++i) engine.Tick(kFrame), game->UpdateAimAndCue();
    EXPECT_NEAR(game->cueElevation, expected, 0.05f);
    EXPECT_NEAR(game->cuePivot->localEulerAngles().x, game->cueElevation, 1e-3f);

    // Turned toward the open table the cast reaches the far cushion: a lower target.
    AimAt(180.f);
    game->aimAngles.x = game->aimAnglesTarget.x = 180.f;
    game->UpdateAimAndCue();
    const float cushion = std::atan2(0.44f, kHalfLength + 12.f) * eng::Mathf::Rad2Deg;  // the face 37 away
    EXPECT_NEAR(game->cueElevationTarget, cushion, 0.05f);

    // While the balls roll no cast is made: the target stays.
    game->ballsStopped = false;
    AimAt(0.f);
    game->aimAngles.x = game->aimAnglesTarget.x = 0.f;
    game->UpdateAimAndCue();
    EXPECT_NEAR(game->cueElevationTarget, cushion, 0.05f);
}

TEST_F(AimTable, TheCueOffsetCarriesTheTipAndThePull) {
    game->cueTipOffset = {0.1f, -0.2f};
    game->cuePullBack = 0.5f;
    game->UpdateAimAndCue();
    EXPECT_TRUE(VectorsNear(game->cueOffset->localPosition(), {0.1f, -0.2f, -(0.5f * 3.5f + 0.6f)}, 1e-6f));
}

TEST_F(AimTable, TheStickStopsJustPastWhatLiesBehindTheBall) {
    AimAt(0.f);
    game->cuePullBack = 0.4f;
    // The cushion behind the spot (0, 13.95, -12) is 13 away: scale 14.
    game->UpdateCueStick();
    EXPECT_NEAR(game->cueStickScaler->localScale().z, 14.f, 1e-3f);
    EXPECT_NEAR(game->cueStickScaler->localPosition().z,
                -3.5f * 0.4f - Vector3::Distance(game->cueOffset->position(), game->cueModel->position()), 1e-5f);

    // Off the table with nothing behind: the scale is kept.
    game->cueBall->setPosition({0.f, kBallHeight, 60.f});
    AimAt(180.f);
    game->UpdateCueStick();
    EXPECT_NEAR(game->cueStickScaler->localScale().z, 14.f, 1e-3f);

    // A ball close behind: its surface 0.7 away.
    game->cueBall->setPosition(kSpot);
    AimAt(0.f);
    AddBall(9, kSpot - Vector3(0.f, 0.f, 1.2f));
    game->UpdateCueStick();
    EXPECT_NEAR(game->cueStickScaler->localScale().z, 1.7f, 1e-3f);

    // Looking down the whole length, 50 to the cushion behind: held to 21.8.
    game->cueBall->setPosition({-6.f, kBallHeight, -kHalfLength + 1.f});
    AimAt(180.f);
    game->UpdateCueStick();
    EXPECT_FLOAT_EQ(game->cueStickScaler->localScale().z, 21.8f);
}

class CueRig : public AimTable {
protected:
    void Glide(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Tick(kFrame);
            game->EaseCueModel();
        }
    }
};

TEST_F(CueRig, ShowingPicksThePlayersCueAndGlidesTheModelHome) {
    GameController::currentPlayer = 1;
    game->cueChoice = {2, 4};
    game->cueVariants[0]->SetActive(true);  // another player's cue left showing
    game->cueModel->SetParent(&*game->cueRestParent, false);
    game->cueModel->setLocalPosition({0.f, 0.f, 6.f});
    game->cueModel->setLocalEulerAngles({0.f, 350.f, 0.f});
    game->cuePivot->setLocalEulerAngles({12.f, 0.f, 0.f});
    AimAt(0.f);

    game->PlaceCue(true);
    for (int i = 0; i < kCueCount; ++i) EXPECT_EQ(game->cueVariants[i]->activeSelf(), i == 4) << "cue " << i;
    EXPECT_TRUE(game->aimingCueObject->activeSelf());
    EXPECT_EQ(game->cueModel->parent(), game->cueOffset.get());
    // Re-parenting kept the world pose: the model is still at the rest point it was carried to.
    EXPECT_TRUE(VectorsNear(game->cueModel->position(), game->cueRestPoint->position(), 1e-4f));
    EXPECT_NEAR(game->cuePivot->localEulerAngles().x, 0.f, 1e-4f);

    Glide(120);
    EXPECT_TRUE(VectorsNear(game->cueModel->localPosition(), Vector3::zero(), 1e-2f));
    const Vector3 e = game->cueModel->localEulerAngles();
    for (int axis = 0; axis < 3; ++axis) EXPECT_LT(std::min(e[axis], 360.f - e[axis]), 0.05f) << "axis " << axis;
}

TEST_F(CueRig, PuttingAwayGlidesToTheRestAndHidesTheCueOnArrival) {
    game->cueChoice = {3, 0};
    AimAt(0.f);
    game->PlaceCue(true);
    Glide(60);
    ASSERT_TRUE(game->cueVariants[3]->activeSelf());

    game->PlaceCue(false);
    EXPECT_EQ(game->cueModel->parent(), game->cueRestParent.get());
    // The rest point: on the rail's outer face behind the ball, 4 to the right, facing the ball.
    EXPECT_TRUE(VectorsNear(game->cueRestPoint->position(), {4.f, kBallHeight, -kRailOuterFace}, 1e-3f));
    EXPECT_TRUE(
        VectorsNear(game->cueRestPoint->forward(), (kSpot - game->cueRestPoint->position()).normalized(), 1e-4f));

    float previous = Vector3::Distance(game->cueModel->localPosition(), {0.f, 0.f, 6.f});
    int hiddenAfter = -1;
    for (int i = 0; i < 120 && hiddenAfter < 0; ++i) {
        Glide(1);
        const float left = Vector3::Distance(game->cueModel->localPosition(), {0.f, 0.f, 6.f});
        EXPECT_LE(left, previous + 1e-4f);
        previous = left;
        if (!game->cueVariants[3]->activeSelf()) {
            hiddenAfter = i;
            EXPECT_LT(left, 1.f);
            EXPECT_FALSE(game->aimingCueObject->activeSelf());
        }
    }
    EXPECT_GT(hiddenAfter, 0);
}

TEST_F(CueRig, ShowingRestsTheCueOneUnitRightOfTheRailHit) {
    AimAt(90.f);  // looking along +x: the rail behind is at x = -28
    game->PlaceCue(true);
    EXPECT_TRUE(VectorsNear(game->cueRestPoint->position(), {-kRailOuterFace, kBallHeight, -12.f - 1.f}, 1e-3f));
}

// With nothing on the placement layer behind the ball a put-away cue parks within 32 of the table's centre.
TEST_F(CueRig, PuttingAwayWithNoRailBehindParksWithinReach) {
    game->cuePlacementMask = 0;
    AimAt(30.f);
    game->PlaceCue(false);
    const Vector3 centre{0.f, kBallHeight, 0.f};
    EXPECT_NEAR(Vector3::Distance(game->cueRestPoint->position(), centre), 32.f, 1e-3f);
    // on the line from the centre to where it would have been, 100 behind the ball
    const Vector3 behind = kSpot - game->cueRoot->forward() * 100.f;
    EXPECT_TRUE(
        VectorsNear((game->cueRestPoint->position() - centre).normalized(), (behind - centre).normalized(), 1e-4f));

    // Shown, a miss leaves it 100 behind the ball.
    game->PlaceCue(true);
    EXPECT_TRUE(VectorsNear(game->cueRestPoint->position(), behind, 1e-3f));
}

}  // namespace
}  // namespace feltline::testing
