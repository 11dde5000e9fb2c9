// The strike and the three control schemes on the real table: the shot record, the casts that predict
// the first ball (and a rail-first shot that must launch nothing), the power slider and stroke slider
// through their handlers, and the drag scheme through scripted touches on the stroke object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "tests/game/aim_table.h"
#include "tests/game/table_harness.h"

namespace feltline::tabletest {
namespace {

using feltline::testing::VectorsNear;

// Checks the strike and the three control schemes by driving a real table and reading back the
// controller's public state. A test puts the controller into a known state, triggers a stroke by
// calling Shoot, calling a slider handler or scripting touches, and then compares the cue ball's
// velocity and the recorded fields. Strike lays out the common position, with the cue ball on the
// head spot and ball 5 straight ahead; DragStroke adds the drag scheme, a camera behind the cue
// and a press point. Full power is 100 units per second, so the expected speeds are the power
// times 100. Tests that loop over cases share one table, so each pass has to leave the cue ball
// still, back on its spot and aimed again.
class Strike : public ::testing::Test {
protected:
    Table table;

    void SetUp() override {
        table.KeepOnly({5});
        table.Place(0, kHeadSpot);
        table.Place(5, kHeadSpot + Vector3(0.f, 0.f, 10.f));
        table.RunFrames(2);
        // Aim moves the cue to where the cue ball is now and ticks a frame to work out the guide,
        // so it has to come after the balls are placed.
        table.Aim(0.f);
    }
    float CueSpeed() const { return table.CueBody().velocity().magnitude(); }
    // The scheme is stored per player, and ApplyControlScheme then sets up the stroke for it.
    // Under PowerSlider the power starts from lastPower, under StrokeSlider from 0, so anything
    // the layout reads must be set before this call.
    void SetScheme(ControlScheme scheme) {
        table.game->controlScheme[GameController::currentPlayer] = scheme;
        table.game->ApplyControlScheme();
    }
};

// -------------------------------------------------------------------------------------------- Shoot

TEST_F(Strike, TheStrikeReplacesTheVelocityAndWritesTheShotRecord) {
    GameController& g = *table.game;
    g.shotsThisRack = 3;
    // Every flag here starts at the opposite of what a fresh shot should show, and the rail
    // counters start above 0, so the checks below fail if Shoot leaves one of them alone.
    g.ballsStopped = g.deflectionApplied = g.spinActive = g.cueBallRailTouched = true;
    g.keepTurn = g.contactMade = g.foul = g.cueBallPocketed = true;
    GameController::railTouchCount = 2;
    GameController::railTouched[1] = GameController::railTouched[6] = 1;
    table.CueBody().setVelocity({3.f, 0.f, -2.f});
    GameController::effectsSource->volume = kUntouched;
    // Copied before the strike, so the shot record is compared with what the last aiming frame
    // predicted and not with anything Shoot may change.
    const Vector3 ghost = g.ghostBallPoint;
    const Vector3 deflection = g.cueBallPathMarker->forward();

    g.Shoot(0.7f);

    // The ball was given (3, 0, -2) beforehand. A strike that added to it would miss 0.7 * 100 =
    // 70 along the cue. No frame runs between Shoot and this check, so damping has no part in it.
    EXPECT_TRUE(VectorsNear(table.CueBody().velocity(), g.cueRoot->forward() * 70.f, 1e-4f));
    EXPECT_EQ(g.shotsThisRack, 4);
    EXPECT_TRUE(VectorsNear(g.shotStartPoint, kHeadSpot));
    EXPECT_TRUE(VectorsNear(g.contactPoint, ghost));
    EXPECT_TRUE(VectorsNear(g.cueBallDeflection, deflection));
    EXPECT_TRUE(g.contactPending);
    EXPECT_FLOAT_EQ(g.shotSpeed, 70.f);
    EXPECT_EQ(g.firstBall, &table.Ball(5));
    EXPECT_NEAR(g.shotCutAngle, 0.f, 0.01f);
    EXPECT_NEAR(g.contactDistance, 10.f - 1.f, 1e-3f);  // the ghost ball touches the ball
    EXPECT_TRUE(VectorsNear(g.shotDirection, {0.f, 0.f, 1.f}));
    for (bool flag : {g.ballsStopped, g.deflectionApplied, g.spinActive, g.cueBallRailTouched, g.keepTurn,
                      g.contactMade, g.foul, g.cueBallPocketed})
        EXPECT_FALSE(flag);
    EXPECT_EQ(GameController::railTouchCount, 0);
    for (int i = 0; i < kBallCount; ++i) EXPECT_EQ(GameController::railTouched[i], 0);
    EXPECT_FLOAT_EQ(GameController::effectsSource->volume, 1.f) << "no strike sound";
    EXPECT_FALSE(g.aimControlsShown);
    EXPECT_FALSE(table.widgets.aimControlsPrimary->activeSelf());
    EXPECT_FALSE(table.widgets.aimControlsSecondary->activeSelf());
    EXPECT_FALSE(table.widgets.hudPanel->activeSelf());
    EXPECT_FALSE(table.widgets.messagePanel->activeSelf());
    EXPECT_EQ(g.cueModel->parent(), g.cueRestParent.get()) << "the cue was not put away";
}

TEST_F(Strike, AStrikeThatFindsNoBallPredictsNothingButStillResetsTheShot) {
    GameController& g = *table.game;
    table.Aim(90.f);  // across the table at the cushion
    // Set so that the reset can be seen: a strike without a predicted ball must still clear the
    // state of the previous shot.
    g.keepTurn = g.foul = true;
    GameController::railTouchCount = 1;
    g.Shoot(0.5f);
    EXPECT_FALSE(g.contactPending);
    EXPECT_FALSE(g.keepTurn);
    EXPECT_FALSE(g.foul);
    EXPECT_EQ(GameController::railTouchCount, 0);
    EXPECT_TRUE(VectorsNear(table.CueBody().velocity(), {50.f, 0.f, 0.f}, 1e-3f));
}

TEST_F(Strike, NothingHappensOnceTheGameIsOver) {
    GameController& g = *table.game;
    g.gameOver = true;
    g.shotsThisRack = 2;
    // A foul left standing shows that Shoot returns before its reset, not merely before it sets
    // the velocity.
    g.foul = true;
    GameController::effectsSource->volume = kUntouched;
    g.Shoot(1.f);
    EXPECT_EQ(g.shotsThisRack, 2);
    EXPECT_EQ(CueSpeed(), 0.f);
    EXPECT_TRUE(g.foul);
    EXPECT_TRUE(g.ballsStopped);
    EXPECT_EQ(GameController::effectsSource->volume, kUntouched);
}

TEST_F(Strike, TheLastPowerIsAHumansOnTheSliderAndHintsEndAtAHumansFirstStroke) {
    struct Case {
        ControlScheme scheme;
        bool computer;
        bool writesLastPower, endsDragHint, endsStrokeHint;
    };
    const Case cases[] = {{ControlScheme::PowerSlider, false, true, false, false},
                          {ControlScheme::PowerSlider, true, false, false, false},
                          {ControlScheme::StrokeSlider, false, false, false, true},
                          {ControlScheme::StrokeSlider, true, false, false, false},
                          {ControlScheme::Drag, false, false, true, false},
                          {ControlScheme::Drag, true, false, false, false}};
    GameController& g = *table.game;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.scheme) * 2 + c.computer);
        // Differs from the 0.25 passed to Shoot, so both a write and a missing write show up in
        // the check.
        g.lastPower = 1.f;
        g.dragHintPending = g.strokeHintPending = true;
        table.widgets.dragHint->gameObject().SetActive(true);
        table.widgets.strokeHint->gameObject().SetActive(true);
        g.opponentTurn = c.computer;
        g.controlScheme[GameController::currentPlayer] = c.scheme;
        g.Shoot(0.25f);
        EXPECT_FLOAT_EQ(g.lastPower, c.writesLastPower ? 0.25f : 1.f);
        EXPECT_EQ(g.dragHintPending, !c.endsDragHint);
        EXPECT_EQ(g.strokeHintPending, !c.endsStrokeHint);
        if (c.endsStrokeHint) {
            EXPECT_FALSE(table.widgets.strokeHint->gameObject().activeSelf());
        }
        // Under the drag scheme the hint is hidden after a computer's stroke too, but only a
        // human's stroke clears dragHintPending. Hiding and ending the hint are therefore checked
        // separately.
        if (c.scheme == ControlScheme::Drag) {
            EXPECT_FALSE(table.widgets.dragHint->gameObject().activeSelf());
        }
        // Place also zeroes the velocity, so the next case starts from a still cue ball instead of
        // one rolling on into ball 5.
        table.Place(0, kHeadSpot);
        table.RunFrames(1);
    }
}

