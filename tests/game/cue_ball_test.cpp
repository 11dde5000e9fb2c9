// The balls' own physics on the real table: damping and stop, the roll of the visuals, the scripted
// contact and how far past the contact point it fires, the break push and hold, the first-cushion
// steering, top spin, and the re-spotted nine moved clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <vector>

#include "game/table/balls.h"
#include "tests/game/aim_table.h"
#include "tests/game/table_harness.h"

namespace feltline::tabletest {
namespace {

using feltline::testing::VectorsNear;

// The float speed s <= 4 whose slow-damped value is exactly `target`, and the next one below it.
float SpeedDampingTo(float target) {
    float s = target / kSlowDamping;
    while (s * kSlowDamping > target) s = std::nextafter(s, 0.f);
    while (s * kSlowDamping < target) s = std::nextafter(s, 10.f);
    return s;
}

class BallPhysics : public ::testing::Test {
protected:
    Table table;
};

// ------------------------------------------------------------------------------------------- damping

struct DampingCase {
    const char* name;
    float speed;       // along +x, units/s
    float expected;    // after one step
    float shotFactor;  // what the shot speed is multiplied by
};

TEST_F(BallPhysics, DampingAndStopOfOneStepForTheCueBallAndAnObjectBall) {
    const float exactlyStop = SpeedDampingTo(GameController::stopSpeed);
    ASSERT_EQ(exactlyStop * kSlowDamping, GameController::stopSpeed);
    const float belowStop = std::nextafter(exactlyStop, 0.f);
    const DampingCase cases[] = {
        {"fast", 100.f, 100.f * kFastDamping, kFastDamping},
        {"just above 4", 4.0001f, 4.0001f * kFastDamping, kFastDamping},
        {"exactly 4", 4.f, 4.f * kSlowDamping, kSlowDamping},
        {"slow", 1.f, 1.f * kSlowDamping, kSlowDamping},
        {"falls to exactly the stop speed", exactlyStop, GameController::stopSpeed, kSlowDamping},
        {"falls below the stop speed", belowStop, 0.f, kSlowDamping},
        {"at rest", 0.f, 0.f, 1.f},
    };
    table.KeepOnly({5});
    table.Place(5, {0.f, kBallHeight, 5.f});
    table.RunFrames(2);
    ObjectBall& ball = *table.Ball(5).GetComponent<ObjectBall>();
    for (const DampingCase& c : cases) {
        SCOPED_TRACE(c.name);
        table.CueBody().setVelocity({c.speed, 0.f, 0.f});
        table.game->shotSpeed = 50.f;
        table.game->FixedUpdate();
        EXPECT_EQ(table.CueBody().velocity().x, c.expected);
        EXPECT_FLOAT_EQ(table.game->shotSpeed, 50.f * c.shotFactor);

        table.Body(5).setVelocity({c.speed, 0.f, 0.f});
        ball.FixedUpdate();
        EXPECT_EQ(table.Body(5).velocity().x, c.expected);
    }
}

TEST_F(BallPhysics, VisualsRollWithTheBallAndAKinematicBallIsLeftAlone) {
    table.KeepOnly({5});
    table.Place(5, {0.f, kBallHeight, 5.f});
    table.RunFrames(2);
    ObjectBall& ball = *table.Ball(5).GetComponent<ObjectBall>();
    eng::Transform& visual = *ball.visual;

    const eng::Quaternion before = visual.rotation();
    table.Body(5).setVelocity({10.f, 0.f, 0.f});
    ball.FixedUpdate();
    const float vx = 10.f * kFastDamping;
    const eng::Quaternion expected = eng::Quaternion::Euler(0.f, 0.f, -kRollDegreesPerStep * vx) * before;
    EXPECT_LT(eng::Quaternion::Angle(visual.rotation(), expected), 0.01f);

    // At the stop speed the ball is at rest as far as its look goes.
    const eng::Quaternion still = visual.rotation();
    table.Body(5).setVelocity({GameController::stopSpeed / kSlowDamping, 0.f, 0.f});
    ball.FixedUpdate();
    EXPECT_LT(eng::Quaternion::Angle(visual.rotation(), still), 1e-4f);

    // Held kinematic (ball in hand): neither damped nor rolled.
    table.Body(5).setIsKinematic(true);
    table.Body(5).setVelocity({10.f, 0.f, 0.f});
    ball.FixedUpdate();
    EXPECT_EQ(table.Body(5).velocity().x, 10.f);
    EXPECT_LT(eng::Quaternion::Angle(visual.rotation(), still), 1e-4f);
}

// ---------------------------------------------------------------------------------- scripted contact

// What the steps around the scripted contact looked like.
struct ContactRecord {
    int steps = 0;
    std::optional<int> fireStep;
    float travelBefore = 0.f;  // straight-line travel seen at the step before the contact fired
    float travelAtFire = 0.f;  // and at the step it fired
    float gapAtFire = 0.f;     // centre distance cue ball - first ball as the step found them
    float gapAfterFire = 0.f;  // once the contact was applied
    float shotSpeedAtFire = 0.f;
    Vector3 cueVelocity, ballVelocity;  // as the contact left them
};

class ScriptedContact : public BallPhysics {
protected:
    ContactRecord record;
    int firstBall = 5;
    float lastTravel = 0.f, travelSeen = 0.f, gapSeen = 0.f;
    bool madeBefore = false;

