// Contacts: no tunnelling, enter messages once per touch with the normal and velocity conventions, triggers,
// materials, and bodies made of several colliders.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

// Builds small scenes in a live engine, runs them for whole fixed steps and compares what the
// bodies do, and what their handlers heard, with values worked out by hand. A test describes its
// objects inside Load, looks them up by name afterwards to give them velocities, calls Step, and
// then reads positions, velocities or the Recorder attached to an object. Get searches the active
// scene, so velocities set through it have to wait until Load has returned. Recorders have to be
// attached before the steps they are to witness, and they stamp each message with a step counter
// that SetUp returns to zero.
float AngleBetween(Vector3 a, Vector3 b) { return Vector3::Angle(a, b); }

// ---- Tunnelling

class CushionTunnelling : public PhysicsTest, public ::testing::WithParamInterface<float> {};

// Fifty balls in lanes, each starting a different fraction of one step's travel from a cushion 1 unit thick.
TEST_P(CushionTunnelling, NoBallEndsBeyondTheCushionAndTheReboundIsIdeal) {
    const float speed = GetParam();
    constexpr int kPhases = 50;
    constexpr float kFace = 10.f;  // the cushion spans x 10 to 11
    Load([&](Scene& s) {
        // Centred at z 50 and 104 long, the cushion reaches from z -2 to 102, so it backs every
        // lane from z 1 to z 99. The lanes are 2 apart and the balls 1 wide, so no ball disturbs
        // its neighbour.
        AddBox(s, "cushion", {kFace + 0.5f, 0, kPhases}, {1, 2, 2.f * kPhases + 4}, false, 0.75f);
        for (int k = 0; k < kPhases; ++k) {
            // Ball 0 starts with its surface 1 unit from the face and each later one a fiftieth of
            // a step's travel further back. At speed 100 a step covers 2 units, so ball 25 starts
            // 1 unit behind ball 0 and meets the face half a step later.
            const float x = kFace - kBallRadius - 1.f - speed * kStep * k / kPhases;
            AddBall(s, "ball" + std::to_string(k), {x, 0, 2.f * k + 1}, 0.95f);
        }
    });
    for (int k = 0; k < kPhases; ++k) Body(Get("ball" + std::to_string(k))).setVelocity({speed, 0, 0});
    Step(25);
    const float ideal = -0.85f * speed;  // bounciness 0.95 and 0.75, averaged
    for (int k = 0; k < kPhases; ++k) {
        SCOPED_TRACE("phase " + std::to_string(k));
        GameObject& ball = Get("ball" + std::to_string(k));
        // The strict bound asks for more than not passing through: the centre must be back in
        // front of x 9.5, where the ball would just touch the face.
        EXPECT_LT(ball.transform().position().x, kFace - kBallRadius);
        EXPECT_NEAR(Body(ball).velocity().x, ideal, 0.02f * std::fabs(ideal));
    }
}

// The balls cover 2 and 3.2 units in a step, both more than the cushion's thickness of 1, so
// checking only the positions at the ends of steps could miss the cushion altogether.
INSTANTIATE_TEST_SUITE_P(Speeds, CushionTunnelling, ::testing::Values(100.f, 160.f));

// The parameters are the cut angle in degrees and the speed of the moving ball, in that order.
class BallThroughBall : public PhysicsTest, public ::testing::WithParamInterface<std::tuple<float, float>> {};

// A ball at speed toward a resting one, at a cut angle, from twenty phases of a step: the resting ball always
// leaves along the line of centres at the moment of contact, with the speed an impact there gives.
TEST_P(BallThroughBall, TheRestingBallIsAlwaysStruckAlongTheLineOfCentres) {
    const auto [cutDegrees, speed] = GetParam();
    constexpr int kPhases = 20;
    constexpr float kLane = 15.f;  // lanes on a 5 x 4 grid, to stay at table-sized coordinates
    const float cut = cutDegrees * Mathf::Deg2Rad;
    // At contact the centres are two radii, 1 unit, apart. A 60 degree cut puts the path 0.866 to
    // the side and the moving centre 0.5 short in z; a cut of 0 puts it straight behind the
    // resting ball.
    const float offset = std::sin(cut) * 2.f * kBallRadius;   // x offset of the path
    const float touchZ = -std::cos(cut) * 2.f * kBallRadius;  // z of the moving centre at contact
    Load([&](Scene& s) {
        for (int k = 0; k < kPhases; ++k) {
            const float x = kLane * (k % 5), z = kLane * (k / 5);
            AddBall(s, "still" + std::to_string(k), {x, 0, z});
            // The moving centre starts 2 units short of its contact position, plus up to nineteen
            // twentieths of a step's travel, so the impacts are spread over the whole of a step.
            AddBall(s, "moving" + std::to_string(k), {x + offset, 0, z + touchZ - 2.f - speed * kStep * k / kPhases});
        }
    });
    for (int k = 0; k < kPhases; ++k) Body(Get("moving" + std::to_string(k))).setVelocity({0, 0, speed});
    // Four steps are enough for the latest impact, which at speed 100 has 3.9 units to cover at 2
    // a step. They also keep the travel at speed 160 to 12.8 units, less than the 15 between
    // lanes.
    Step(4);
    const Vector3 line = Vector3(-offset, 0, -touchZ).normalized();
    // Between equal masses only the speed along the line of centres is passed on, and the struck
    // ball takes (1 + e) / 2 of it. At speed 100 and a 60 degree cut that is 100 * 0.5 * 0.975 =
    // 48.75.
    const float idealSpeed = speed * std::cos(cut) * (1.f + 0.95f) / 2.f;
    for (int k = 0; k < kPhases; ++k) {
        SCOPED_TRACE("phase " + std::to_string(k));
        const Vector3 v = Body(Get("still" + std::to_string(k))).velocity();
        // The direction shows where the balls really met: a contact worked out from positions
        // before or after the true moment of touch would turn the line of centres away from the
        // ideal one.
        EXPECT_LT(AngleBetween(v, line), 1.f);
        EXPECT_NEAR(v.magnitude(), idealSpeed, 0.03f * idealSpeed);
    }
}