// A rail-first shot at a ball lying on the same rail farther on: the guide meets the cushion first, the
// ball-only cast finds the ball. The ball must not move before the cue ball, steered off the cushion,
// really reaches it; that touch is then the shot's first contact.
TEST_F(Strike, ARailFirstShotMovesNoBallBeforeTheCueBallTouchesIt) {
    GameController& g = *table.game;
    table.KeepOnly({5});
    table.Place(0, {11.3f, kBallHeight, 4.f});
    table.Place(5, {11.5f, kBallHeight, 14.f});
    table.RunFrames(2);
    // The aim drifts 0.09 in x for each unit of z. The cue ball's centre meets the cushion at x =
    // 11.5, 0.2 away, so after about 2.2 units, near z = 6.2. Carried on to z = 14, the line would
    // be at x = 12.2, only 0.7 from ball 5's centre, so a cast that ignores the cushion still hits
    // the ball.
    table.Aim(std::atan(0.09f) * eng::Mathf::Rad2Deg);
    ASSERT_LT(g.ghostBallPoint.z, 8.f) << "the guide should meet the cushion well before the ball";
    eng::RaycastHit ballOnly;
    ASSERT_TRUE(eng::Physics::SphereCast(table.CuePosition(), 0.49f, g.cueRoot->forward(), ballOnly, 100.f,
                                         names::kObjectBallPathMask));
    ASSERT_EQ(&ballOnly.collider->gameObject(), &table.Ball(5)) << "the geometry no longer shows the fault";

    std::optional<float> gapWhenItMoved;
    // This probe runs before the controller's own step. It keeps the first gap only, and the
    // optional stays empty if ball 5 never moves, which the test tells apart from a gap that is
    // too large.
    table.AddProbe(false, [&] {
        if (!gapWhenItMoved && table.Body(5).velocity().magnitude() > 0.f)
            gapWhenItMoved = Vector3::Distance(table.CuePosition(), table.Ball(5).transform().position());
    });
    g.shotsThisRack = 1;
    g.Shoot(0.6f);
    // With the cushion met first there is no predicted contact to carry out, so ball 5 may move
    // only through a real collision.
    EXPECT_FALSE(g.contactPending);
    table.RunUntilRest();
    EXPECT_TRUE(g.cueBallRailTouched);
    ASSERT_TRUE(gapWhenItMoved.has_value()) << "the cue ball never reached the ball";
    // Seen after the step of the touch, in which both ran on: within a diameter and a step's run (1.2).
    EXPECT_LT(*gapWhenItMoved, 2.2f) << "the ball moved while the cue ball was elsewhere";
    EXPECT_TRUE(g.contactMade);
}

