/*
 * Pins the conventions of the engine's maths: the directions of the axes, the order of Euler
 * turns, clip space, and how the scalar helpers treat edge values. Rotations are judged by where
 * they send axis vectors rather than by their components, since a quaternion and its negative turn
 * alike. Most expected values are worked out by hand and compared within a tolerance. Exact
 * equality is kept for results that must not drift, such as clamped ends and a smoothing step of
 * zero. The random generator is global state, so its test seeds it first.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/core/random.h"

using namespace eng;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

// Positive yaw turns +z towards +x: a yaw of 30 gives x = sin 30 = 0.5 and z = cos 30 = 0.866.
TEST(Axes, ForwardOfYawAndPitch) {
    struct Case {
        Vector3 euler;
        Vector3 forward;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}},
        {{0, 270, 0}, {-1, 0, 0}},
        {{0, 30, 0}, {0.5f, 0, 0.8660254f}},
        {{30, 0, 0}, {0, -0.5f, 0.8660254f}},  // a positive pitch looks down
        {{90, 0, 0}, {0, -1, 0}},
    };
    for (const auto& c : cases) ExpectNear(Quaternion::Euler(c.euler) * Vector3::forward(), c.forward);
}

TEST(Axes, EulerOrderIsZThenXThenY) {
    // Roll first, then pitch, then yaw: the right axis of (0, 90, 90) is the world's up turned by the yaw.
    const Quaternion q = Quaternion::Euler(0, 90, 90);
    // The rightmost factor acts first, so the roll is applied before the yaw; the zero pitch in
    // the middle changes nothing.
    const Quaternion composed = Quaternion::Euler(0, 90, 0) * Quaternion::Euler(0, 0, 0) * Quaternion::Euler(0, 0, 90);
    ExpectNear(q * Vector3::right(), composed * Vector3::right());
    // The roll takes (1, 0, 0) to (0, 1, 0), which a turn about y leaves alone. Yaw first would
    // give (0, 0, -1), which the roll about z would then leave there.
    ExpectNear(q * Vector3::right(), {0, 1, 0});
    // Pitch then yaw: the aim camera's (pitch, yaw, 0) turns about world up, then about its own right.
    const Quaternion aim = Quaternion::Euler(20, 45, 0);
    // Pitch turns about the right axis itself, so adding 20 degrees of it must not move that axis;
    // only the yaw does.
    ExpectNear(aim * Vector3::right(), Quaternion::Euler(0, 45, 0) * Vector3::right());
}

TEST(Axes, EulerReadBackLiesInZeroTo360) {
    // Covers negative angles, more than a full turn, a steep pitch, and -0.001, which wraps to
    // about 359.999 and must still stay below 360.
    const Vector3 cases[] = {{10, 20, 30},   {-10, -20, -30}, {32, 317, 0},
                             {0, 720.5f, 0}, {80, 359.9f, 1}, {0, -0.001f, 0}};
    for (Vector3 e : cases) {
        const Vector3 back = Quaternion::Euler(e).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.f);
            EXPECT_LT(back[i], 360.f);
        }
        // Same rotation.
        ExpectNear(Quaternion::Euler(back) * Vector3::forward(), Quaternion::Euler(e) * Vector3::forward(), 1e-3f);
        // Forward alone would miss a wrong roll about it; a second, perpendicular axis fixes the
        // whole rotation.
        ExpectNear(Quaternion::Euler(back) * Vector3::up(), Quaternion::Euler(e) * Vector3::up(), 1e-3f);
    }
    const Vector3 back = Quaternion::Euler(-10, -20, -30).eulerAngles();
    ExpectNear(back, {350, 340, 330}, 1e-2f);
}

TEST(Axes, MenuPoseLooksDownAtTheTable) {
    // The menu camera sits at (18, 25.6, -31) with Euler (32, 317, 0): it must see the table's middle.
    const Vector3 forward = Quaternion::Euler(32, 317, 0) * Vector3::forward();
    EXPECT_LT(forward.y, -0.5f);
    // This direction dips about 18 degrees against the pose's 32 and differs from it by about 13
    // in yaw, so the angle between them is near 18 degrees.
    const Vector3 toCentre = (Vector3(0, 13.95f, 0) - Vector3(18, 25.6f, -31)).normalized();
    EXPECT_LT(Vector3::Angle(forward, toCentre), 25.f);
}

TEST(Axes, LookRotationPointsForwardWithUpKept) {
    const Vector3 dirs[] = {{1, 0, 0}, {0, -1, 1}, {-3, 2, -5}, {0, 0, -1}};
    for (Vector3 d : dirs) {
        const Quaternion q = Quaternion::LookRotation(d);
        ExpectNear(q * Vector3::forward(), d.normalized());
        EXPECT_NEAR((q * Vector3::right()).y, 0.f, 1e-5f);  // no roll
    }
    // Straight down still gives a valid rotation.
    ExpectNear(Quaternion::LookRotation({0, -1, 0}) * Vector3::forward(), {0, -1, 0});
}

TEST(Matrix, OrthographicTopView) {
    const float a = 1136.f / 640.f;
    const Matrix4x4 m = Matrix4x4::Ortho(-21 * a, 21 * a, -21, 21, 5, 1000);
    EXPECT_FLOAT_EQ(m(0, 0), 2.f / (42 * a));
    EXPECT_FLOAT_EQ(m(1, 1), 2.f / 42.f);
    EXPECT_FLOAT_EQ(m(2, 2), 2.f / 995.f);
    // Depth 5 gives (10 - 1005) / 995 = -1 and depth 1000 gives (2000 - 1005) / 995 = 1, so
    // visible depth grows along +z.
    EXPECT_FLOAT_EQ(m(2, 3), -1005.f / 995.f);
    EXPECT_FLOAT_EQ(m(3, 3), 1.f);
    // The corners of the volume land on the corners of clip space.
    ExpectNear(m.MultiplyPoint({21 * a, 21, 5}), {1, 1, -1});
    ExpectNear(m.MultiplyPoint({-21 * a, -21, 1000}), {-1, -1, 1});
}

TEST(Matrix, PerspectiveMapsNearAndFarAndInverseUndoes) {
    const Matrix4x4 p = Matrix4x4::Perspective(60, 16.f / 9.f, 0.3f, 1000);
    // Near and far can only reach -1 and 1 if MultiplyPoint divides by w, which depends on depth
    // here.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 0.3f}).z, -1.f, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 1000}).z, 1.f, 1e-4f);
    const Matrix4x4 t = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
    const Matrix4x4 id = t * t.inverse();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(id(r, c), r == c ? 1.f : 0.f, 1e-5f);
    // Element-wise blend clamps t.
    const Matrix4x4 o = Matrix4x4::Ortho(-1, 1, -1, 1, 1, 10);
    EXPECT_EQ(Matrix4x4::Lerp(p, o, 2.f), o);
    EXPECT_EQ(Matrix4x4::Lerp(p, o, -1.f), p);
    // Element (3, 2) is 1 in the perspective matrix, where w takes the depth, and 0 in the
    // orthographic one.
    EXPECT_FLOAT_EQ(Matrix4x4::Lerp(p, o, 0.5f)(3, 2), 0.5f);
}

// Comparisons of order with NaN are false, so neither limit catches it and it comes back as it
// went in. Infinity does compare, and lands on the upper limit.
TEST(Scalars, ClampLetsNanThrough) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(Mathf::Clamp(nan, 1.f, 1000.f)));
    EXPECT_TRUE(std::isnan(Mathf::Clamp01(0.f / [] { return 0.f; }())));
    EXPECT_EQ(Mathf::Clamp(Mathf::Infinity, 1.f, 1000.f), 1000.f);
    EXPECT_EQ(Mathf::Clamp(-3.f, 1.f, 1000.f), 1.f);
}

TEST(Scalars, RepeatPingPongAndDeltaAngle) {
    struct Case {
        float t, len, repeat, pingpong;
    } cases[] = {{0, 180, 0, 0},      {90, 180, 90, 90},  {270, 180, 90, 90}, {-90, 180, 90, 90},
                 {-450, 180, 90, 90}, {400, 180, 40, 40}, {3.6f, 1.8f, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.len), c.repeat, 1e-3f) << c.t;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.len), c.pingpong, 1e-3f) << c.t;
    }
    // Here the two helpers part: Repeat(-30, 180) would be 150, while PingPong mirrors at zero and
    // gives 30.
    EXPECT_NEAR(Mathf::PingPong(-30, 180), 30, 1e-4f);
    EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20, 1e-4f);
    EXPECT_NEAR(Mathf::DeltaAngle(10, 350), -20, 1e-4f);
    // A half turn comes back as +180, not -180.
    EXPECT_NEAR(Mathf::DeltaAngle(0, 180), 180, 1e-4f);
    EXPECT_NEAR(Mathf::DeltaAngle(720, -1), -1, 1e-3f);
}

TEST(Smoothing, ConvergesWithoutOvershootAndStandsStillAtStepZero) {
    float v = 0.f, vel = 0.f;
    for (int i = 0; i < 60; ++i) {
        const float before = v;
        // The velocity is carried from call to call through the reference, so the same variable
        // must be passed for the whole movement.
        v = Mathf::SmoothDamp(v, 1.f, vel, 0.3f, Mathf::Infinity, 1.f / 60.f);
        EXPECT_GE(v, before);
        EXPECT_LE(v, 1.f);
    }
    EXPECT_GT(v, 0.95f);  // one second is a little over three smoothing times
    // Step 0: unchanged, even at the target (a naive formula divides 0 by 0 here).
    float atTarget = 1.f, velAtTarget = 0.f;
    EXPECT_EQ(Mathf::SmoothDamp(atTarget, 1.f, velAtTarget, 0.3f, Mathf::Infinity, 0.f), 1.f);
    EXPECT_FALSE(std::isnan(velAtTarget));
    float still = 0.25f, stillVel = 2.f;
    EXPECT_EQ(Mathf::SmoothDamp(still, 1.f, stillVel, 0.3f, Mathf::Infinity, 0.f), 0.25f);
    EXPECT_EQ(stillVel, 2.f);
}

TEST(Smoothing, AngleGoesTheShortWayAndDoesNotWrap) {
    float a = 350.f, vel = 0.f;
    for (int i = 0; i < 120; ++i) a = Mathf::SmoothDampAngle(a, 10.f, vel, 0.2f, Mathf::Infinity, 1.f / 60.f);
    // The result is not wrapped into 0 to 360: from 350 the target 10 is treated as 370.
    EXPECT_NEAR(a, 370.f, 0.05f);  // up through 360, not down through 180
    float b = 359.9f, vb = 0.f;
    b = Mathf::SmoothDampAngle(b, 0.00001f, vb, 0.4f, Mathf::Infinity, 1.f / 60.f);
    EXPECT_GT(b, 359.9f);
}

TEST(RandomNumbers, WholeRangeExcludesTheTopAndFractionsReachBothEnds) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(0, 10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
        seen.insert(v);
    }
    // The seed is fixed, so this outcome repeats from run to run; with 2000 draws over ten values,
    // a missing one points at the range.
    EXPECT_EQ(seen.size(), 10u);
    // An empty range returns its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 2000; ++i) {
        const float f = Random::Range(-8.f, 8.f);
        ASSERT_GE(f, -8.f);
        ASSERT_LE(f, 8.f);
    }
    EXPECT_EQ(Random::Range(2.f, 2.f), 2.f);
    // Seeding repeats the sequence.
    Random::InitState(42);
    const int a = Random::Range(0, 1000000);
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}
