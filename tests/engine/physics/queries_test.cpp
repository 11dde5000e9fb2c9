// Rays and sphere casts: nearest hit, point, normal and distance conventions, what they ignore, masks.
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

constexpr Vector3 kForward{0, 0, 1};

using Casts = PhysicsTest;

class OffsetHit : public PhysicsTest, public ::testing::WithParamInterface<float> {};

// The cast starts at the centre of a cue ball (inside its collider) toward a ball at (0.6, 0, 5).
TEST_P(OffsetHit, ASphereCastFromTheCueBallIgnoresItAndStopsWhereTheGeometrySays) {
    const float radius = GetParam();
    Load([](Scene& s) {
        AddBall(s, "cue", {0, 0, 0});
        AddBall(s, "1", {0.6f, 0, 5});
    });
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, radius, kForward, hit, 100.f, Physics::AllLayers));
    const float reach = radius + kBallRadius;
    const float distance = 5.f - std::sqrt(reach * reach - 0.6f * 0.6f);
    EXPECT_EQ(hit.collider, Get("1").GetComponent<SphereCollider>());
    EXPECT_EQ(hit.rigidbody, &Body(Get("1")));
    EXPECT_EQ(hit.transform, &Get("1").transform());
    EXPECT_NEAR(hit.distance, distance, 1e-4f);
    // The normal points out of the ball hit, toward the cast sphere's centre at impact; the point is on the
    // ball's surface, so point + normal * radius is the ghost ball's centre.
    const Vector3 centreAtHit(0, 0, distance);
    const Vector3 normal = (centreAtHit - Vector3(0.6f, 0, 5)) / reach;
    EXPECT_LT(Vector3::Angle(hit.normal, normal), 0.05f);
    EXPECT_NEAR(hit.normal.magnitude(), 1.f, 1e-5f);
    EXPECT_LT(Vector3::Distance(hit.point, Vector3(0.6f, 0, 5) + normal * kBallRadius), 1e-3f);
    EXPECT_LT(Vector3::Distance(hit.point + hit.normal * radius, centreAtHit), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(GameRadii, OffsetHit, ::testing::Values(0.5f, 0.49f, 0.48f, 0.11f));

TEST_F(Casts, AgainstABoxFaceTheRayAndTheSphereReportTheFaceAndHowFarTheCentreWent) {
    Load([](Scene& s) { AddBox(s, "rail", {-2.5f, 0, 0}, {1, 2, 6}); });
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}, hit, 100.f, Physics::AllLayers));
    EXPECT_NEAR(hit.distance, 2.f, 1e-4f);
    EXPECT_LT(Vector3::Distance(hit.point, {-2, 0, 0}), 1e-4f);
    EXPECT_LT(Vector3::Angle(hit.normal, {1, 0, 0}), 0.01f);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, &Get("rail").transform());

    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.49f, {-1, 0, 0}, hit, 100.f, Physics::AllLayers));
    EXPECT_NEAR(hit.distance, 1.51f, 1e-4f);
    EXPECT_NEAR(hit.point.x, -2.f, 1e-4f);
    EXPECT_LT(Vector3::Angle(hit.normal, {1, 0, 0}), 0.01f);

    // The same by a Ray, and cut short by the length.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 1}, {-2, 0, 0}), hit, 100.f));
    EXPECT_NEAR(hit.distance, 2.f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}, hit, 1.99f));
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.49f, {-1, 0, 0}, hit, 1.5f));
}

TEST_F(Casts, ARayFromInsideAColliderIgnoresItAndFindsWhatLiesBeyond) {
    Load([](Scene& s) {
        AddBall(s, "cue", {0, 0, 0});
        AddBox(s, "block", {0, 0, 4}, {2, 2, 2});
        AddBall(s, "far", {0, 0, 9});
    });
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.1f, 0, 0.1f}, kForward, hit, 100.f));
    EXPECT_EQ(hit.transform, &Get("block").transform());
    EXPECT_NEAR(hit.distance, 2.9f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 4}, kForward, hit, 100.f));
    EXPECT_EQ(hit.transform, &Get("far").transform());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