INSTANTIATE_TEST_SUITE_P(CutsAndSpeeds, BallThroughBall,
                         ::testing::Combine(::testing::Values(0.f, 60.f, 80.f), ::testing::Values(100.f, 160.f)));

// ---- Collision enter

using CollisionEnter = PhysicsTest;

TEST_F(CollisionEnter, HeadOnReachesBothBallsOnceWithNormalsTowardEachReceiverAndPostStepVelocities) {
    Load([](Scene& s) {
        for (const char* name : {"a", "b"}) {
            GameObject& ball = AddBall(s, name, {0, 0, name[0] == 'a' ? 0.f : 3.f});
            // Multiply makes the restitution 0.95 * 0.95 = 0.9025, where averaging would leave it
            // at 0.95, so the speeds below also show which rule was applied.
            ball.GetComponent<SphereCollider>()->material.bounceCombine = PhysicMaterialCombine::Multiply;
            Record(ball);
        }
    });
    Body(Get("a")).setVelocity({0, 0, 10});
    // The surfaces are 2 units apart and close at 0.2 a step, so they meet after about ten steps.
    // The remaining steps give a repeated message time to show up.
    Step(25);
    Recorder& a = *Get("a").GetComponent<Recorder>();
    Recorder& b = *Get("b").GetComponent<Recorder>();
    // These have to be ASSERTs, because the lines below index the first entry of each list.
    ASSERT_EQ(a.collisions.size(), 1u);
    ASSERT_EQ(b.collisions.size(), 1u);
    EXPECT_EQ(a.collisions[0].step, b.collisions[0].step);

    // Restitution 0.95 * 0.95: a keeps (1 - e) / 2 of the speed, b takes (1 + e) / 2.
    const Collision& ca = a.collisions[0].collision;
    const Collision& cb = b.collisions[0].collision;
    EXPECT_EQ(ca.gameObject, &Get("b"));
    EXPECT_EQ(ca.rigidbody, &Body(Get("b")));
    EXPECT_EQ(ca.collider, Get("b").GetComponent<SphereCollider>());
    ASSERT_FALSE(ca.contacts.empty());
    ASSERT_FALSE(cb.contacts.empty());
    // A contact's normal points from the other object toward the one receiving the message, so the
    // two receivers see opposite directions for the same touch.
    EXPECT_LT(AngleBetween(ca.contacts[0].normal, {0, 0, -1}), 0.5f);
    EXPECT_LT(AngleBetween(cb.contacts[0].normal, {0, 0, 1}), 0.5f);
    EXPECT_EQ(ca.contacts[0].thisCollider, Get("a").GetComponent<SphereCollider>());
    EXPECT_EQ(cb.contacts[0].thisCollider, Get("b").GetComponent<SphereCollider>());
    EXPECT_NEAR(ca.contacts[0].point.z, 2.5f, 0.01f);  // a met b (at z 3) with its centre at z 2
    EXPECT_NEAR(ca.thisVelocity.z, 0.4875f, 0.01f);
    EXPECT_NEAR(ca.otherVelocity.z, 9.5125f, 0.01f);
    EXPECT_NEAR(cb.thisVelocity.z, 9.5125f, 0.01f);
    // The relative velocity is the other body's minus the receiver's, after the impact: 9.5125 -
    // 0.4875 = 9.025. It is positive for a because b is drawing away along z.
    EXPECT_NEAR(ca.relativeVelocity.z, 9.025f, 0.02f);
    // Read from the body inside the handler, the velocity must agree with the one in the message:
    // the rebound is already in place when the handler runs.
    EXPECT_NEAR(a.collisions[0].ownVelocity.z, 0.4875f, 0.01f);
    EXPECT_NEAR(b.collisions[0].ownVelocity.z, 9.5125f, 0.01f);
}

