#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/screen.h"

using namespace eng;

namespace {

constexpr float kTolerance = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Removes from d its part along the ray and measures what is left, which requires a direction of
// unit length. For a ray from the origin along +z and the point (3, 4, 7), (3, 4, 0) remains and
// the distance is 5.
float DistanceFromRay(const Ray& ray, Vector3 p) {
    const Vector3 d = p - ray.origin;
    return (d - ray.direction * Vector3::Dot(d, ray.direction)).magnitude();
}

class CameraTest : public ::testing::Test {
protected:
    // A 2:1 screen gives x and y different scales, so swapping width and height in a conversion
    // would show.
    void SetUp() override { Screen::SetSize(200, 100); }
    void TearDown() override { Screen::SetSize(1136, 640); }

    Camera& MakeCamera(Vector3 position, Vector3 euler) {
        Scene& scene = engine_.LoadScene("cameras", [&](Scene& s) {
            GameObject& go = s.CreateObject("Camera");
            go.transform().setPosition(position);
            go.transform().setEulerAngles(euler);
            go.AddComponent<Camera>();
        });
        // The component belongs to the loaded scene, so the reference is good only while that
        // scene exists.
        return *scene.FindAny("Camera")->GetComponent<Camera>();
    }

    Engine engine_;
};

// 90 degrees vertical on a 2:1 screen: at depth d the view spans 2d across and d up and down.
TEST_F(CameraTest, PerspectiveMapsWorldPointsToHandComputedViewportPoints) {
    Camera& camera = MakeCamera({1.f, 2.f, 3.f}, {0.f, 90.f, 0.f});  // looks along +x; its right is -z
    camera.fieldOfView = 90.f;
    camera.nearClipPlane = 0.5f;
    struct Case {
        Vector3 world, viewport;
    } cases[] = {
        {{11.f, 2.f, 3.f}, {0.5f, 0.5f, 10.f}},    // straight ahead
        {{11.f, 2.f, -17.f}, {1.f, 0.5f, 10.f}},   // right edge: 2 x 10 to the right
        {{11.f, 2.f, 23.f}, {0.f, 0.5f, 10.f}},    // left edge
        {{11.f, -3.f, 3.f}, {0.5f, 0.25f, 10.f}},  // half way down
        {{5.f, 4.f, -1.f}, {0.75f, 0.75f, 4.f}},
    };
    // Each pair is checked in both directions. In the last one the point lies 4 ahead, 4 to the
    // right and 2 up; at depth 4 the view is 16 wide and 8 high, so x = 0.5 + 4/16 and y = 0.5 +
    // 2/8, both 0.75.
    for (const Case& c : cases) {
        ExpectNear(camera.WorldToViewportPoint(c.world), c.viewport);
        ExpectNear(camera.WorldToScreenPoint(c.world), {c.viewport.x * 200.f, c.viewport.y * 100.f, c.viewport.z});
        ExpectNear(camera.ViewportToWorldPoint(c.viewport), c.world);
        ExpectNear(camera.ScreenToWorldPoint({c.viewport.x * 200.f, c.viewport.y * 100.f, c.viewport.z}), c.world);
    }
}

TEST_F(CameraTest, OrthographicMatrixAsSetDrivesEveryConversion) {
    Camera& camera = MakeCamera({0.f, 30.f, 0.f}, {90.f, 0.f, 0.f});  // straight down; up on screen is +z
    camera.setProjectionMatrix(Matrix4x4::Ortho(-20.f, 20.f, -10.f, 10.f, 5.f, 100.f));
    // The view is 40 wide and 20 high: x = (10 + 20) / 40 and y = (5 + 10) / 20, both 0.75. The
    // depth is the drop from height 30 to 0, and it does not affect x or y.
    ExpectNear(camera.WorldToViewportPoint({10.f, 0.f, 5.f}), {0.75f, 0.75f, 30.f});
    ExpectNear(camera.WorldToViewportPoint({-20.f, 10.f, -10.f}), {0.f, 0.f, 20.f});

    // Every ray points straight down, from the near plane above the point.
    const Ray ray = camera.ScreenPointToRay({150.f, 75.f, 0.f});
    ExpectNear(ray.direction, {0.f, -1.f, 0.f});
    // Pixel (150, 75) is viewport (0.75, 0.75), hence x = 10 and z = 5. The near plane lies 5
    // below the camera at height 30, so the ray starts at height 25.
    ExpectNear(ray.origin, {10.f, 25.f, 5.f});
}

TEST_F(CameraTest, ScreenPointToRayUnderPerspectiveStartsOnTheNearPlane) {
    Camera& camera = MakeCamera({0.f, 0.f, 0.f}, {});
    camera.fieldOfView = 90.f;
    // With the near plane at depth 1 the view there reaches 2 sideways and 1 up, so a corner ray's
    // origin has the same numbers as its unnormalised direction.
    camera.nearClipPlane = 1.f;
    Ray ray = camera.ScreenPointToRay({100.f, 50.f, 0.f});
    ExpectNear(ray.origin, {0.f, 0.f, 1.f});
    ExpectNear(ray.direction, {0.f, 0.f, 1.f});
    ray = camera.ScreenPointToRay({200.f, 100.f, 0.f});  // top right corner: (2, 1, 1) direction
    ExpectNear(ray.origin, {2.f, 1.f, 1.f});
    ExpectNear(ray.direction, Vector3(2.f, 1.f, 1.f).normalized());
}

// Half perspective, half orthographic, element by element: clip = (P p + O p) / 2, so a point's place is
// the average of both clip positions divided by the average w.
TEST_F(CameraTest, MidBlendProjectionConvertsByTheBlendedMatrix) {
    Screen::SetSize(100, 100);
    Camera& camera = MakeCamera({0.f, 0.f, 0.f}, {});
    const Matrix4x4 perspective = Matrix4x4::Perspective(90.f, 1.f, 1.f, 100.f);
    const Matrix4x4 ortho = Matrix4x4::Ortho(-10.f, 10.f, -10.f, 10.f, 1.f, 100.f);
    camera.setProjectionMatrix(Matrix4x4::Lerp(perspective, ortho, 0.5f));

    // (4, -2, 6): perspective clip x = 4, y = -2, w = 6; orthographic x = 0.4, y = -0.2, w = 1.
    const Vector3 world(4.f, -2.f, 6.f);
    const float ndcX = (0.5f * 4.f + 0.5f * 0.4f) / (0.5f * 6.f + 0.5f * 1.f);
    const float ndcY = (0.5f * -2.f + 0.5f * -0.2f) / 3.5f;
    ExpectNear(camera.WorldToViewportPoint(world), {(ndcX + 1.f) / 2.f, (ndcY + 1.f) / 2.f, 6.f});

    ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world)), world);
    const Vector3 screen = camera.WorldToScreenPoint(world);
    EXPECT_LT(DistanceFromRay(camera.ScreenPointToRay(screen), world), kTolerance);
    // The ray leaves from the near plane of the blended matrix.
    EXPECT_NEAR(camera.worldToCameraMatrix().MultiplyPoint3x4(camera.ScreenPointToRay(screen).origin).z, 1.f,
                kTolerance);
}