    void SetUp() override {
        table.AddProbe(false, [this] {
            lastTravel = travelSeen;
            travelSeen = Vector3::Distance(table.game->shotStartPoint, table.CuePosition());
            gapSeen = Vector3::Distance(table.CuePosition(), table.Ball(firstBall).transform().position());
        });
        table.AddProbe(true, [this] {
            ++record.steps;
            // The strike clears contactMade; the step that sets it again applied the contact.
            const bool fired = table.game->contactMade && !madeBefore;
            madeBefore = table.game->contactMade;
            if (record.fireStep || !fired) return;
            record.fireStep = record.steps;
            record.travelBefore = lastTravel;
            record.travelAtFire = travelSeen;
            record.gapAtFire = gapSeen;
            record.gapAfterFire = Vector3::Distance(table.CuePosition(), table.Ball(firstBall).transform().position());
            record.shotSpeedAtFire = table.game->shotSpeed;
            record.cueVelocity = table.CueBody().velocity();
            record.ballVelocity = table.Body(firstBall).velocity();
        });
    }

    // The cue ball on the head spot and ball 5 `distance` units straight up the table, off by `offset`
    // across it, aimed straight up the table.
    void SetUpStraightShot(float distance, float offset = 0.f) {
        table.KeepOnly({firstBall});
        table.Place(0, kHeadSpot);
        table.Place(firstBall, kHeadSpot + Vector3(offset, 0.f, distance));
        table.RunFrames(2);
        table.Aim(0.f);
    }
    void ShootAndRun(float power, int frames = 60) {
        table.game->shotsThisRack = 1;  // not the break
        table.game->Shoot(power);
        table.RunFrames(frames);
        ASSERT_TRUE(record.fireStep.has_value()) << "the scripted contact never fired";
    }
};

TEST_F(ScriptedContact, AFullBallHitStopsTheCueBallAndSendsTheObjectBallOnTheLine) {
    SetUpStraightShot(12.f);
    ShootAndRun(0.5f, 20);
    EXPECT_FLOAT_EQ(table.game->shotCutAngle, 0.f);
    EXPECT_TRUE(VectorsNear(record.cueVelocity, Vector3::zero(), 1e-4f));
    EXPECT_TRUE(VectorsNear(record.ballVelocity, Vector3(0.f, 0.f, record.shotSpeedAtFire), 1e-3f));
    EXPECT_GT(record.shotSpeedAtFire, 40.f);
    table.RunFrames(20);
    const Vector3 ball = table.Ball(firstBall).transform().position();
    EXPECT_NEAR(ball.x, 0.f, 1e-3f) << "the object ball left the line";
    EXPECT_GT(ball.z, 10.f);
    EXPECT_LT(table.CueBody().velocity().magnitude(), GameController::stopSpeed);
}

TEST_F(ScriptedContact, FiresAtTheFirstStepPastTheLeadAndNotBefore) {
    SetUpStraightShot(12.f);
    ShootAndRun(0.3f);
    const float lead = table.game->contactDistance - 0.3f;
    EXPECT_LE(record.travelBefore, lead);
    EXPECT_GT(record.travelAtFire, lead);
    EXPECT_FALSE(table.game->contactPending);
}

// The cut angle decides both speeds; the angle of a real cut is measured by the strike.
TEST_F(ScriptedContact, SpeedsByCutAngle) {
    struct Case {
        float cut, objectShare, cueShare;
    };
    const Case cases[] = {{0.f, 1.f, 0.f},
                          {8.f, 1.f - 8.f / 90.f, 8.f / 17.f},
                          {8.0001f, 1.f - 8.0001f / 90.f, 8.0001f / 90.f},
                          {45.f, 0.5f, 0.5f},
                          {90.f, 0.f, 1.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cut);
        record = {};
        SetUpStraightShot(12.f);
        table.game->shotsThisRack = 1;
        table.game->Shoot(0.5f);
        table.game->shotCutAngle = c.cut;
        table.RunFrames(40);
        ASSERT_TRUE(record.fireStep.has_value());
        const float s = record.shotSpeedAtFire;
        EXPECT_NEAR(record.ballVelocity.magnitude(), s * c.objectShare, 1e-3f);
        EXPECT_NEAR(record.cueVelocity.magnitude(), s * c.cueShare, 1e-3f);
        EXPECT_TRUE(VectorsNear(record.cueVelocity, table.game->cueBallDeflection * (s * c.cueShare), 1e-3f));
        table.RunUntilRest();
    }
}

TEST_F(ScriptedContact, ARealCutIsMeasuredAndPlayedAlongTheGuidesPaths) {
    // Ball 5 off the line by 0.99 * sin 30: the cast's sphere meets it at a 30 degree cut.
    SetUpStraightShot(10.f, 0.99f * 0.5f);
    ShootAndRun(0.6f);
    EXPECT_NEAR(table.game->shotCutAngle, 30.f, 0.05f);
    EXPECT_NEAR(table.game->shotCutAngle, table.game->guideCutAngle, 0.01f);
    const float s = record.shotSpeedAtFire;
    EXPECT_TRUE(VectorsNear(record.ballVelocity, table.game->objectBallDirection * (s * (1.f - 30.f / 90.f)), 0.02f));
    EXPECT_TRUE(VectorsNear(record.cueVelocity, table.game->cueBallDeflection * (s * 30.f / 90.f), 0.02f));
    // The cue ball goes off on the other side of the object ball's path.
    EXPECT_LT(record.ballVelocity.x * record.cueVelocity.x, 0.f);
}

// At full strength the cue ball runs 2 units a step, so the contact fires up to a step past its point
// and the engine has usually collided the two balls in that step already. Whatever the phase, the cue
// ball leaves from outside the object ball and the object ball goes on along its line.
TEST_F(ScriptedContact, AtFullStrengthTheCueBallNeverLeavesFromInsideTheObjectBall) {
    float worstOvershoot = 0.f, worstGap = 10.f;
    for (int phase = 0; phase < 10; ++phase) {
        SCOPED_TRACE(phase);
        record = {};
        SetUpStraightShot(12.f + 0.2f * static_cast<float>(phase), 0.1f);
        ShootAndRun(1.f, 30);
        worstOvershoot = std::max(worstOvershoot, record.travelAtFire - table.game->contactDistance);
        worstGap = std::min(worstGap, record.gapAtFire);
        EXPECT_GE(record.gapAfterFire, 1.f - 1e-4f);
        EXPECT_GT(record.ballVelocity.z, 0.f);
        table.RunUntilRest();
    }
    std::cout << "[ figures ] scripted contact at 100 units/s: fires up to " << worstOvershoot
              << " units past the contact point; centres found as close as " << worstGap << " (1 = touching)\n";
    EXPECT_LT(worstOvershoot, 2.1f);
}

// ------------------------------------------------------------------------------------------- break

TEST_F(ScriptedContact, TheBreakPushesTwoNeighboursAndHoldsTheCueBallUntilItsRelease) {
    table.Place(0, kHeadSpot);
    table.RunFrames(2);
    // Straight at the ball on the foot spot, the apex of the rack.
    int apex = 0;
    for (int n = 1; n <= kBallCount; ++n)
        if (Vector3::Distance(table.Ball(n).transform().position(), {0.f, kBallHeight, 12.f}) < 0.01f) apex = n;
    ASSERT_NE(apex, 0) << "no ball on the foot spot";
    firstBall = apex;
    table.Aim(0.f);
    // The two balls of the row behind the apex, nearest first.
    std::array<int, 4> neighbours{};
    {
        std::vector<std::pair<float, int>> byDistance;
        for (int n = 1; n <= kBallCount; ++n)
            if (n != apex)
                byDistance.push_back(
                    {Vector3::Distance(table.Ball(n).transform().position(), table.Ball(apex).transform().position()),
                     n - 1});
        std::sort(byDistance.begin(), byDistance.end());
        neighbours = {byDistance[0].second, byDistance[1].second, byDistance[2].second, byDistance[3].second};
    }
    table.game->breakNeighbours = neighbours;

    std::optional<Vector3> heldAt;
    bool movedWhileHeld = false;
    table.AddProbe(true, [&] {
        if (!table.CueBody().isKinematic()) return;
        if (!heldAt) heldAt = table.CuePosition();
        else movedWhileHeld = movedWhileHeld || Vector3::Distance(*heldAt, table.CuePosition()) > 1e-5f;
    });
    std::optional<Vector3> neighbourVelocity[2];
    table.AddProbe(true, [&] {
        if (!table.game->contactMade || neighbourVelocity[0]) return;
        for (int k = 0; k < 2; ++k) neighbourVelocity[k] = table.game->ballBodies[neighbours[k]]->velocity();
    });

    table.game->shotsThisRack = 0;
    table.game->Shoot(1.f);
    ASSERT_EQ(table.game->shotsThisRack, 1);
    bool released = false;
    for (int frame = 0; frame < 60 && !released; ++frame) {
        const bool wasHeld = table.CueBody().isKinematic();
        table.engine.Tick(kFrame);
        if (wasHeld && !table.CueBody().isKinematic()) {
            released = true;
            EXPECT_TRUE(VectorsNear(table.CueBody().velocity(),
                                    table.game->cueBallDeflection * (table.game->shotSpeed / 5.f), 1e-3f));
        }
    }
    ASSERT_TRUE(record.fireStep.has_value());
    EXPECT_TRUE(heldAt.has_value()) << "the cue ball was never held";
    EXPECT_FALSE(movedWhileHeld);
    EXPECT_TRUE(released);
    EXPECT_EQ(table.game->breakNeighboursInUse, neighbours);
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(neighbourVelocity[k].has_value());
        EXPECT_TRUE(VectorsNear(*neighbourVelocity[k],
                                table.game->objectBallDirection * (record.shotSpeedAtFire * 0.5f), 1e-3f))
            << "neighbour " << neighbours[k] + 1;
    }
}

TEST_F(ScriptedContact, TheBreakPushSkipsTheBallHitFirstAndBallsOffTheTable) {
    SetUpStraightShot(12.f);
    // Neighbours: the ball hit first itself, then ball 9, which is off the table.
    table.game->breakNeighbours = {firstBall - 1, 8, 2, 3};
    table.game->shotsThisRack = 0;
    table.game->Shoot(0.5f);
    table.RunFrames(40);
    ASSERT_TRUE(record.fireStep.has_value());
    EXPECT_NEAR(record.ballVelocity.magnitude(), record.shotSpeedAtFire, 1e-3f)
        << "the first ball was pushed as a neighbour";
    EXPECT_FALSE(table.Ball(9).activeSelf());
    EXPECT_EQ(table.Body(9).velocity().magnitude(), 0.f);
}

// ------------------------------------------------------------------------------------- top spin

TEST_F(ScriptedContact, TopSpinFollowsThroughAndDrawBacksAfterAFullHit) {
    for (float spin : {0.5f, -0.5f}) {
        SCOPED_TRACE(spin);
        record = {};
        SetUpStraightShot(8.f);
        table.game->topSpin = spin;
        table.game->shotsThisRack = 1;
        table.game->Shoot(0.5f);
        table.RunFrames(25);
        ASSERT_TRUE(record.fireStep.has_value());
        EXPECT_TRUE(table.game->spinActive);
        const int stepsSince = record.steps - *record.fireStep + 1;
        EXPECT_NEAR(table.game->topSpin, spin * std::pow(0.94f, static_cast<float>(stepsSince)), 1e-4f);
        EXPECT_GT(table.CueBody().velocity().z * spin, 0.f) << "spin drives the cue ball along the shot line, or back";
        table.RunUntilRest();
        EXPECT_FALSE(table.game->spinActive && table.game->cueBallRailTouched);
    }
}

TEST_F(ScriptedContact, NoSpinWithoutAScriptedContact) {
    table.KeepOnly({});
    table.Place(0, kHeadSpot);
    table.RunFrames(2);
    table.Aim(0.f);
    table.game->topSpin = 1.f;
    table.game->Shoot(0.3f);
    ASSERT_FALSE(table.game->contactPending);
    table.RunFrames(10);
    EXPECT_FALSE(table.game->spinActive);
    EXPECT_FLOAT_EQ(table.game->topSpin, 1.f);
    EXPECT_NEAR(table.CueBody().velocity().x, 0.f, 1e-4f);
}

// ------------------------------------------------------------------------------------ first cushion

TEST_F(BallPhysics, AFirstCushionBeforeAnyBallIsSteeredAlongTheGuidesRebound) {
    table.KeepOnly({});
    table.Place(0, {-4.f, kBallHeight, -12.f});
    table.RunFrames(2);
    table.Aim(60.f);  // toward the +x cushion, well clear of the pockets
    const Vector3 contact = table.game->ghostBallPoint;
    ASSERT_NEAR(contact.x, kNoseX - 0.5f, 0.02f);
    table.game->Shoot(0.4f);
    ASSERT_FALSE(table.game->contactPending);

    int frames = 0;
    while (!table.game->cueBallRailTouched && frames++ < 120) table.engine.Tick(kFrame);
    ASSERT_TRUE(table.game->cueBallRailTouched);
    EXPECT_TRUE(table.game->deflectionApplied);
    EXPECT_TRUE(VectorsNear(table.CuePosition(), contact, 1e-3f));
    const Vector3 v = table.CueBody().velocity();
    EXPECT_TRUE(VectorsNear(v.normalized(), table.game->cueBallDeflection, 1e-3f));
    EXPECT_GT(v.magnitude(), 20.f);
    EXPECT_FALSE(table.game->contactMade);

    // Later cushions are the simulation's own: the ball is never put back on the predicted point.
    bool left = false, putBack = false;
    table.AddProbe(false, [&] {
        const float d = Vector3::Distance(table.CuePosition(), contact);
        left = left || d > 1.f;
        putBack = putBack || (left && d < 1e-3f);
    });
    table.RunUntilRest();
    EXPECT_TRUE(left);
    EXPECT_FALSE(putBack);
}

TEST_F(BallPhysics, ABallTouchedAfterACushionFirstStartIsTheFirstContact) {
    table.KeepOnly({});
    table.Place(0, {-4.f, kBallHeight, -12.f});
    table.RunFrames(2);
    table.Aim(60.f);
    // Ball 3 on the rebound's line, 6 units off the cushion: the guide still meets the cushion first.
    const Vector3 target = table.game->ghostBallPoint + table.game->cueBallPathMarker->forward() * 6.f;
    table.KeepOnly({3});
    table.Place(3, target);
    table.RunFrames(2);
    table.Aim(60.f);
    table.game->Shoot(0.4f);
    ASSERT_FALSE(table.game->contactPending);
    table.RunUntilRest();
    EXPECT_TRUE(table.game->cueBallRailTouched);
    EXPECT_TRUE(table.game->contactMade);
    EXPECT_GT(Vector3::Distance(table.Ball(3).transform().position(), target), 1.f) << "ball 3 was not struck";
}

// A cue ball a hair off the rail shot along it, a hair into it: the guide's thinner cast passes the
// cushion and finds the ball farther along, while the cue ball brushes the cushion after 3 units. That
// brush is no predicted rebound: the cue ball must not jump to the contact point 6 units on, and the
// contact is still applied there.
TEST_F(ScriptedContact, ACushionBrushedOnTheWayToAPredictedBallMovesNothingByItself) {
    table.KeepOnly({firstBall});
    table.Place(0, {kNoseX - 0.501f, kBallHeight, 4.f});
    table.Place(firstBall, {kNoseX - 0.5f, kBallHeight, 14.f});
    table.RunFrames(2);
    table.Aim(std::atan2(0.001f, 3.f) * eng::Mathf::Rad2Deg);
    float longestStep = 0.f;
    Vector3 last = table.CuePosition();
    table.AddProbe(false, [&] {
        longestStep = std::max(longestStep, Vector3::Distance(last, table.CuePosition()));
        last = table.CuePosition();
    });
    table.game->shotsThisRack = 1;
    table.game->Shoot(0.4f);
    ASSERT_TRUE(table.game->contactPending);
    table.RunFrames(60);
    EXPECT_TRUE(table.game->cueBallRailTouched) << "the cue ball never brushed the cushion";
    ASSERT_TRUE(record.fireStep.has_value());
    EXPECT_LT(longestStep, 40.f * 0.02f + 0.05f) << "the cue ball jumped";
    EXPECT_GT(record.ballVelocity.z, 0.f);
}

// Who records the first ball touched when no contact was predicted: the collision, unless the cue ball
// is in hand, a contact is still to come or made, or the balls are at rest.
TEST_F(BallPhysics, AFirstContactByCollisionIsRecordedOnlyWhenNothingElseRecordsIt) {
    struct Case {
        const char* name;
        bool inHand, pending, made, stopped, records;
    };
    const Case cases[] = {{"nothing predicted", false, false, false, false, true},
                          {"ball in hand", true, false, false, false, false},
                          {"a contact is pending", false, true, false, false, false},
                          {"a contact was made", false, false, true, false, false},
                          {"at rest", false, false, false, true, false}};
    table.KeepOnly({4});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameController& g = *table.game;
        g.ballInHand = c.inHand;
        g.contactPending = c.pending;
        g.contactMade = c.made;
        g.ballsStopped = c.stopped;
        g.deflectionApplied = false;  // no cushion came first either
        g.foul = false;
        eng::Collision hit;
        hit.collider = table.Ball(4).GetComponent<eng::Collider>();
        hit.gameObject = &table.Ball(4);
        hit.contacts.push_back({});
        g.OnCollisionEnter(hit);
        EXPECT_EQ(g.contactMade, c.made || c.records);
    }
}

