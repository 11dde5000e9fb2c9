/*
 * Checks TransformUtil's position, scale and rotation edits by applying them to real engine
 * transforms and a rigidbody and reading the result back. Apart from the rigidbody test, which
 * makes its own unparented ball, the tests share the fixture's object under its parent. The
 * table-driven tests run their cases in one loop over one object, so each pass first puts back a
 * known pose; otherwise one edit would leak into the next case's expected value.
 */
#include "game/table/transform_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace feltline {
namespace {

using eng::Quaternion;
using eng::Vector3;

// The bound is on the length of the difference, so the errors of the three components count
// together. A NaN component makes the comparison false, so the check fails.
bool Near(Vector3 a, Vector3 b, float tolerance) { return Vector3::Distance(a, b) <= tolerance; }

// The object under test hangs under a moved, turned and scaled parent, so a world edit that wrote the
// local value (or the reverse) shows.
struct TransformUtilTest : ::testing::Test {
    // googletest builds a new fixture for each test, so edits never carry over between tests. The
    // pointers below own nothing; they refer into the scene this engine loads in SetUp.
    eng::Engine engine;
    eng::Scene* scene = nullptr;
    eng::Transform* parent = nullptr;
    eng::Transform* object = nullptr;

    void SetUp() override {
        scene = &engine.LoadScene("transforms", [this](eng::Scene& s) {
            parent = &s.CreateObject("parent").transform();
            parent->setPosition({5.f, -2.f, 1.f});
            parent->setEulerAngles({0.f, 90.f, 0.f});
            parent->setLocalScale({2.f, 2.f, 2.f});
            object = &s.CreateObject("object", parent).transform();
            // In world space this is (-1, 2, -1): scaled by 2 to (2, 4, -6), turned 90 degrees
            // about y to (-6, 4, -2), then moved by (5, -2, 1).
            object->setLocalPosition({1.f, 2.f, -3.f});
            object->setLocalScale({-1.5f, 2.5f, -0.25f});
        });
    }
};

// One row of the edit table. `read` picks the quantity the edit is about, in world or local space,
// and only that quantity is compared.
struct Edit {
    std::string name;
    std::function<void(eng::Transform&)> apply;
    std::function<Vector3(const eng::Transform&)> read;
    // What `read` gives after the edit, from what it gave before.
    std::function<Vector3(Vector3)> expected;
};

// The world position is worked out through the parent and so carries rounding, which is why the
// loop compares with a tolerance.
Vector3 Position(const eng::Transform& t) { return t.position(); }
Vector3 Local(const eng::Transform& t) { return t.localPosition(); }
Vector3 Scale(const eng::Transform& t) { return t.localScale(); }

TEST_F(TransformUtilTest, EachEditChangesItsOwnCoordinateAndKeepsTheOthersAsRead) {
    // Mixing up the spaces gives a clearly different result: from world (-1, 2, -1), SetPositionX
    // to 7 must read (7, 2, -1), while 7 written to the local x would read (-1, 2, -13).
    const std::vector<Edit> edits = {
        {"SetPositionX", [](auto& t) { TransformUtil::SetPositionX(t, 7.f); }, Position,
         [](Vector3 v) { return Vector3(7.f, v.y, v.z); }},
        {"SetPositionY", [](auto& t) { TransformUtil::SetPositionY(t, -9.f); }, Position,
         [](Vector3 v) { return Vector3(v.x, -9.f, v.z); }},
        {"SetPositionZ", [](auto& t) { TransformUtil::SetPositionZ(t, 0.5f); }, Position,
         [](Vector3 v) { return Vector3(v.x, v.y, 0.5f); }},
        {"AddPosition",
         [](auto& t) {
             // The offset is in world units and along world axes. Added to the local position it
             // would move the object by (6, -4, -2) in the world instead.
             TransformUtil::AddPosition(t, {1.f, -2.f, 3.f});
         },
         Position, [](Vector3 v) { return v + Vector3(1.f, -2.f, 3.f); }},
        {"AddPositionXYZ", [](auto& t) { TransformUtil::AddPositionXYZ(t, -4.f, 0.f, 2.f); }, Position,
         [](Vector3 v) { return v + Vector3(-4.f, 0.f, 2.f); }},
        {"SetLocalPositionX", [](auto& t) { TransformUtil::SetLocalPositionX(t, 0.f); }, Local,
         [](Vector3 v) { return Vector3(0.f, v.y, v.z); }},
        {"SetLocalPositionY", [](auto& t) { TransformUtil::SetLocalPositionY(t, 6.f); }, Local,
         [](Vector3 v) { return Vector3(v.x, 6.f, v.z); }},
        {"SetLocalPositionZ", [](auto& t) { TransformUtil::SetLocalPositionZ(t, -1.f); }, Local,
         [](Vector3 v) { return Vector3(v.x, v.y, -1.f); }},
        {"SetScaleX", [](auto& t) { TransformUtil::SetScaleX(t, 1.f); }, Scale,
         [](Vector3 v) { return Vector3(1.f, v.y, v.z); }},
        {"SetScaleY", [](auto& t) { TransformUtil::SetScaleY(t, -3.f); }, Scale,
         [](Vector3 v) { return Vector3(v.x, -3.f, v.z); }},
        {"SetScaleZ", [](auto& t) { TransformUtil::SetScaleZ(t, 8.57f); }, Scale,
         [](Vector3 v) { return Vector3(v.x, v.y, 8.57f); }},
        {"AddScale",
         [](auto& t) {
             // Adds to the factors rather than multiplying them: (-1.5, 2.5, -0.25) becomes (-1,
             // 3, -0.75).
             TransformUtil::AddScale(t, {0.5f, 0.5f, -0.5f});
         },
         Scale, [](Vector3 v) { return v + Vector3(0.5f, 0.5f, -0.5f); }},
        {"AddScaleXYZ", [](auto& t) { TransformUtil::AddScaleXYZ(t, 0.f, 1.f, 0.f); }, Scale,
         [](Vector3 v) { return v + Vector3(0.f, 1.f, 0.f); }},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        object->setLocalPosition({1.f, 2.f, -3.f});
        object->setLocalScale({-1.5f, 2.5f, -0.25f});
        // Must be read after the reset and before the edit, since the edit changes the object in
        // place.
        const Vector3 before = edit.read(*object);
        edit.apply(*object);
        const Vector3 after = edit.read(*object);
        EXPECT_TRUE(Near(after, edit.expected(before), 1e-4f))
            << "(" << after.x << ", " << after.y << ", " << after.z << ")";
    }
}

// The two negative factors cancel in the determinant, so a scale recovered from axis lengths would
// come back as 1.5 and 0.25. The signs survive only if the other components are kept as they were
// read.
TEST_F(TransformUtilTest, LocalScaleEditsKeepNegativeComponentsExactly) {
    TransformUtil::SetScaleY(*object, 4.f);
    EXPECT_EQ(object->localScale(), Vector3(-1.5f, 4.f, -0.25f));
    TransformUtil::SetLocalPositionX(*object, 0.f);
    EXPECT_EQ(object->localPosition(), Vector3(0.f, 2.f, -3.f));
}

// World Euler angles as the engine reports them (0 to 360): the other two stay as read, above 180 too.
TEST_F(TransformUtilTest, EulerEditsReplaceOneWorldAngle) {
    struct Case {
        const char* name;
        void (*apply)(eng::Transform&, float);
        float value;
        Vector3 expected;
    };
    // No angle here or in the expected values lies near 0 or 360, where a tiny error would wrap
    // round and read as a difference of almost 360. The x angles stay well below 90, where another
    // set of angles could describe the same rotation.
    const Vector3 start{10.f, 200.f, 350.f};
    const Case cases[] = {
        {"SetEulerX", TransformUtil::SetEulerX, 20.f, {20.f, 200.f, 350.f}},
        {"SetEulerY", TransformUtil::SetEulerY, 300.f, {10.f, 300.f, 350.f}},
        {"SetEulerZ", TransformUtil::SetEulerZ, 185.f, {10.f, 200.f, 185.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        object->setEulerAngles(start);
        c.apply(*object, c.value);
        EXPECT_TRUE(Near(object->eulerAngles(), c.expected, 1e-3f));
    }
}

TEST_F(TransformUtilTest, RotateByZeroLeavesTheRotationAlone) {
    object->setEulerAngles({25.f, 140.f, 300.f});
    // Compared once after both calls, as an angle between rotations, so it does not depend on how
    // the Euler angles are reported.
    const Quaternion before = object->rotation();
    TransformUtil::RotateEuler(*object, Vector3::zero());
    TransformUtil::RotateEulerXYZ(*object, 0.f, 0.f, 0.f);
    EXPECT_NEAR(Quaternion::Angle(before, object->rotation()), 0.f, 1e-3f);
}

// A tilted object turned by (0, 90, 0) turns about its own up axis: its up stays and its forward becomes
// its old right. About the world's up its up would have swung round instead.
TEST_F(TransformUtilTest, RotateTurnsAboutTheObjectsOwnAxes) {
    object->setEulerAngles({30.f, 0.f, 0.f});
    // Both directions are taken before the turn, because afterwards they would describe the new
    // pose.
    const Vector3 up = object->up(), right = object->right();
    TransformUtil::RotateEuler(*object, {0.f, 90.f, 0.f});
    EXPECT_TRUE(Near(object->up(), up, 1e-4f));
    EXPECT_TRUE(Near(object->forward(), right, 1e-4f));

    struct Case {
        const char* name;
        void (*apply)(eng::Transform&, float);
        Vector3 axis;  // the object's own axis the turn is about
    };
    const Case cases[] = {{"RotateX", TransformUtil::RotateX, {1.f, 0.f, 0.f}},
                          {"RotateY", TransformUtil::RotateY, {0.f, 1.f, 0.f}},
                          {"RotateZ", TransformUtil::RotateZ, {0.f, 0.f, 1.f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Tilted on all three angles, so none of the object's axes lines up with a world axis and
        // a turn about the world's axis would show.
        object->setEulerAngles({30.f, 45.f, 10.f});
        const Quaternion before = object->rotation();
        const Vector3 axis = object->TransformDirection(c.axis);
        c.apply(*object, 40.f);
        EXPECT_TRUE(Near(object->TransformDirection(c.axis), axis, 1e-4f));  // the axis itself stays put
        // The axis check alone would also pass if nothing had turned; this one requires the full
        // 40 degrees.
        EXPECT_NEAR(Quaternion::Angle(before, object->rotation()), 40.f, 1e-2f);
    }
}

TEST_F(TransformUtilTest, BodyPositionEditsMoveTheBodyOnOneAxis) {
    eng::PhysicsWorld physics(engine);
    eng::GameObject& ball = scene->CreateObject("ball");
    ball.transform().setPosition({1.f, 13.95f, -2.f});
    ball.AddComponent<eng::SphereCollider>();
    auto& body = ball.AddComponent<eng::Rigidbody>();
    struct Case {
        const char* name;
        void (*apply)(eng::Rigidbody&, float);
        float value;
        Vector3 expected;
    };
    const Case cases[] = {{"SetBodyPositionX", TransformUtil::SetBodyPositionX, -6.f, {-6.f, 13.95f, -2.f}},
                          {"SetBodyPositionY", TransformUtil::SetBodyPositionY, 2.f, {1.f, 2.f, -2.f}},
                          {"SetBodyPositionZ", TransformUtil::SetBodyPositionZ, 24.3f, {1.f, 13.95f, 24.3f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores all three coordinates, so each expected vector differs from this one on a
        // single axis.
        body.setPosition({1.f, 13.95f, -2.f});
        c.apply(body, c.value);
        EXPECT_EQ(body.position(), c.expected);
        // No frame is ticked between the edit and this check, so the transform must follow the
        // body at once, not at the next physics step.
        EXPECT_EQ(ball.transform().position(), c.expected);
    }
}

}  // namespace
}  // namespace feltline