// Two pairs meeting in the same step: each receiver hears of its own pair only, with that pair's contact,
// however the step's events share their lists.
TEST_F(CollisionEnter, PairsMeetingInOneStepEachGetTheirOwnContacts) {
    const char* names[2][2] = {{"a", "b"}, {"c", "d"}};
    Load([&](Scene& s) {
        for (int lane = 0; lane < 2; ++lane)
            for (int k = 0; k < 2; ++k) Record(AddBall(s, names[lane][k], {10.f * lane, 0, k == 0 ? 0.f : 3.f}));
    });
    // Both pairs have the same gap and the same speed, so their contacts fall in the same step.
    Body(Get("a")).setVelocity({0, 0, 10});
    Body(Get("c")).setVelocity({0, 0, 10});
    Step(25);
    for (int lane = 0; lane < 2; ++lane)
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(names[lane][k]);
            const Recorder& r = *Get(names[lane][k]).GetComponent<Recorder>();
            ASSERT_EQ(r.collisions.size(), 1u);
            const Collision& c = r.collisions[0].collision;
            // Index 1 - k names the partner in the same lane, so a message that crossed over from
            // the other pair fails here.
            EXPECT_EQ(c.gameObject, &Get(names[lane][1 - k]));
            ASSERT_EQ(c.contacts.size(), 1u);
            // The lanes lie at x 0 and x 10, so a contact list taken from the other pair would be
            // off by 10 units.
            EXPECT_NEAR(c.contacts[0].point.x, 10.f * lane, 0.01f);
            EXPECT_NEAR(c.contacts[0].point.z, 2.5f, 0.01f);
            EXPECT_EQ(c.contacts[0].thisCollider, Get(names[lane][k]).GetComponent<SphereCollider>());
        }
}

TEST_F(CollisionEnter, BallAndCushionBothHearOfTheHitWithTheCushionsFaceNormal) {
    Load([](Scene& s) {
        Record(AddBall(s, "ball", {0, 0, 0}));
        Record(AddBox(s, "cushion", {3.5f, 0, 0}, {1, 2, 10}));
    });
    Body(Get("ball")).setVelocity({20, 0, 5});
    Step(20);
    Recorder& ball = *Get("ball").GetComponent<Recorder>();
    Recorder& cushion = *Get("cushion").GetComponent<Recorder>();
    ASSERT_EQ(ball.CollisionsWith("cushion"), 1);
    ASSERT_EQ(cushion.CollisionsWith("ball"), 1);
    // The cushion has a collider but no Rigidbody, so the message carries a null body and a
    // handler has to check before using it.
    EXPECT_EQ(ball.collisions[0].collision.rigidbody, nullptr);
    EXPECT_LT(AngleBetween(ball.collisions[0].collision.contacts[0].normal, {-1, 0, 0}), 0.5f);
    EXPECT_LT(AngleBetween(cushion.collisions[0].collision.contacts[0].normal, {1, 0, 0}), 0.5f);
    // The rebound, as the step left it: x reversed (bounciness 0.95 and 0.75 averaged), z untouched.
    EXPECT_NEAR(ball.collisions[0].collision.thisVelocity.x, -17.f, 0.3f);
    EXPECT_NEAR(ball.collisions[0].collision.thisVelocity.z, 5.f, 0.05f);
    // A receiver without a body still gets a velocity in its message, and that velocity is zero.
    EXPECT_EQ(cushion.collisions[0].collision.thisVelocity, Vector3::zero());
}

TEST_F(CollisionEnter, AGlancingHitEntersOnce) {
    Load([](Scene& s) {
        Record(AddBall(s, "a", {0, 0, 0}));
        Record(AddBall(s, "b", {0.866f, 0, 4}));  // a 60 degree cut
    });
    Body(Get("a")).setVelocity({0, 0, 30});
    Step(30);
    EXPECT_EQ(Get("a").GetComponent<Recorder>()->CollisionsWith("b"), 1);
    EXPECT_EQ(Get("b").GetComponent<Recorder>()->CollisionsWith("a"), 1);
}

// Sets its ball's velocity every step, as the game's steering does.
class Steer : public Behaviour {
public:
    Vector3 velocity;
    // Writing the velocity at every step replaces what the last contact left of it, so a ball
    // steered toward the cushion is pressed against it again and again. Each renewed push must
    // still count as the same touch.
    void FixedUpdate() override { GetComponent<Rigidbody>()->setVelocity(velocity); }
};

struct AlongCushion {
    const char* name;
    float gap;  // between ball and cushion face at the start
    Vector3 velocity;
    bool everyStep;  // set again at every step, or only at the start
};

class RunAlongCushion : public PhysicsTest, public ::testing::WithParamInterface<AlongCushion> {};

