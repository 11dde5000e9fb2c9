// Bodies: frozen axes, kinematic switching, sleeping, activation, settings, writes from handlers, bad input
// and determinism.
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using Bodies = PhysicsTest;

// Pairs a constraint flag with the index of the vector component it must hold: 0 for x, 1 for y, 2
// for z.
struct Freeze {
    int flag;
    int axis;
};

class FrozenAxis : public PhysicsTest, public ::testing::WithParamInterface<Freeze> {};

TEST_P(FrozenAxis, HoldsAgainstAVelocitySetWithThatComponentAndAgainstGravity) {
    const Freeze f = GetParam();
    Load([&](Scene& s) {
        GameObject& ball = AddBall(s, "ball", {1, 2, 3});
        // This replaces the whole mask, including the height freeze AddBall gives, so exactly one
        // axis is frozen.
        ball.GetComponent<Rigidbody>()->setConstraints(f.flag);
    });
    Rigidbody& body = Body(Get("ball"));
    const Vector3 start = Get("ball").transform().position();
    body.setVelocity({5, -12, 3});
    // The frozen component is dropped as the velocity is written, before any step runs.
    EXPECT_EQ(body.velocity()[f.axis], 0.f);
    Step(10);
    // Compared exactly: a frozen axis may not drift even by rounding.
    EXPECT_EQ(Get("ball").transform().position()[f.axis], start[f.axis]);
    EXPECT_EQ(body.velocity()[f.axis], 0.f);
    // The free axes must move, or a body that is simply stuck would pass.
    for (int axis = 0; axis < 3; ++axis) {
        if (axis != f.axis) {
            EXPECT_NE(Get("ball").transform().position()[axis], start[axis]) << axis;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Axes, FrozenAxis,
                         ::testing::Values(Freeze{RigidbodyConstraints::FreezePositionX, 0},
                                           Freeze{RigidbodyConstraints::FreezePositionY, 1},
                                           Freeze{RigidbodyConstraints::FreezePositionZ, 2}));

TEST_F(Bodies, RemovingTheHeightFreezeLetsTheBallFallAndAddingItBackStopsTheFall) {
    Load([](Scene& s) { AddBall(s, "ball", {0, 13.95f, 0}); });
    Rigidbody& body = Body(Get("ball"));
    // Adds one flag and then clears another through the current mask, so the equality below also
    // shows that the height freeze was the only flag the ball started with.
    body.setConstraints(body.constraints() | RigidbodyConstraints::FreezeRotationX);
    body.setConstraints(body.constraints() & ~RigidbodyConstraints::FreezePositionY);
    EXPECT_EQ(body.constraints(), RigidbodyConstraints::FreezeRotationX);
    body.setVelocity({0, -12, 0});
    Step(10);
    // 0.2 s of gravity on top of the thrown speed.
    EXPECT_NEAR(body.velocity().y, -12.f + Physics::kDefaultGravity.y * 0.2f, 0.5f);
    // The thrown speed alone covers 12 x 0.2 = 2.4 in ten steps; gravity can only add to that.
    EXPECT_LT(Get("ball").transform().position().y, 13.95f - 2.4f);
    body.setConstraints(body.constraints() | RigidbodyConstraints::FreezePositionY);
    // Putting the freeze back clears the falling speed at once, without waiting for a step.
    EXPECT_EQ(body.velocity().y, 0.f);
    const float held = Get("ball").transform().position().y;
    Step(5);
    EXPECT_EQ(Get("ball").transform().position().y, held);
}

TEST_F(Bodies, AFrozenRotationHoldsAgainstASetSpin) {
    Load([](Scene& s) {
        AddBall(s, "ball", {0, 0, 0}).GetComponent<Rigidbody>()->setConstraints(RigidbodyConstraints::FreezeRotationY);
    });
    Rigidbody& body = Body(Get("ball"));
    body.setAngularVelocity({1, 2, 3});
    // Only the frozen component is removed from the write; the spin about the other two axes is
    // kept.
    EXPECT_EQ(body.angularVelocity(), Vector3(1, 0, 3));
    Step(5);
    EXPECT_EQ(body.angularVelocity().y, 0.f);
    EXPECT_NEAR(body.angularVelocity().x, 1.f, 1e-5f);
}

// Switches its body to kinematic in the fixed step, as the break does, and writes a velocity meanwhile.
class Holder : public Behaviour {
public:
    // The step in which to switch, compared with Recorder's step counter. The match is exact, so
    // the switch happens once.
    int holdAtStep = 0;
    Vector3 poseAtSwitch;
    void FixedUpdate() override {
        if (Recorder::currentStep != holdAtStep) return;
        Rigidbody& body = *GetComponent<Rigidbody>();
        // Taken before the switch, so the test can demand that the body never leaves this exact
        // pose afterwards.
        poseAtSwitch = transform().position();
        body.setIsKinematic(true);
        // A velocity written to a kinematic body is stored and can be read back, but does not move
        // it.
        body.setVelocity({20, 0, 0});
    }
};

TEST_F(Bodies, SwitchingToKinematicAndBackKeepsThePoseAndTheNextWriteWins) {
    Load([](Scene& s) {
        AddBall(s, "cue", {0, 0, 0}).AddComponent<Holder>().holdAtStep = 5;
        AddBall(s, "object", {0, 0, 12});
    });
    Body(Get("cue")).setVelocity({0, 0, 30});
    Body(Get("object")).setVelocity({0, 0, -40});  // runs into the held cue ball
    Step(15);
    Rigidbody& cue = Body(Get("cue"));
    const Vector3 held = Get("cue").GetComponent<Holder>()->poseAtSwitch;
    // At 30 units per second the cue ball covers 0.6 a step, so it is past 2 when it is held and
    // the switch did not hit a ball still at its start.
    EXPECT_GT(held.z, 2.f);
    EXPECT_TRUE(cue.isKinematic());
    EXPECT_EQ(Get("cue").transform().position(), held);  // not moved by its velocity nor by the hit
    EXPECT_EQ(cue.velocity(), Vector3(20, 0, 0));
    EXPECT_GT(Body(Get("object")).velocity().z, 0.f);  // bounced off it as off a wall

    cue.setIsKinematic(false);
    EXPECT_EQ(Get("cue").transform().position(), held);
    // Switching back brings the stored velocity to life; had a step run here, the ball would have
    // moved along x.
    EXPECT_EQ(cue.velocity(), Vector3(20, 0, 0));
    cue.setVelocity({0, 0, -10});
    Step();
    EXPECT_EQ(Get("cue").transform().position().x, held.x);
    // One step at 10 units per second is 0.2. The unchanged x shows that the earlier (20, 0, 0)
    // was fully replaced.
    EXPECT_NEAR(Get("cue").transform().position().z, held.z - 0.2f, 1e-4f);
    EXPECT_EQ(cue.velocity(), Vector3(0, 0, -10));
}

// A labelled write to a body. The label becomes part of the test's name, and the function is a
// plain pointer, so the lambdas given for it cannot capture anything.
struct Wake {
    const char* name;
    void (*write)(Rigidbody&);
};

class WakesOn : public PhysicsTest, public ::testing::WithParamInterface<Wake> {};

TEST_P(WakesOn, ASleepingBodyMovesAtTheNextStepAfterAWrite) {
    Load([](Scene& s) {
        // The floor is 1 high and centred at -0.5, so its top is at y = 0 and a ball centred at
        // its own radius starts resting on it.
        AddBox(s, "floor", {0, -0.5f, 0}, {40, 1, 40}, false, 0.f);
        AddBall(s, "ball", {0, kBallRadius, 0}, 0.f).GetComponent<Rigidbody>()->setConstraints(0);
    });
    Rigidbody& body = Body(Get("ball"));
    // Long enough for the ball to settle and fall asleep; the assertion after it stops the test if
    // it has not, since waking would then prove nothing.
    Step(200);
    ASSERT_TRUE(body.IsSleeping());
    GetParam().write(body);
    Step();
    EXPECT_FALSE(body.IsSleeping());
    // One step at speed 3 gives 0.06. The teleport starts from 0.1 and so passes this limit too;
    // its proof is the sleep check above.
    EXPECT_GT(Get("ball").transform().position().x, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Writes, WakesOn,
                         ::testing::Values(Wake{"velocity",
                                                [](Rigidbody& b) {
                                                    b.setVelocity({3, 0, 0});
                                                }},
                                           Wake{"teleport then velocity",
                                                [](Rigidbody& b) {
                                                    b.setPosition({0.1f, kBallRadius, 0});
                                                    b.setVelocity({1, 0, 0});
                                                }}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "teleport then velocity" becomes teleport_then_velocity.
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

TEST_F(Bodies, ADeactivatedBodyStandsStillAndComesBackWithItsVelocity) {
    Load([](Scene& s) { AddBall(s, "ball", {0, 0, 0}); });
    Body(Get("ball")).setVelocity({0, 0, 10});
    Step(5);
    Get("ball").SetActive(false);
    const Vector3 parked = Get("ball").transform().position();
    Step(10);
    EXPECT_EQ(Get("ball").transform().position(), parked);
    // The velocity stays readable while the object is inactive and is what it resumes with.
    EXPECT_EQ(Body(Get("ball")).velocity(), Vector3(0, 0, 10));
    Get("ball").SetActive(true);
    Step(5);
    // Five steps of 0.2 after coming back; the ten steps spent inactive are not caught up.
    EXPECT_NEAR(Get("ball").transform().position().z, parked.z + 1.f, 1e-4f);
}

TEST_F(Bodies, NothingMovesAtTimeScaleZero) {
    Load([](Scene& s) { AddBall(s, "ball", {0, 0, 0}); });
    Body(Get("ball")).setVelocity({0, 0, 10});
    engine.setTimeScale(0.f);
    engine.RunFor(1.f);
    EXPECT_EQ(Get("ball").transform().position(), Vector3(0, 0, 0));
    engine.setTimeScale(1.f);
    Step();
    // Exactly one step's worth, 10 x 0.02: the second spent at scale zero left no time behind to
    // be made up.
    EXPECT_NEAR(Get("ball").transform().position().z, 0.2f, 1e-5f);
}

TEST_F(Bodies, MassDecidesTheShareOfAHeadOnHit) {
    Load([](Scene& s) {
        for (const char* name : {"heavy", "light"}) {
            // The first letter of the name picks the place: "heavy" at z = 0, "light" at z = 3.
            GameObject& ball = AddBall(s, name, {0, 0, name[0] == 'h' ? 0.f : 3.f}, 1.f);
            ball.GetComponent<SphereCollider>()->material.bounceCombine = PhysicMaterialCombine::Maximum;
        }
    });
    Body(Get("heavy")).setMass(2.f);
    Body(Get("heavy")).setVelocity({0, 0, 9});
    Step(20);
    // Elastic, masses 2 and 1: the heavy ball keeps a third, the light one leaves at four thirds.
    EXPECT_NEAR(Body(Get("heavy")).velocity().z, 3.f, 0.05f);
    EXPECT_NEAR(Body(Get("light")).velocity().z, 12.f, 0.05f);
}

TEST_F(Bodies, GravityDragAndTheGravitySwitchActOnAFreeBody) {
    Load([](Scene& s) {
        float x = 0.f;
        for (const char* name : {"falling", "floating", "dragged"}) {
            AddBall(s, name, {x, 0, 0}).GetComponent<Rigidbody>()->setConstraints(0);
            // Set 5 units apart, so the three balls never touch and each shows only its own
            // setting.
            x += 5.f;
        }
    });
    Physics::setGravity({0, -10, 0});
    EXPECT_EQ(Physics::gravity(), Vector3(0, -10, 0));
    // With gravity off, nothing acts on this ball, so its velocity must remain exactly zero.
    Body(Get("floating")).setUseGravity(false);
    Body(Get("dragged")).setUseGravity(false);
    Body(Get("dragged")).setDrag(1.f);
    Body(Get("dragged")).setVelocity({0, 0, 10});
    Step(50);
    EXPECT_NEAR(Body(Get("falling")).velocity().y, -10.f, 0.01f);
    EXPECT_EQ(Body(Get("floating")).velocity(), Vector3::zero());
    // Fifty steps are one second, so drag 1 leaves 10 / e = 3.68. The tolerance leaves room for
    // damping applied in steps: 10 x 0.98^50 is 3.64.
    EXPECT_NEAR(Body(Get("dragged")).velocity().z, 10.f * std::exp(-1.f), 0.05f);
}

// Moves its ball away and sends it back slowly when it meets the cushion, as the game's cushion snap does.
class Snap : public Behaviour {
public:
    // Runs while the contacts of a step are being reported, so all three writes reach the world
    // from inside a handler.
    void OnCollisionEnter(const Collision&) override {
        GetComponent<Rigidbody>()->setPosition({0, 0, -5});
        GetComponent<Rigidbody>()->setVelocity({0, 0, 1});
        other->SetActive(false);
    }
    // Not owned: the scene holds the object. It must be set before the first contact, because the
    // handler uses it unchecked.
    GameObject* other = nullptr;
};

TEST_F(Bodies, WritesFromAHandlerTakeEffectBeforeTheNextStep) {
    Load([](Scene& s) {
        AddBox(s, "cushion", {0, 0, 3.5f}, {4, 2, 1});
        GameObject& ball = AddBall(s, "ball", {0, 0, 0});
        // The bystander stands half a unit from where the handler puts the ball. If its
        // deactivation came too late, the next step would record a collision between them.
        Record(AddBall(s, "bystander", {0, 0, -5.5f}));
        ball.AddComponent<Snap>().other = s.FindAny("bystander");
    });
    Body(Get("ball")).setVelocity({0, 0, 50});
    // Stops as soon as the handler has thrown the ball back past -1, with ten steps as the limit
    // in case the contact never comes.
    for (int i = 0; i < 10 && Get("ball").transform().position().z > -1.f; ++i) Step();
    // Exact, because the step that reported the contact must not move the ball any further after
    // the handler's write.
    ASSERT_EQ(Get("ball").transform().position(), Vector3(0, 0, -5));
    Step();
    // One step at the new speed of 1 adds 0.02; the old speed of 50 would have added a whole unit.
    EXPECT_NEAR(Get("ball").transform().position().z, -5.f + 0.02f, 1e-5f);
    EXPECT_FALSE(Get("bystander").activeSelf());
    EXPECT_EQ(Get("bystander").GetComponent<Recorder>()->collisions.size(), 0u);
}

TEST_F(Bodies, ABodyAddedToARunningSceneJoinsAtTheNextStep) {
    Load([](Scene& s) { AddBox(s, "cushion", {0, 0, 3}, {4, 2, 1}); });
    GameObject& late = scene().CreateObject("late");
    late.AddComponent<SphereCollider>();
    // The velocity is written before the body has joined the world, so it must be kept until the
    // next step takes it in.
    late.AddComponent<Rigidbody>().setVelocity({0, 0, 20});
    Record(late);
    Step(10);
    EXPECT_EQ(late.GetComponent<Recorder>()->CollisionsWith("cushion"), 1);
    // The cushion is 1 deep and centred at 3, so its near face is at 2.5 and the ball's centre
    // must stay in front of it.
    EXPECT_LT(late.transform().position().z, 2.5f);
}

TEST_F(Bodies, AStaticColliderFollowsItsParent) {
    Load([](Scene& s) {
        GameObject& table = s.CreateObject("table");
        GameObject& rail = AddBox(s, "rail", {0, 0, 5}, {4, 2, 1});
        rail.transform().SetParent(&table.transform());
    });
    // No step runs between this move and the ray, so the query itself has to see the new pose.
    Get("table").transform().setPosition({0, 0, 10});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f));
    // The rail keeps its offset of 5 from the table, which puts its centre at 15 and its near face
    // half a unit closer.
    EXPECT_NEAR(hit.distance, 14.5f, 1e-4f);
}

TEST_F(Bodies, UnusableSettingsAndShapesAreRefusedWithALogLine) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    LogCapture log;
    // Keeps the expected complaints off the console; the capture still receives them. The setting
    // is global, so it is turned on again below.
    Log::SetStderr(false);
    Load([](Scene& s) {
        AddBall(s, "ball", {0, 0, 0});
        // A box with no height, standing right in the ball's path.
        AddBox(s, "flat", {0, 0, 3}, {4, 0, 1});
        GameObject& bad = s.CreateObject("bad mesh");
        // The last index, 7, points past the three vertices.
        bad.AddComponent<MeshCollider>().SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7});
    });
    Rigidbody& body = Body(Get("ball"));
    body.setMass(-1.f);
    body.setVelocity({nan, 0, 0});
    body.setDrag(-2.f);
    // A refused write leaves the previous value in place, here the defaults of a new body.
    EXPECT_EQ(body.mass(), 1.f);
    EXPECT_EQ(body.drag(), 0.f);
    EXPECT_EQ(body.velocity(), Vector3::zero());
    EXPECT_TRUE(log.Contains("mass -1 refused"));
    EXPECT_TRUE(log.Contains("drag -2 refused"));
    EXPECT_TRUE(log.Contains("velocity (nan, 0, 0) refused"));
    // Shapes are read when their objects join the world, at the next step. The unusable colliders take no
    // part; the rest of the world runs.
    body.setVelocity({0, 0, 20});
    Step(20);
    Log::SetStderr(true);
    EXPECT_TRUE(log.Contains("BoxCollider on 'flat'"));
    EXPECT_TRUE(log.Contains("MeshCollider on 'bad mesh'"));
    // Twenty steps at 0.4 make 8, so the ball passed z = 3 unhindered: the flat box really is
    // absent from the world.
    EXPECT_NEAR(Get("ball").transform().position().z, 8.f, 1e-3f);
}