// --------------------------------------------------------------------------------- scheme 0 and 1

TEST_F(Strike, PowerSliderLetGoStrikesWithTheTurnsPowerAndThenNothing) {
    GameController& g = *table.game;
    // Has to be set before SetScheme, because applying the slider scheme copies lastPower into the
    // power and the cue's pull-back.
    g.lastPower = 0.8f;
    SetScheme(ControlScheme::PowerSlider);
    EXPECT_FLOAT_EQ(g.power, 0.8f);
    EXPECT_FLOAT_EQ(g.cuePullBack, 0.8f);
    g.OnPowerPressed();
    EXPECT_FALSE(g.touchRotateEnabled);
    EXPECT_TRUE(table.widgets.powerHighlight->activeSelf());
    g.OnPowerSliderUp();  // before the slider moved: the turn's power
    EXPECT_NEAR(CueSpeed(), 80.f, 1e-3f);
    EXPECT_FLOAT_EQ(g.power, 0.f);
    EXPECT_TRUE(g.touchRotateEnabled);
    EXPECT_FLOAT_EQ(g.lastPower, 0.8f);

    // The turn goes on without a new layout: power is 0 and a let-go strikes nothing.
    table.RunUntilRest();
    table.Aim(0.f);
    const int shots = g.shotsThisRack;
    // The first strike set the power to 0 and nothing has raised it since, so this call must not
    // count as a shot.
    g.OnPowerSliderUp();
    EXPECT_EQ(g.shotsThisRack, shots);

    // Moving the slider sets the power and its text; letting go strikes with it and puts the slider back.
    table.widgets.powerSlider->setValue(0.45f);
    // The slider's value change reaches OnPowerChanged through the call wired up in the table's
    // Build. This checks that path as well as the handler.
    EXPECT_FLOAT_EQ(g.power, 0.45f);
    EXPECT_EQ(table.widgets.powerText->text, "45%");
    EXPECT_FLOAT_EQ(g.cuePullBack, 0.45f);
    g.OnPowerSliderUp();
    EXPECT_EQ(g.shotsThisRack, shots + 1);
    EXPECT_NEAR(CueSpeed(), 45.f, 1e-3f);
    EXPECT_EQ(table.widgets.powerSlider->value(), 0.f);
    EXPECT_EQ(table.widgets.powerText->text, "0%");
    // Putting the slider back to 0 clears the power and the text but must not overwrite the
    // remembered 0.45.
    EXPECT_FLOAT_EQ(g.lastPower, 0.45f);
}