// A cushion face at x = 2; the ball runs along it for two seconds.
TEST_P(RunAlongCushion, EntersOnce) {
    const AlongCushion c = GetParam();
    Load([&](Scene& s) {
        // The cushion runs from z -5 to 105, while the ball covers about 40 units from z 0, so it
        // never reaches an end.
        Record(AddBox(s, "cushion", {2.5f, 0, 50}, {1, 2, 110}));
        GameObject& ball = AddBall(s, "ball", {2.f - kBallRadius - c.gap, 0, 0});
        if (c.everyStep) ball.AddComponent<Steer>().velocity = c.velocity;
        Record(ball);
    });
    Body(Get("ball")).setVelocity(c.velocity);
    float deepest = 0.f;
    for (int i = 0; i < 100; ++i) {
        Step();
        // Depth is how far the centre has passed x 1.5, where the ball just touches the face. It
        // is sampled after every step, so a push into the cushion that is later undone still
        // counts.
        deepest = std::max(deepest, Get("ball").transform().position().x - (2.f - kBallRadius));
    }
    // At 20 units a second the ball should get close to z 40; passing 30 shows that it kept
    // running and did not stick to the cushion.
    EXPECT_GT(Get("ball").transform().position().z, 30.f);
    EXPECT_LT(deepest, 0.01f);
    EXPECT_EQ(Get("ball").GetComponent<Recorder>()->CollisionsWith("cushion"), 1);
    EXPECT_EQ(Get("cushion").GetComponent<Recorder>()->CollisionsWith("ball"), 1);
}