TEST_F(BallPhysics, ACueBallBelowTheCushionsChangesNothing) {
    table.KeepOnly({});
    eng::GameObject* cushion = eng::GameObject::FindWithTag(names::kCushionTag);
    ASSERT_NE(cushion, nullptr);
    table.Place(0, {0.f, 13.f, 0.f});
    eng::Collision hit;
    hit.collider = cushion->GetComponent<eng::Collider>();
    hit.gameObject = cushion;
    hit.contacts.push_back({});
    hit.contacts[0].normal = {-1.f, 0.f, 0.f};
    table.game->OnCollisionEnter(hit);
    EXPECT_FALSE(table.game->cueBallRailTouched);
    EXPECT_FALSE(table.game->deflectionApplied);
    EXPECT_TRUE(VectorsNear(table.CuePosition(), {0.f, 13.f, 0.f}, 1e-5f));
}

// ------------------------------------------------------------------------------------- nine ball

TEST_F(BallPhysics, TheRespottedNineIsMovedClearOfTheLowerBallFirstThenTheOther) {
    table.KeepOnly({3, 5, 9});
    const Vector3 spot{0.f, kBallHeight, 12.f};
    table.Ball(9).transform().setPosition(spot);
    table.Ball(3).transform().setPosition(spot + Vector3(0.4f, 0.f, 0.f));
    table.Ball(5).transform().setPosition(spot + Vector3(-0.9f, 0.f, 0.3f));
    table.game->PushNineBallClear();
    const Vector3 nine = table.Ball(9).transform().position();
    const Vector3 three = table.Ball(3).transform().position();
    const Vector3 five = table.Ball(5).transform().position();
    // Away from the 3 first, to (spot.x - 0.6); that is 0.42 from the 5, so then away from the 5.
    EXPECT_NEAR(Vector3::Distance(nine, five), 1.f, 1e-5f);
    const Vector3 afterThree = three + Vector3(-1.f, 0.f, 0.f);
    EXPECT_TRUE(VectorsNear(nine, five + (afterThree - five).normalized(), 1e-5f));
    // Single pass: the second move is not tested against the 3 again.
    EXPECT_LT(Vector3::Distance(nine, three), 1.f);
}

}  // namespace
}  // namespace feltline::tabletest