TEST_F(CameraTest, SetProjectionStaysUntilReset) {
    Camera& camera = MakeCamera({}, {});
    const Matrix4x4 ortho = Matrix4x4::Ortho(-1.f, 1.f, -1.f, 1.f, 1.f, 10.f);
    camera.setProjectionMatrix(ortho);
    camera.fieldOfView = 30.f;
    Screen::SetSize(640, 480);
    EXPECT_EQ(camera.projectionMatrix(), ortho);
    camera.ResetProjectionMatrix();
    EXPECT_EQ(camera.projectionMatrix(),
              Matrix4x4::Perspective(30.f, 640.f / 480.f, camera.nearClipPlane, camera.farClipPlane));
}

TEST_F(CameraTest, WorldToCameraIsTheInverseOfThePoseWithoutScale) {
    Camera& camera = MakeCamera({3.f, -1.f, 7.f}, {20.f, 135.f, 5.f});
    camera.transform().setLocalScale({2.f, 3.f, 4.f});
    const Vector3 p(1.f, 2.f, 3.f);
    ExpectNear(camera.cameraToWorldMatrix().MultiplyPoint3x4(camera.worldToCameraMatrix().MultiplyPoint3x4(p)), p);
    // A point one unit ahead of the camera is at camera-space (0, 0, 1).
    ExpectNear(
        camera.worldToCameraMatrix().MultiplyPoint3x4(camera.transform().position() + camera.transform().forward()),
        {0.f, 0.f, 1.f});
}