// The strike takes the highest value reached, not the last one. After a maximum of 0.6, returning
// to 0 strikes at 60 at once, and letting go strikes only below 0.3: 0.29 does, exactly 0.3 does
// not. A let-go without a strike still clears the power, the slider value and the pull-back.
TEST_F(Strike, StrokeSliderStrikesBackAtZeroOrLetGoBelowHalfTheMaximum) {
    GameController& g = *table.game;
    struct Case {
        const char* name;
        std::vector<float> values;
        bool letGo;
        float speed;  // 0: no strike
    };
    const Case cases[] = {
        {"pushed back to 0", {0.2f, 0.6f, 0.3f, 0.f}, false, 60.f},
        {"let go below half", {0.2f, 0.6f, 0.29f}, true, 60.f},
        {"let go at half", {0.2f, 0.6f, 0.3f}, true, 0.f},
        {"let go at the maximum", {0.4f, 0.7f}, true, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetScheme(ControlScheme::StrokeSlider);
        EXPECT_FLOAT_EQ(g.power, 0.f);
        const int shots = g.shotsThisRack;
        // The handler is called directly because the harness slider is wired to OnPowerChanged,
        // the handler of the other slider scheme.
        for (float v : c.values) g.OnStrokeSliderChanged(v);
        if (c.letGo) g.OnPowerSliderUp();
        EXPECT_EQ(g.shotsThisRack, shots + (c.speed > 0.f ? 1 : 0));
        EXPECT_NEAR(CueSpeed(), c.speed, 1e-3f);
        EXPECT_FLOAT_EQ(g.power, 0.f);
        EXPECT_FLOAT_EQ(g.sliderValue, 0.f);
        EXPECT_FLOAT_EQ(g.cuePullBack, 0.f);
        // Waits only after a strike. Without one the stop test finds no new rest, and RunUntilRest
        // would tick on until its time limit.
        if (c.speed > 0.f) table.RunUntilRest();
        table.Place(0, kHeadSpot);
        table.RunFrames(2);
        table.Aim(0.f);
    }
}

// --------------------------------------------------------------------------------------- scheme 2

class DragStroke : public Strike {
protected:
    // The order matters: the base set-up aims the cue, the camera is placed from that aim, and the
    // press point is projected through that camera.
    void SetUp() override {
        Strike::SetUp();
        SetScheme(ControlScheme::Drag);
        table.LookFromBehind();
        press = Table::ScreenPoint(table.StrokePoint());
    }
    Vector2 press;
    // Pixels of pull for full power on this screen.
    float FullPull() const { return 70.f * table.game->uiScale; }
    // Pulling moves the finger down the screen. With a uiScale of 2, full pull is 140 pixels, so
    // Pulled(0.5) lies 70 pixels below the press.
    Vector2 Pulled(float part) const { return press - Vector2(0.f, part * FullPull()); }
    // The events are queued before the tick, so the controller's update in that same frame sees
    // them.
    void Frame(std::function<void(eng::ScriptedInput::FrameScript&)> events) {
        events(table.script.Frame());
        table.engine.Tick(kFrame);
    }
};

// The speed is the maximum pull times 100, divided by 1 plus the return time in seconds, which is
// capped at 1. From a maximum of 0.9, a return of one frame gives about 88.5, half a second gives
// 60, and two seconds count as one and give 45.
TEST_F(DragStroke, ReleasingBelowAThirdStrikesAtTheMaximumScaledByTheReturnTime) {
    struct Case {
        const char* name;
        float releaseAt;   // part of full pull at the release
        int returnFrames;  // frames from the first fall below the maximum to the release
        bool strikes;
    };
    const Case cases[] = {
        {"quick return", 0.2f, 1, true},
        {"return of half a second", 0.2f, 30, true},
        {"return of two seconds: half", 0.2f, 120, true},
        {"let go at the maximum", 0.9f, 1, false},
        {"let go at a third and more", 0.35f, 1, false},
    };
    GameController& g = *table.game;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int shots = g.shotsThisRack;
        Frame([&](auto& f) { f.TouchDown(0, press); });
        ASSERT_TRUE(g.dragging) << "the press missed the stroke object";
        EXPECT_FALSE(g.dragIdle);
        EXPECT_TRUE(table.widgets.powerHighlight->activeSelf());
        Frame([&](auto& f) { f.TouchMove(0, Pulled(0.5f)); });
        Frame([&](auto& f) { f.TouchMove(0, Pulled(0.9f)); });
        EXPECT_FLOAT_EQ(g.power, 0.9f);
        EXPECT_EQ(table.widgets.powerText->text, "90%");
        // The pull falls, stays between, reaches the release point; the finger comes up a frame later.
        if (c.releaseAt < 0.9f) {
            // These frames stay below the maximum but above the release point, so the return clock
            // runs without a strike. For 30 frames that is 29 at 0.7 and one at 0.2, half a second
            // in all.
            for (int i = 1; i < c.returnFrames; ++i) Frame([&](auto& f) { f.TouchMove(0, Pulled(0.7f)); });
            Frame([&](auto& f) { f.TouchMove(0, Pulled(c.releaseAt)); });
        }
        Frame([&](auto& f) { f.TouchUp(0, Pulled(c.releaseAt)); });
        EXPECT_EQ(g.shotsThisRack, shots + (c.strikes ? 1 : 0));
        if (c.strikes) {
            // The strike replaced the velocity; the frame's physics step damped it once at most.
            const float returnSeconds = static_cast<float>(c.returnFrames) * kFrame;
            const float speed = 90.f / (1.f + std::min(returnSeconds, 1.f));
            EXPECT_NEAR(CueSpeed(), speed, speed * 0.008f);
        } else {
            EXPECT_EQ(CueSpeed(), 0.f);
        }
        EXPECT_FALSE(g.dragging);
        EXPECT_TRUE(g.dragIdle);
        EXPECT_FLOAT_EQ(g.power, 0.f);
        // A return time left over here would slow the next stroke.
        EXPECT_FLOAT_EQ(g.pullReturnTime, 0.f);
        if (c.strikes) table.RunUntilRest();
        table.Place(0, kHeadSpot);
        table.RunFrames(2);
        table.Aim(0.f);
        table.LookFromBehind();
    }
}