// ---- Determinism

struct Snapshot {
    // Both lists run in step, one entry per body in the order of the scene's objects.
    std::vector<Vector3> positions, velocities;
};

// A rack of fifteen broken by a cue ball at 100 units per second inside four cushions.
Snapshot RunBreak() {
    // Each run builds its own engine and world, so nothing can carry over from one break to the
    // next. The world refers to the engine and is declared after it, so it is destroyed first.
    Engine engine;
    PhysicsWorld world(engine);
    engine.LoadScene("break", [](Scene& s) {
        // The cushions are 1 thick, so their inner faces lie at 25 and 12, the limits checked at
        // the end of the test.
        AddBox(s, "north", {0, 0, 25.5f}, {26, 2, 1});
        AddBox(s, "south", {0, 0, -25.5f}, {26, 2, 1});
        AddBox(s, "east", {12.5f, 0, 0}, {1, 2, 52});
        AddBox(s, "west", {-12.5f, 0, 0}, {1, 2, 52});
        int n = 1;
        // Rows of one to five balls make fifteen. The division is in floating point so that rows
        // with an even count sit half a ball to the side: row 1 lies at about -0.5 and 0.5. The
        // factors are a hair above 1 and above half the root of 3, which leaves tiny gaps between
        // neighbours.
        for (int row = 0; row < 5; ++row)
            for (int i = 0; i <= row; ++i)
                AddBall(s, std::to_string(n++), {(i - row / 2.f) * 1.0001f, 0, 12 + row * 0.8661f});
        // Slightly off the middle line, so the hit on the first ball is not symmetrical. Added
        // last, the cue ball also comes last in the snapshot.
        AddBall(s, "cue", {0.05f, 0, -12});
    });
    Body(*engine.activeScene()->FindAny("cue")).setVelocity({0, 0, 100});
    for (int i = 0; i < 150; ++i) engine.Tick(kStep);
    Snapshot out;
    // Objects without a Rigidbody are skipped, which leaves the fifteen balls and the cue ball.
    for (const auto& go : engine.activeScene()->objects())
        if (Rigidbody* body = go->GetComponent<Rigidbody>()) {
            out.positions.push_back(go->transform().position());
            out.velocities.push_back(body->velocity());
        }
    return out;
}