TEST_F(Casts, ASphereCastIgnoresWhatItsStartOverlapsOrRestsOn) {
    Load([](Scene& s) {
        AddBall(s, "cue", {0, 0, 0});
        AddBall(s, "frozen", {0, 0, 0.95f});  // overlapped by a 0.49 sphere at the cue's centre
        AddBall(s, "next", {0, 0, 5});
        AddBox(s, "bed", {0, -1.49f, 0}, {40, 2, 40});  // its top is 0.49 under the centre
    });
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.49f, kForward, hit, 100.f));
    EXPECT_EQ(hit.transform, &Get("next").transform());
    EXPECT_NEAR(hit.distance, 5.f - 0.99f, 1e-4f);
    // Moving away from the overlapped ball, and sideways over the bed, meets nothing.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.49f, {0, 0, -1}, hit, 100.f));
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.49f, {1, 0, 0}, hit, 100.f));
    // A cast that starts clear of the bed meets it from above.
    ASSERT_TRUE(Physics::SphereCast({10, 3, 10}, 0.49f, {0, -1, 0}, hit, 100.f));
    EXPECT_EQ(hit.transform, &Get("bed").transform());
    EXPECT_NEAR(hit.distance, 3.f, 1e-4f);
}

TEST_F(Casts, TheNearestSolidHitOfTheMasksLayersIsReportedAndTriggersAreNeverSeen) {
    Load([](Scene& s) {
        AddBall(s, "far", {0, 0, 9}).layer = 9;
        AddBall(s, "near", {0, 0, 6}).layer = 8;
        AddBox(s, "sensor", {0, 0, 3}, {2, 2, 2}, true).layer = 8;
    });
    struct Case {
        int mask;
        const char* expected;  // null: no hit
    };
    for (const Case c : {Case{Physics::AllLayers, "near"}, Case{1 << 8, "near"}, Case{1 << 9, "far"},
                         Case{(1 << 8) | (1 << 9), "near"}, Case{1 << 0, nullptr}, Case{0, nullptr}}) {
        SCOPED_TRACE(c.mask);
        RaycastHit ray, sphere;
        const bool rayHit = Physics::Raycast({0, 0, 0}, kForward, ray, 100.f, c.mask);
        const bool sphereHit = Physics::SphereCast({0, 0, 0}, 0.49f, kForward, sphere, 100.f, c.mask);
        ASSERT_EQ(rayHit, c.expected != nullptr);
        ASSERT_EQ(sphereHit, c.expected != nullptr);
        if (!c.expected) continue;
        EXPECT_EQ(ray.collider->gameObject().name(), c.expected);
        EXPECT_EQ(sphere.collider->gameObject().name(), c.expected);
    }
}

TEST_F(Casts, CastsSeeObjectsWhereTheyAreNowAndNotWhileInactive) {
    Load([](Scene& s) {
        AddBall(s, "ball", {0, 0, 5});
        AddBall(s, "parked", {0, 0, 3});
    });
    Get("parked").SetActive(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit, 100.f));
    EXPECT_EQ(hit.transform, &Get("ball").transform());
    // Moved in this frame, with no step since: the cast sees it there.
    Get("ball").transform().setPosition({4, 0, 0});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100.f));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, kForward, hit, 100.f));
    Get("parked").SetActive(true);
    EXPECT_TRUE(Physics::SphereCast({0, 0, 0}, 0.49f, kForward, hit, 100.f));
    EXPECT_EQ(hit.transform, &Get("parked").transform());
}

TEST_F(Casts, UnusableArgumentsFindNothingAndSaySo) {
    Load([](Scene& s) { AddBall(s, "ball", {0, 0, 5}); });
    const float nan = std::numeric_limits<float>::quiet_NaN();
    LogCapture log;
    Log::SetStderr(false);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit, 100.f));
    EXPECT_FALSE(Physics::Raycast({nan, 0, 0}, kForward, hit, 100.f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, kForward, hit, 0.f));
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, -0.5f, kForward, hit, 100.f));
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {nan, 0, 1}, hit, 100.f));
    Log::SetStderr(true);
    EXPECT_EQ(log.count(), 5);
    EXPECT_TRUE(log.Contains("Physics.SphereCast"));
    // An endless length is fine.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit));
}

}  // namespace
}  // namespace physics_test