TEST_F(DragStroke, SweptBackToTheStartStrikesAndTheNextTurnsDragStillTurnsTheAim) {
    GameController& g = *table.game;
    Frame([&](auto& f) { f.TouchDown(0, press); });
    Frame([&](auto& f) { f.TouchMove(0, Pulled(1.f)); });
    for (int i = 0; i < 30; ++i) Frame([&](auto& f) { f.TouchMove(0, Pulled(0.6f)); });
    Frame([&](auto& f) { f.TouchMove(0, press + Vector2(0.f, 20.f)); });  // past the start
    EXPECT_EQ(g.shotsThisRack, 1);
    // Thirty frames at 0.6 make a return of 0.5 s, hence 100 / 1.5 = 66.7. One more counted frame
    // would give about 65.9, which is outside the tolerance. The strike comes while the finger is
    // still down.
    EXPECT_NEAR(CueSpeed(), 100.f / 1.5f, 0.6f);
    EXPECT_FALSE(g.dragging);

    // The finger comes up while the balls roll, when the drag scheme does not run.
    Frame([&](auto& f) { f.TouchUp(0, press + Vector2(0.f, 20.f)); });
    table.RunUntilRest();
    // Starts the next turn's aiming by hand, since the harness plays no match flow. It must bring
    // dragIdle back even though the drag code never handled the finger coming up.
    g.SetAimingActive(true);
    EXPECT_TRUE(g.dragIdle);

    // The next aiming drag, away from the stroke object, turns the aim.
    const Vector2 elsewhere{100.f, 400.f};
    Frame([&](auto& f) { f.TouchDown(0, elsewhere); });
    // The harness frame does not call this, so the test does, right after the tick that delivered
    // the touch.
    g.HandleAimTouches();
    EXPECT_TRUE(g.touchRotateEnabled);
    Frame([&](auto& f) { f.TouchMove(0, elsewhere + Vector2(40.f, 0.f)); });
    g.HandleAimTouches();
    EXPECT_NE(g.rotationVelocity.x, 0.f);
    Frame([&](auto& f) { f.TouchUp(0, elsewhere + Vector2(40.f, 0.f)); });
}