TEST(Determinism, TheSameBreakGivesBitIdenticalResults) {
    const Snapshot first = RunBreak();
    const Snapshot second = RunBreak();
    // The sizes are asserted first because the comparisons below read sixteen entries from each
    // list.
    ASSERT_EQ(first.positions.size(), 16u);
    ASSERT_EQ(second.positions.size(), 16u);
    // Compares the bits rather than the values: == would accept 0 and -0 as equal, although they
    // show that the two runs took different paths.
    EXPECT_EQ(std::memcmp(first.positions.data(), second.positions.data(), 16 * sizeof(Vector3)), 0);
    EXPECT_EQ(std::memcmp(first.velocities.data(), second.velocities.data(), 16 * sizeof(Vector3)), 0);
    // And the break did happen: balls left the rack.
    int moved = 0;
    // Leaves out the last entry, the cue ball, which moves in any case. Each comparison adds 0 or
    // 1, so this counts the rack balls still moving at the end.
    for (size_t i = 0; i + 1 < first.positions.size(); ++i) moved += first.velocities[i] != Vector3::zero();
    EXPECT_GT(moved, 10);
    for (const Vector3& p : first.positions) {
        // The centres must lie within the cushions' inner faces, so a ball that tunnelled through
        // at break speed is caught here.
        EXPECT_LT(std::fabs(p.x), 12.f);
        EXPECT_LT(std::fabs(p.z), 25.f);
    }
}

}  // namespace
}  // namespace physics_test