// The three ways reach the face differently: one touches from the first step, one closes 0.05 at
// 0.15 a second and stays pressed, and one closes 0.2 at 0.5 a second, after about twenty steps,
// and is free to bounce away.
INSTANTIATE_TEST_SUITE_P(Ways, RunAlongCushion,
                         ::testing::Values(AlongCushion{"touching", 0.f, {0, 0, 20}, true},
                                           // below Bullet's restitution threshold of 0.2 u/s: no bounce
                                           AlongCushion{"pressed gently", 0.05f, {0.15f, 0, 20}, true},
                                           AlongCushion{"drifting in", 0.2f, {0.5f, 0, 20}, false}),
                         [](const auto& info) {
                             // Test names cannot contain spaces, so "pressed gently" becomes
                             // "pressed_gently".
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

class RestOnFloor : public PhysicsTest, public ::testing::WithParamInterface<float> {};

// Dropped from 0.2 above a floor. A bouncy ball really bounces a few times; once it has settled (it then keeps
// hopping by hundredths of a millimetre under gravity) no touch begins again.
TEST_P(RestOnFloor, TouchesBeginOnlyWhileTheBallStillBounces) {
    const float bounciness = GetParam();
    Load([&](Scene& s) {
        Record(AddBox(s, "floor", {0, -0.5f, 0}, {10, 1, 10}, false, bounciness));
        GameObject& ball = AddBall(s, "ball", {0, kBallRadius + 0.2f, 0}, bounciness);
        // AddBall freezes the height, so the constraint has to be lifted or the ball would hang at
        // 0.2 above the floor and never fall.
        ball.GetComponent<Rigidbody>()->setConstraints(RigidbodyConstraints::None);
        Record(ball);
    });
    Step(250);
    EXPECT_NEAR(Get("ball").transform().position().y, kBallRadius, 0.01f);
    const auto& ball = Get("ball").GetComponent<Recorder>()->collisions;
    const auto& floor = Get("floor").GetComponent<Recorder>()->collisions;
    // Without at least one touch the loop at the end would check nothing and pass.
    ASSERT_GE(ball.size(), 1u);
    EXPECT_EQ(ball.size(), floor.size());
    // With bounciness 0 on both sides the ball has no rebound, so its landing must be the only
    // touch.
    if (bounciness == 0.f) {
        EXPECT_EQ(ball.size(), 1u);
    }
    // Steps are counted from 1, so touches may begin only in the first 24 steps, 0.48 s, of the 5
    // s run.
    for (const auto& touch : ball) EXPECT_LT(touch.step, 25);
}

INSTANTIATE_TEST_SUITE_P(Bounciness, RestOnFloor, ::testing::Values(0.f, 0.5f));

TEST_F(CollisionEnter, ANearMissIsNotATouch) {
    Load([](Scene& s) {
        Record(AddBox(s, "cushion", {2.5f, 0, 0}, {1, 2, 10}));
        // The ball passes 0.003 from the face. Bullet can keep contact points for shapes that are
        // slightly apart, and such a point alone must not be reported as a touch.
        AddBall(s, "ball", {2.f - kBallRadius - 0.003f, 0, -10});
    });
    Body(Get("ball")).setVelocity({0, 0, 20});
    Step(60);
    // The cushion ends at z 5, so a ball beyond z 10 has passed its whole length and the empty
    // list below means something.
    EXPECT_GT(Get("ball").transform().position().z, 10.f);
    EXPECT_EQ(Get("cushion").GetComponent<Recorder>()->collisions.size(), 0u);
}

TEST_F(CollisionEnter, KinematicAndStaticPartsSendNothingToEachOtherButADynamicBallStillHitsAKinematicOne) {
    Load([](Scene& s) {
        Record(AddBox(s, "cushion", {1.5f, 0, 0}, {1, 2, 10}));
        GameObject& held = AddBall(s, "held", {0, 0, 0});
        held.GetComponent<Rigidbody>()->setIsKinematic(true);
        Record(held);
        Record(AddBall(s, "cue", {0, 0, -3}));
    });
    Get("held").transform().setPosition({0.5f, 0, 0});  // into the cushion: nothing to tell
    // The cue ball runs at x 0 and the held ball sits at x 0.5, less than the 1 unit at which they
    // touch, so the hit is off centre but certain.
    Body(Get("cue")).setVelocity({0, 0, 20});
    Step(20);
    Recorder& held = *Get("held").GetComponent<Recorder>();
    EXPECT_EQ(held.CollisionsWith("cushion"), 0);
    EXPECT_EQ(Get("cushion").GetComponent<Recorder>()->CollisionsWith("held"), 0);
    EXPECT_EQ(held.CollisionsWith("cue"), 1);
    EXPECT_EQ(Get("cue").GetComponent<Recorder>()->CollisionsWith("held"), 1);
    // A kinematic body takes no push from the hit, so it is still exactly where it was placed.
    EXPECT_EQ(Get("held").transform().position(), Vector3(0.5f, 0, 0));
}

// Ball in hand: balls frozen against each other and a cushion are held kinematic and then released.
TEST_F(CollisionEnter, HoldingTouchingBallsKinematicAndReleasingThemIsNotANewTouch) {
    Load([](Scene& s) {
        Record(AddBox(s, "cushion", {2.5f, 0, 0}, {1, 2, 10}));
        Record(AddBall(s, "a", {2.f - kBallRadius, 0, 0}));
        Record(AddBall(s, "b", {2.f - 3 * kBallRadius, 0, 0}));
    });
    Body(Get("b")).setVelocity({0.1f, 0, 0});  // leaning on a, which leans on the cushion
    Step(5);
    const size_t touchesA = Get("a").GetComponent<Recorder>()->collisions.size();
    // The two touches are with the cushion and with b. This count is the baseline that the
    // switches to kinematic and back must not raise.
    ASSERT_EQ(touchesA, 2u);
    for (const char* name : {"a", "b"}) Body(Get(name)).setIsKinematic(true);
    // While both balls are kinematic these pairs have nothing to report, yet the touches have to
    // be remembered through these steps, or the release would look like a new contact.
    Step(5);
    for (const char* name : {"a", "b"}) Body(Get(name)).setIsKinematic(false);
    Step(5);
    EXPECT_EQ(Get("a").GetComponent<Recorder>()->collisions.size(), touchesA);
    EXPECT_EQ(Get("b").GetComponent<Recorder>()->CollisionsWith("a"), 1);
    EXPECT_EQ(Get("cushion").GetComponent<Recorder>()->CollisionsWith("a"), 1);
}

// A flat cloth of many triangles at y = 0, with a ball on it as the table has them.
class MeshCloth : public PhysicsTest, public ::testing::WithParamInterface<bool> {
protected:
    // Height gives each grid vertex its y from its column i along x and row j along z; a null
    // height makes the cloth flat. The cloth gets its Recorder here, so callers do not add one.
    GameObject& BuildCloth(Scene& s, float (*height)(int i, int j) = nullptr) {
        GameObject& cloth = s.CreateObject("cloth");
        std::vector<Vector3> vertices;
        std::vector<int> indices;
        constexpr int kCells = 20;  // 2-unit cells over x and z from -20 to 20
        for (int i = 0; i <= kCells; ++i)
            for (int j = 0; j <= kCells; ++j)
                vertices.push_back({-20.f + 2.f * i, height ? height(i, j) : 0.f, -20.f + 2.f * j});
        for (int i = 0; i < kCells; ++i)
            for (int j = 0; j < kCells; ++j) {
                // Vertices are stored column by column, 21 to a column, so cell (1, 2) starts at 1
                // * 21 + 2 = 23 and is split into triangles 23, 24, 44 and 24, 45, 44. In both,
                // the order of the corners gives the same facing, with the cross product of the
                // edges pointing up.
                const int v = i * (kCells + 1) + j;
                indices.insert(indices.end(), {v, v + 1, v + kCells + 1, v + 1, v + kCells + 2, v + kCells + 1});
            }
        auto& mesh = cloth.AddComponent<MeshCollider>();
        mesh.SetMesh(vertices, indices);
        mesh.material.dynamicFriction = 0.f;
        Record(cloth);
        return cloth;
    }
};

// Held at its height (true) or resting on the cloth under gravity (false), the ball crosses the seams between
// the triangles without a knock, and touches the cloth once.
TEST_P(MeshCloth, ABallCrossesTheSeamsWithoutLosingSpeedAndTouchesOnce) {
    const bool heightFrozen = GetParam();
    Load([&](Scene& s) {
        BuildCloth(s);
        GameObject& ball = AddBall(s, "ball", {-15, kBallRadius, -14.3f});
        // This replaces the frozen height rather than adding to it, so the ball now rests on the
        // cloth by contact alone.
        if (!heightFrozen) ball.GetComponent<Rigidbody>()->setConstraints(RigidbodyConstraints::FreezeRotation);
    });
    // The ball first settles on the cloth, so that its landing is not mixed up with the crossing
    // that is measured.
    Step(5);
    Body(Get("ball")).setVelocity({30, 0, 20});
    // In 0.8 s the ball goes from x -15 to 9 and from z -14.3 to 1.7, across many seams but well
    // inside the edges at 20.
    Step(40);
    const Vector3 v = Body(Get("ball")).velocity();
    EXPECT_NEAR(v.x, 30.f, 0.01f);
    EXPECT_NEAR(v.z, 20.f, 0.01f);
    EXPECT_NEAR(Get("ball").transform().position().y, kBallRadius, 0.01f);
    EXPECT_EQ(Get("cloth").GetComponent<Recorder>()->collisions.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(HeightFrozenOrNot, MeshCloth, ::testing::Bool());

// The game's table: balls held at 13.95 on a cloth whose top is at 13.45 to within rounding, which a built
// table scatters by some millionths of a unit from triangle to triangle.
TEST_F(MeshCloth, BallsHeldJustOnAClothTouchItOnce) {
    Load([&](Scene& s) {
        // The remainder less 2 runs from -2 to 2, so the heights vary by at most 8 millionths
        // either way, in a fixed pattern that repeats on every run. Vertex (1, 1) gives 10 % 5 - 2
        // = -2, which is 8 millionths low.
        BuildCloth(s, [](int i, int j) { return ((i * 7 + j * 3) % 5 - 2) * 4e-6f; })
            .transform()
            .setPosition({0, 13.45f, 0});
        for (int k = 0; k < 8; ++k) AddBall(s, "ball" + std::to_string(k), {-18.f + 5 * k, 13.95f, -18.f});
    });
    // Each ball gets its own speed and direction. Over the 3 s ball 0 covers 6 units in z, while
    // ball 7 covers 69 and passes the cloth's edge at z 20; its frozen height keeps it from
    // falling.
    for (int k = 0; k < 8; ++k) Body(Get("ball" + std::to_string(k))).setVelocity({0.3f * k, 0, 2.f + 3.f * k});
    Step(150);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(Get("cloth").GetComponent<Recorder>()->CollisionsWith("ball" + std::to_string(k)), 1) << k;
}

// A ball touching the floor from the start: the touch of the first step comes after the handler's Start
// (a step can fall due in the very frame that starts the scene's behaviours).
class StartsBeforeItHears : public Recorder {
public:
    bool started = false;
    bool heardBeforeStart = false;
    void Start() override { started = true; }
    void OnCollisionEnter(const Collision& c) override {
        // Once set, the flag stays set, so a later message that arrives after Start cannot hide an
        // early one.
        heardBeforeStart = heardBeforeStart || !started;
        // The base handler still has to run, since it fills the list that CollisionsWith counts.
        Recorder::OnCollisionEnter(c);
    }
};

TEST_F(CollisionEnter, ATouchInTheFirstStepArrivesAfterStart) {
    StartsBeforeItHears* ball = nullptr;
    Load([&](Scene& s) {
        AddBox(s, "floor", {0, -0.5f, 0}, {10, 1, 10});
        ball = &AddBall(s, "ball", {0, kBallRadius, 0}).AddComponent<StartsBeforeItHears>();
    });
    // One step only, so Start and the touch both have to happen within this single tick.
    Step();
    EXPECT_EQ(ball->CollisionsWith("floor"), 1);
    EXPECT_FALSE(ball->heardBeforeStart);
}

// ---- Triggers

using TriggerEnter = PhysicsTest;

TEST_F(TriggerEnter, ABallRollingThroughATriggerEntersOnceOnBothSidesAndIsNotSlowed) {
    Load([](Scene& s) {
        Record(AddBox(s, "pocket", {0, 0, 5}, {3, 3, 3}, true));
        Record(AddBall(s, "ball", {0, 0, 0}));
    });
    Body(Get("ball")).setVelocity({0, 0, 10});
    // The trigger spans z 3.5 to 6.5 and the ball travels 20 units, so it enters, crosses and
    // leaves.
    Step(100);
    EXPECT_EQ(Get("pocket").GetComponent<Recorder>()->TriggersWith("ball"), 1);
    EXPECT_EQ(Get("ball").GetComponent<Recorder>()->TriggersWith("pocket"), 1);
    EXPECT_EQ(Get("ball").GetComponent<Recorder>()->collisions.size(), 0u);
    EXPECT_NEAR(Body(Get("ball")).velocity().z, 10.f, 1e-4f);
}

TEST_F(TriggerEnter, ABodyTeleportedIntoATriggerEntersItAtTheNextStep) {
    Load([](Scene& s) {
        Record(AddBox(s, "pocket", {0, 0, 20}, {3, 3, 3}, true));
        AddBall(s, "by transform", {0, 0, 0});
        AddBall(s, "by body", {5, 0, 0});
        GameObject& held = AddBall(s, "kinematic", {10, 0, 0});
        held.GetComponent<Rigidbody>()->setIsKinematic(true);
    });
    // The bodies first spend a few steps outside the trigger, so that the moves below are real
    // teleports and not starting positions.
    Step(3);
    Get("by transform").transform().setPosition({0, 0, 20});
    Body(Get("by body")).setPosition({0.5f, 0, 20});
    Get("kinematic").transform().setPosition({-0.5f, 0, 20});
    Step();
    Recorder& pocket = *Get("pocket").GetComponent<Recorder>();
    // The total of 3 together with one entry for each name rules out both duplicates and
    // strangers.
    EXPECT_EQ(pocket.triggers.size(), 3u);
    for (const char* name : {"by transform", "by body", "kinematic"}) EXPECT_EQ(pocket.TriggersWith(name), 1) << name;
}

TEST_F(TriggerEnter, InactiveObjectsTakePartInNothingAndEnterWhenActivatedInside) {
    Load([](Scene& s) {
        Record(AddBox(s, "pocket", {0, 0, 20}, {3, 3, 3}, true));
        Record(AddBall(s, "ball", {0, 0, 0}));
        Record(AddBall(s, "runner", {0, 0, 5}));
    });
    Step();
    Get("ball").SetActive(false);
    // The ball is moved into the pocket while inactive, so neither the move nor the overlap may be
    // reported until it is active again.
    Get("ball").transform().setPosition({0, 0, 20});
    Body(Get("runner")).setVelocity({0, 0, -20});  // through where the ball was
    Step(20);
    EXPECT_EQ(Get("pocket").GetComponent<Recorder>()->triggers.size(), 0u);
    EXPECT_EQ(Get("ball").GetComponent<Recorder>()->triggers.size(), 0u);
    EXPECT_EQ(Get("runner").GetComponent<Recorder>()->collisions.size(), 0u);
    // From z 5 the runner covers 20 * 0.4 s = 8 units to z -3; a brush with the inactive ball at
    // its old or new place would have changed that.
    EXPECT_NEAR(Get("runner").transform().position().z, -3.f, 1e-3f);

    Get("ball").SetActive(true);
    // The ball has not moved since it was activated, so the overlap itself has to count as an
    // entry.
    Step();
    EXPECT_EQ(Get("pocket").GetComponent<Recorder>()->TriggersWith("ball"), 1);
    EXPECT_EQ(Get("ball").GetComponent<Recorder>()->TriggersWith("pocket"), 1);

    // An inactive trigger catches nothing.
    Get("pocket").SetActive(false);
    Get("runner").transform().setPosition({0, 0, 20});
    Step(2);
    EXPECT_EQ(Get("runner").GetComponent<Recorder>()->triggers.size(), 0u);
}

TEST_F(TriggerEnter, AHandlerThatDeactivatesTheEnteringBallIsSafeAndTheBallHearsNoMore) {
    Load([](Scene& s) {
        Record(AddBox(s, "pocket", {0, 0, 5}, {3, 3, 3}, true));
        Record(AddBall(s, "ball", {0, 0, 0}));
        Record(AddBall(s, "other", {2, 0, 0}));
        Record(AddBox(s, "wall", {0, 0, 8}, {10, 2, 1}));
    });
    Recorder& pocket = *Get("pocket").GetComponent<Recorder>();
    // The Recorder stores the entry before it calls this handler, so the pocket's count includes
    // the ball that is being switched off.
    pocket.onTrigger = [](Collider& other) { other.gameObject().SetActive(false); };
    Body(Get("ball")).setVelocity({0, 0, 20});
    Body(Get("other")).setVelocity({-1, 0, 20});
    Step(40);
    // Both balls reach the pocket before the wall, whose face is at z 7.5, and both are switched
    // off there. The pocket therefore hears of two, and the wall of none.
    EXPECT_EQ(pocket.triggers.size(), 2u);
    EXPECT_FALSE(Get("ball").activeSelf());
    // The pocket is told first and its handler switches the ball off, so the ball's own message
    // about the same entry must be dropped.
    EXPECT_EQ(Get("ball").GetComponent<Recorder>()->triggers.size(), 0u);
    EXPECT_EQ(Get("ball").GetComponent<Recorder>()->collisions.size(), 0u);
    EXPECT_EQ(Get("wall").GetComponent<Recorder>()->collisions.size(), 0u);
}

TEST_F(TriggerEnter, AHandlerThatLoadsAnotherSceneEndsTheDeliverySafely) {
    Load([](Scene& s) {
        Record(AddBox(s, "pocket", {0, 0, 3}, {3, 3, 3}, true));
        AddBall(s, "a", {-0.6f, 0, 0});
        AddBall(s, "b", {0.6f, 0, 0});
    });
    // The balls run side by side and enter in the same step, so the first call asks for a new
    // scene while the second ball's entry may still be waiting. No reference into the old scene is
    // used after the steps.
    Get("pocket").GetComponent<Recorder>()->onTrigger = [this](Collider&) {
        engine.LoadScene("empty", [](Scene& s) { s.CreateObject("nothing"); });
    };
    Body(Get("a")).setVelocity({0, 0, 20});
    Body(Get("b")).setVelocity({0, 0, 20});
    Step(10);
    EXPECT_EQ(scene().name(), "empty");
}

// ---- Materials

struct Combination {
    PhysicMaterialCombine ball, cushion;
    float bounce;  // ball 0.8 against cushion 0.4
};

class MaterialCombine : public PhysicsTest, public ::testing::WithParamInterface<Combination> {};

TEST_P(MaterialCombine, TheReboundFollowsTheRuleThatWins) {
    const Combination c = GetParam();
    Load([&](Scene& s) {
        AddBall(s, "ball", {0, 0, 0}, 0.8f).GetComponent<SphereCollider>()->material.bounceCombine = c.ball;
        AddBox(s, "cushion", {3, 0, 0}, {1, 2, 4}, false, 0.4f).GetComponent<BoxCollider>()->material.bounceCombine =
            c.cushion;
    });
    Body(Get("ball")).setVelocity({20, 0, 0});
    Step(20);
    // The bounce is the expected combined value, so 0.6 sends the ball back at -12. The closest
    // two results, 0.4 and 0.32, give -8 and -6.4, far more than the tolerance apart.
    EXPECT_NEAR(Body(Get("ball")).velocity().x, -20.f * c.bounce, 0.1f);
}

// The first four rows fix the arithmetic of each rule, with 0.8 and 0.4 giving 0.6, 0.4, 0.32 and
// 0.8. The last two give the sides different rules: Minimum wins over Average, and Maximum over
// Multiply.
INSTANTIATE_TEST_SUITE_P(
    Rules, MaterialCombine,
    ::testing::Values(Combination{PhysicMaterialCombine::Average, PhysicMaterialCombine::Average, 0.6f},
                      Combination{PhysicMaterialCombine::Minimum, PhysicMaterialCombine::Minimum, 0.4f},
                      Combination{PhysicMaterialCombine::Multiply, PhysicMaterialCombine::Multiply, 0.32f},
                      Combination{PhysicMaterialCombine::Maximum, PhysicMaterialCombine::Maximum, 0.8f},
                      Combination{PhysicMaterialCombine::Average, PhysicMaterialCombine::Minimum, 0.4f},
                      Combination{PhysicMaterialCombine::Maximum, PhysicMaterialCombine::Multiply, 0.8f}));

// ---- Several colliders on one body

TEST_F(CollisionEnter, ABodyOfTwoCollidersReportsThePartThatTouched) {
    Load([](Scene& s) {
        GameObject& pair = s.CreateObject("pair");
        // The order matters: the sphere at x -1 is added first and becomes colliders[0] below, and
        // the one at x 1 becomes colliders[1].
        for (float x : {-1.f, 1.f}) {
            auto& c = pair.AddComponent<SphereCollider>();
            c.radius = kBallRadius;
            c.center = {x, 0, 0};
            c.material.dynamicFriction = 0.f;
        }
        pair.AddComponent<Rigidbody>().setConstraints(RigidbodyConstraints::FreezePositionY |
                                                      RigidbodyConstraints::FreezeRotation);
        Record(pair);
        Record(AddBox(s, "wall", {3, 0, 0}, {1, 2, 4}));
    });
    Body(Get("pair")).setVelocity({10, 0, 0});
    Step(20);
    Recorder& pair = *Get("pair").GetComponent<Recorder>();
    ASSERT_EQ(pair.CollisionsWith("wall"), 1);
    const auto colliders = Get("pair").GetComponents<SphereCollider>();
    // The wall is on the +x side, so the right-hand sphere must be the one named, although the
    // message goes to the object that owns both.
    EXPECT_EQ(pair.collisions[0].collision.contacts[0].thisCollider, colliders[1]);
    EXPECT_LT(Body(Get("pair")).velocity().x, 0.f);

    RaycastHit hit;
    // Rotation is frozen, so the left sphere is still exactly 1 unit to the left of wherever the
    // rebound has taken the body.
    const Vector3 left = Get("pair").transform().position() + Vector3(-1, 0, 0);
    ASSERT_TRUE(Physics::Raycast(left + Vector3(0, 0, -5), {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, colliders[0]);
    // A ray names the single collider it met, but the body it reports is the one that both spheres
    // share.
    EXPECT_EQ(hit.rigidbody, &Body(Get("pair")));
}

}  // namespace
}  // namespace physics_test