TEST_F(DragStroke, ASecondFingerCancelsAndAPressOffTheStrokeObjectStartsNothing) {
    GameController& g = *table.game;
    Frame([&](auto& f) { f.TouchDown(0, press); });
    Frame([&](auto& f) { f.TouchMove(0, Pulled(0.7f)); });
    Frame([&](auto& f) { f.TouchMove(0, Pulled(0.5f)); });
    // Makes sure the return clock was really running, so that finding it at 0 after the second
    // finger shows a reset.
    ASSERT_GT(g.pullReturnTime, 0.f);
    Frame([&](auto& f) { f.TouchDown(1, {50.f, 50.f}); });
    EXPECT_FALSE(g.dragging);
    EXPECT_TRUE(g.dragIdle);
    EXPECT_FLOAT_EQ(g.power, 0.f);
    EXPECT_FLOAT_EQ(g.pullReturnTime, 0.f);
    EXPECT_FALSE(table.widgets.powerHighlight->activeSelf());
    // Finger 0 comes up at 0.1 after a maximum of 0.7, which would strike if the drag were still
    // alive.
    Frame([&](auto& f) {
        f.TouchUp(1, {50.f, 50.f});
        f.TouchUp(0, Pulled(0.1f));
    });
    EXPECT_EQ(g.shotsThisRack, 0);
    EXPECT_EQ(CueSpeed(), 0.f);

    // Above the stroke object, in the sky: no drag.
    Frame([&](auto& f) { f.TouchDown(0, {press.x, static_cast<float>(kScreenHeight) - 5.f}); });
    EXPECT_FALSE(g.dragging);
    EXPECT_TRUE(g.dragIdle);
    // A move of 525 pixels, far beyond full pull, still starts nothing: a drag begins only with a
    // press on the stroke object.
    Frame([&](auto& f) { f.TouchMove(0, {press.x, 10.f}); });
    Frame([&](auto& f) { f.TouchUp(0, {press.x, 10.f}); });
    EXPECT_EQ(g.shotsThisRack, 0);
}