TEST_F(CameraTest, MainIsTheActiveEnabledCameraTaggedMain) {
    engine_.LoadScene("two cameras", [](Scene& s) {
        // The untagged camera is created first, so the tag has to win over creation order. It then
        // serves as the fallback when the tagged one goes.
        s.CreateObject("Plain").AddComponent<Camera>();
        GameObject& main = s.CreateObject("Main");
        main.tag = "MainCamera";
        main.AddComponent<Camera>();
    });
    Scene& scene = *engine_.activeScene();
    GameObject& main = *scene.FindAny("Main");
    EXPECT_EQ(Camera::main(), main.GetComponent<Camera>());
    main.SetActive(false);
    EXPECT_EQ(Camera::main(), scene.FindAny("Plain")->GetComponent<Camera>());
    // Disabling the component is tested here, deactivating the whole object above; either takes a
    // camera out of the choice.
    scene.FindAny("Plain")->GetComponent<Camera>()->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, CamerasOfASceneStillLoadingDoNotCount) {
    SceneManager::Register("waiting room", [](Scene& s) { s.CreateObject("Camera").AddComponent<Camera>(); });
    auto load = engine_.LoadSceneAsync("waiting room");
    // Holds the scene back after loading, so the ticks below bring its camera into existence
    // without making the scene active.
    load->allowSceneActivation = false;
    for (int i = 0; i < 5; ++i) engine_.Tick(1.f / 60.f);
    ASSERT_EQ(Camera::all().size(), 1u) << "the loaded scene's camera exists";
    EXPECT_EQ(Camera::main(), nullptr);
    load->allowSceneActivation = true;
    engine_.Tick(1.f / 60.f);
    EXPECT_NE(Camera::main(), nullptr);
}

}  // namespace

// A game reads its matrices at start-up and blends them; a window resized afterwards must still show a
// ball round, and a ray through the pixel that shows a point must still pass through that point.
TEST_F(CameraTest, SetMatricesFollowTheWindowsAspectAfterAResize) {
    struct Case {
        const char* name;
        Matrix4x4 matrix;
    };
    const float startAspect = 1136.f / 640.f;
    const Matrix4x4 perspective = Matrix4x4::Perspective(40.f, startAspect, 0.3f, 1000.f);
    const Matrix4x4 ortho = Matrix4x4::Ortho(-21.f * startAspect, 21.f * startAspect, -21.f, 21.f, 5.f, 100.f);
    const Case cases[] = {
        {"perspective", perspective}, {"orthographic", ortho}, {"blend", Matrix4x4::Lerp(perspective, ortho, 0.3f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(1136, 640);
        Camera& camera = MakeCamera({0.f, 0.f, 0.f}, {});
        camera.setProjectionMatrix(perspective);  // the first matrix fixes the aspect the game made them for
        camera.setProjectionMatrix(c.matrix);
        Screen::SetSize(1400, 700);
        EXPECT_EQ(camera.projectionMatrix(), c.matrix);  // the game reads back what it set

        const Vector3 centre(3.f, -2.f, 30.f);
        const Vector3 mid = camera.WorldToScreenPoint(centre);
        const float across = camera.WorldToScreenPoint(centre + Vector3(0.5f, 0.f, 0.f)).x - mid.x;
        const float up = camera.WorldToScreenPoint(centre + Vector3(0.f, 0.5f, 0.f)).y - mid.y;
        EXPECT_NEAR(across / up, 1.f, 1e-3f);
        EXPECT_LT(DistanceFromRay(camera.ScreenPointToRay(mid), centre), 1e-3f);
        ExpectNear(camera.ScreenToWorldPoint(mid), centre, 1e-3f);
    }
}