TEST_F(DragStroke, InTheTopViewThePullFollowsTheCuesQuarter) {
    GameController& g = *table.game;
    g.cameraView = CameraView::Top;
    struct Case {
        float yaw;
        int before, axis;
        Vector2 pull;  // the screen direction that pulls
    };
    // Each `before` differs from the expected axis, so a pass means the press worked it out anew.
    // Yaws of 10 and 350 share axis 1, which checks that the quarter around 0 wraps.
    const Case cases[] = {
        {270.f, 3, 0, {0.f, 1.f}}, {180.f, 0, 3, {-1.f, 0.f}}, {90.f, 0, 2, {0.f, -1.f}},
        {10.f, 0, 1, {1.f, 0.f}},  {350.f, 0, 1, {1.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        table.Aim(c.yaw);
        eng::Transform& camera = *g.cameraTransform;
        // The stroke point turns with the cue, so the camera is put over it again for each yaw
        // before the press point is projected.
        camera.setPosition(table.StrokePoint() + Vector3(0.f, 30.f, 0.f));
        camera.setEulerAngles({90.f, 0.f, 0.f});
        const Vector2 at = Table::ScreenPoint(table.StrokePoint());
        g.pullAxis = c.before;
        Frame([&](auto& f) { f.TouchDown(0, at); });
        ASSERT_TRUE(g.dragging);
        EXPECT_EQ(g.pullAxis, c.axis);
        Frame([&](auto& f) { f.TouchMove(0, at - c.pull * (0.5f * FullPull())); });
        EXPECT_FLOAT_EQ(g.dragPull, 0.f) << "the other way pulls nothing";
        Frame([&](auto& f) { f.TouchMove(0, at + c.pull * (0.5f * FullPull())); });
        EXPECT_NEAR(g.dragPull, 0.5f, 0.01f);
        // Let go at its maximum of 0.5, the pull does not strike, so the cue ball stays put for
        // the next yaw.
        Frame([&](auto& f) { f.TouchUp(0, at + c.pull * (0.5f * FullPull())); });
        EXPECT_EQ(g.shotsThisRack, 0);
    }
}

TEST_F(DragStroke, TheHintFollowsItsTargetUntilTheFirstDragStroke) {
    GameController& g = *table.game;
    // Wait for a phase above 0 and check the hint sits on the target's screen point.
    bool seen = false;
    for (int i = 0; i < 90 && !seen; ++i) {
        table.engine.Tick(kFrame);
        if (g.hintPhase > 0.f) {
            seen = true;
            EXPECT_TRUE(table.widgets.dragHint->gameObject().activeSelf());
            // Viewport coordinates run from 0 to 1 across the screen, so they are scaled by its
            // size in pixels to compare with the hint's anchored position.
            const Vector3 v = eng::Camera::main()->WorldToViewportPoint(g.dragHintTarget->position());
            EXPECT_NEAR(table.widgets.dragHint->anchoredPosition().x, v.x * kScreenWidth, 0.01f);
            EXPECT_NEAR(table.widgets.dragHint->anchoredPosition().y, v.y * kScreenHeight, 0.01f);
            // The target slides back along its local z as the phase grows: a phase of 0.5 puts it
            // at -5.
            EXPECT_NEAR(g.dragHintTarget->localPosition().z, -6.f * g.hintPhase - 2.f, 1e-4f);
        }
    }
    // Without this the test could pass with none of the checks in the loop having run.
    ASSERT_TRUE(seen);
    Frame([&](auto& f) { f.TouchDown(0, press); });
    Frame([&](auto& f) { f.TouchMove(0, Pulled(0.5f)); });
    Frame([&](auto& f) { f.TouchMove(0, Pulled(0.1f)); });
    Frame([&](auto& f) { f.TouchUp(0, Pulled(0.1f)); });
    EXPECT_EQ(g.shotsThisRack, 1);
    EXPECT_FALSE(g.dragHintPending);
    EXPECT_FALSE(table.widgets.dragHint->gameObject().activeSelf());
}

}  // namespace
}  // namespace feltline::tabletest
