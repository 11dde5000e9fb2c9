// The camera views: anchors, the projection blend, ambient colours, the camera button, the reset of cue
// and camera, the tilt easing and the blur switch.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <variant>

#include "content/vocabulary/names.h"
#include "engine/core/coroutine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "tests/game/views_fixture.h"

namespace feltline::viewtest {
namespace {

using eng::Matrix4x4;
using eng::Quaternion;
using eng::Vector3;

// CodeIndex turns these into 0 to 4 in the order Menu, Aim, Top, Computer, Orbit. The fixture's
// anchors array follows the same order, so the two must change together.
constexpr CameraView kMenuView = CameraView::Menu, kAimView = CameraView::Aim, kTopView = CameraView::Top,
                     kOpponentView = CameraView::Computer, kOrbitView = CameraView::Orbit;
// The ambient expected under every view except the top one, which sets black.
const eng::Color kGrey = eng::Color::From255(167, 167, 167);

// An endless routine that shows whether the controller's coroutines are still alive. It runs to
// its first yield as soon as it is started, so the count is 1 before any frame has passed and 4
// after three frames. The counter is held by reference and must outlive the frames in which the
// routine runs.
eng::Routine CountSteps(int& steps) {
    for (;;) {
        ++steps;
        co_yield eng::NextFrame;
    }
}

// Builds a small scene by hand with a controller, a camera with a blur effect, five anchors, the
// cue's nested transforms and ball 1. It keeps copies of the two projection matrices that blends
// run between. Frames last a sixtieth of a second of game time, so the tests count frames to reach
// a chosen point of a blend: 15 frames are 0.25 s.
struct CameraViewsTest : EngineFixture {
    ViewsController* g = nullptr;
    eng::Camera* camera = nullptr;
    eng::BlurEffect* blur = nullptr;
    std::array<eng::Transform*, 5> anchors{};
    eng::GameObject* plainObject = nullptr;
    Matrix4x4 perspective, ortho;
    static constexpr Vector3 kCameraStart{-30.f, 16.5f, 23.f};
    static constexpr Vector3 kCueBallSpot{0.f, kBallHeight, -12.f};
    static constexpr Vector3 kBallOneSpot{3.f, kBallHeight, 10.f};

    void SetUp() override {
        EngineFixture::SetUp();
        // Red is a colour that no view sets, so a test that later finds grey or black knows that
        // the view change wrote it.
        eng::RenderSettings::ambientEquatorColor = eng::Color::red();
        engine.LoadScene("views", [&](eng::Scene& s) {
            g = &s.CreateObject(std::string(names::kCueBall)).AddComponent<ViewsController>();
            eng::GameObject& cam = s.CreateObject(std::string(names::kMainCamera));
            cam.tag = "MainCamera";
            cam.transform().setPosition(kCameraStart);
            camera = &cam.AddComponent<eng::Camera>();
            blur = &cam.AddComponent<eng::BlurEffect>();
            blur->setEnabled(false);
            const std::array<std::string_view, 5> anchorNames{names::kMenuCameraAnchor, names::kAimCameraAnchor,
                                                              names::kTopCameraAnchor, names::kOpponentCameraAnchor,
                                                              names::kOrbitCameraAnchor};
            // The aim anchor stands on the cue ball's spot, so turning it would swing a camera
            // hung under it around the ball.
            const std::array<Vector3, 5> positions{Vector3{18.f, 25.6f, -31.f}, kCueBallSpot, Vector3{0.f, 80.f, 0.f},
                                                   Vector3{0.f, 30.f, -40.f}, Vector3{10.f, 20.f, 10.f}};
            const std::array<Vector3, 5> angles{Vector3{32.f, 317.f, 0.f}, Vector3{30.f, 0.f, 0.f},
                                                Vector3{90.f, 0.f, 0.f}, Vector3{35.f, 0.f, 0.f},
                                                Vector3{20.f, 200.f, 0.f}};
            for (int i = 0; i < 5; ++i) {
                eng::Transform& a = s.CreateObject(std::string(anchorNames[i])).transform();
                a.setPosition(positions[i]);
                a.setEulerAngles(angles[i]);
                anchors[i] = &a;
            }
            // Root, pivot and offset are nested, and each takes its own part of the cue's pose:
            // the root the yaw, the pivot the elevation, the offset the tip position and the
            // pull-back.
            eng::Transform& root = s.CreateObject(std::string(names::kCueRoot)).transform();
            root.setPosition(kCueBallSpot);
            eng::Transform& pivot = s.CreateObject(std::string(names::kCuePivot), &root).transform();
            eng::Transform& offset = s.CreateObject(std::string(names::kCueOffset), &pivot).transform();
            eng::GameObject& ball = s.CreateObject("1");
            ball.transform().setPosition(kBallOneSpot);
            // Has no BlurEffect. The blur test makes it the controller's camera to reach the case
            // of the absent component.
            plainObject = &s.CreateObject("NoEffect");

            g->cameraTransform = &cam.transform();
            g->menuCameraAnchor = anchors[0];
            g->aimCameraAnchor = anchors[1];
            g->topCameraAnchor = anchors[2];
            g->opponentCameraAnchor = anchors[3];
            g->orbitCameraAnchor = anchors[4];
            g->cueRoot = &root;
            g->cuePivot = &pivot;
            g->cueOffset = &offset;
            // Index 0 holds ball 1, the one the reset aims the cue at.
            g->balls[0] = &ball;
        });
        // The two projections as start-up makes them.
        perspective = camera->projectionMatrix();
        // The controller gets the very matrices the tests keep, so a finished blend can be
        // compared with == instead of a tolerance.
        g->perspectiveProjection = perspective;
        g->screenAspect = static_cast<float>(kScreenWidth) / static_cast<float>(kScreenHeight);
        // Half the width of the view is the aspect times half its height: an aspect of 1.5 and a
        // half height of 20 would give 30.
        const float a = g->screenAspect * g->orthoHalfHeight;
        ortho = Matrix4x4::Ortho(-a, a, -g->orthoHalfHeight, g->orthoHalfHeight, g->orthoNear, g->orthoFar);
        g->orthoProjection = ortho;
    }

    Matrix4x4 Shown() const { return camera->projectionMatrix(); }
    float Now() const { return eng::Time::time(); }
};

// ------------------------------------------------------------------------------------ projection blend

TEST_F(CameraViewsTest, TopAndBackWithinHalfASecondBlendsOnFromTheMatrixThenShownAndEndsExactly) {
    g->SetCameraView(kTopView);
    const float topStart = Now();
    Frames(15);  // a quarter of a second into the half-second blend
    const Matrix4x4 halfway = Shown();
    // The blend is linear in game time: 0.25 s of 0.5 s gives the factor 0.5. The next two checks
    // make sure the matrix really lies between the ends, as otherwise the check of the blend back
    // would prove nothing.
    EXPECT_TRUE(Near(halfway, Matrix4x4::Lerp(perspective, ortho, (Now() - topStart) / 0.5f), 1e-6f));
    ASSERT_FALSE(halfway == perspective);
    ASSERT_FALSE(halfway == ortho);

    g->SetCameraView(kAimView);
    const float backStart = Now();
    EXPECT_TRUE(Shown() == halfway) << "the blend back starts where the first one stood";
    // 150 frames are 2.5 s, half of the five-second way back. The start of this blend is the
    // halfway matrix, not the orthographic one.
    Frames(150);
    EXPECT_TRUE(Near(Shown(), Matrix4x4::Lerp(halfway, perspective, (Now() - backStart) / 5.f), 1e-5f));
    Frames(144);  // 4.9 s into the blend back
    EXPECT_FALSE(Shown() == perspective) << "the blend back lasts five seconds";
    // 150 + 144 + 12 frames make 306, or 5.1 s, just past the end of the blend.
    Frames(12);
    EXPECT_TRUE(Shown() == perspective) << "the blend ends on the exact end matrix";
}

TEST_F(CameraViewsTest, BlendStandsStillAtTimeScaleZero) {
    g->SetCameraView(kTopView);
    Frames(6);
    const Matrix4x4 paused = Shown();
    engine.setTimeScale(0.f);
    // A full second of frames at scale zero, twice the length of the blend. A blend driven by real
    // time would have ended here.
    Frames(60);
    EXPECT_TRUE(Shown() == paused);
    engine.setTimeScale(1.f);
    Frames(6);
    EXPECT_FALSE(Shown() == ortho) << "0.2 s of game time have passed, not 1.2";
    // With the 6 frames before the pause and the 6 after it, 32 frames have counted, about 0.53 s,
    // so the half-second blend is over.
    Frames(20);
    EXPECT_TRUE(Shown() == ortho);
}

TEST_F(CameraViewsTest, SettingTheViewShownAgainRestartsTheBlendAndReappliesTheAmbient) {
    g->SetCameraView(kTopView);
    Frames(15);
    const Matrix4x4 halfway = Shown();
    // Put back to red so that the black found below can only come from the second call, not from
    // the first.
    eng::RenderSettings::ambientEquatorColor = eng::Color::red();
    g->SetCameraView(kTopView);
    const float restart = Now();
    EXPECT_TRUE(Shown() == halfway);
    EXPECT_EQ(eng::RenderSettings::ambientEquatorColor, eng::Color::black());
    // 15 + 24 frames are 0.65 s since the first call but only 0.4 s since the second, so the
    // factor is 0.8, counted from the halfway matrix. The 9 frames after that bring the second
    // blend to 0.55 s and its end.
    Frames(24);  // the first blend would have ended by now
    EXPECT_FALSE(Shown() == ortho);
    EXPECT_TRUE(Near(Shown(), Matrix4x4::Lerp(halfway, ortho, (Now() - restart) / 0.5f), 1e-6f));
    Frames(9);
    EXPECT_TRUE(Shown() == ortho);
}

TEST_F(CameraViewsTest, ABlendOfNoDurationSetsTheEndMatrixAtOnce) {
    for (float duration : {0.f, -1.f}) {
        // Reset on each pass, or the second duration would find the orthographic matrix left by
        // the first. No frame runs before the check, so the end matrix has to be set within the
        // call itself.
        camera->setProjectionMatrix(perspective);
        g->StartProjectionBlend(ortho, duration);
        EXPECT_TRUE(Shown() == ortho) << "duration " << duration;
    }
}

TEST_F(CameraViewsTest, BlendRoutineFollowsTheCoroutineProtocol) {
    // Stepped by hand rather than started on the controller, so no frame passes and the blend
    // stays at its beginning.
    auto routine = g->BlendProjection(perspective, ortho, 0.5f);
    EXPECT_TRUE(routine->MoveNext());
    ASSERT_TRUE(std::holds_alternative<int>(routine->Current()));
    EXPECT_EQ(std::get<int>(routine->Current()), 1) << "it waits one frame at a time";
    routine->Dispose();
    // If the disposed routine still took a step, it would write a matrix at or near the
    // perspective one. Showing the other end first makes such a write visible.
    camera->setProjectionMatrix(ortho);
    EXPECT_FALSE(routine->MoveNext()) << "an ended blend does nothing more";
    EXPECT_TRUE(Shown() == ortho);
    EXPECT_THROW(routine->Reset(), eng::NotSupportedException);
}

// ------------------------------------------------------------------------------------ the views

TEST_F(CameraViewsTest, EachViewHangsTheCameraUnderItsAnchorWithItsAmbientAndProjection) {
    struct Case {
        CameraView view;
        eng::Color ambient;
        bool orthographic;
    };
    // The aim view comes both before and after the top view, and the top view is entered from and
    // left to perspective views, so the projection is seen to change in both directions.
    const Case cases[] = {
        {kMenuView, kGrey, false},     {kAimView, kGrey, false},   {kTopView, eng::Color::black(), true},
        {kOpponentView, kGrey, false}, {kOrbitView, kGrey, false}, {kAimView, kGrey, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(CodeIndex(c.view));
        const Vector3 before = g->cameraTransform->position();
        const Quaternion turnedBefore = g->cameraTransform->rotation();
        g->SetCameraView(c.view);
        EXPECT_EQ(g->cameraTransform->parent(), anchors[CodeIndex(c.view)]);
        // The camera changes parent but keeps its world pose, so its local pose is worked out
        // anew. That is why a small tolerance is allowed.
        EXPECT_TRUE(Near(g->cameraTransform->position(), before, 1e-3f)) << "the camera keeps its place in the world";
        EXPECT_LT(Quaternion::Angle(g->cameraTransform->rotation(), turnedBefore), 0.01f);
        EXPECT_EQ(eng::RenderSettings::ambientEquatorColor, c.ambient);
        // 310 frames are about 5.2 s, longer than the slower of the two blends, so the exact end
        // matrix can be expected whichever way the view changed.
        Frames(310);
        EXPECT_TRUE(Shown() == (c.orthographic ? ortho : perspective));
        EXPECT_EQ(g->cameraView, kAimView) << "showing a view never changes the player's choice";
    }
}

TEST_F(CameraViewsTest, AViewOutsideZeroToFourChangesNothing) {
    g->SetCameraView(kTopView);
    int steps = 0;
    // Started after the change to the top view, because a valid change stops the controller's
    // routines and would end the counter too.
    g->StartCoroutine(CountSteps(steps));
    Frames(3);
    const Matrix4x4 shown = Shown();
    eng::LogCapture log;
    for (int view : {-1, 5}) {
        g->SetCameraView(static_cast<CameraView>(view));
        EXPECT_EQ(g->cameraTransform->parent(), anchors[CodeIndex(kTopView)]);
        EXPECT_EQ(eng::RenderSettings::ambientEquatorColor, eng::Color::black());
        EXPECT_TRUE(Shown() == shown);
    }
    EXPECT_TRUE(log.Contains("no camera view 5"));
    const int before = steps;
    Frames(3);
    EXPECT_EQ(steps, before + 3) << "the controller's other routines go on";
    // The top view's blend has now had 3 + 3 + 30 frames, or 0.6 s, so it reaches its end despite
    // the two refused views.
    Frames(30);
    EXPECT_TRUE(Shown() == ortho) << "and so does the blend";
}

// A view change ends every routine of the controller (the link download and the promotion load
// included), not only an earlier blend.
TEST_F(CameraViewsTest, AChangeOfViewStopsEveryRoutineOfTheController) {
    int steps = 0;
    g->StartCoroutine(CountSteps(steps));
    Frames(3);
    EXPECT_EQ(steps, 4);
    // The aim view is valid, so this call stops the counter, which stays at 4 through the next
    // three frames.
    g->SetCameraView(kAimView);
    Frames(3);
    EXPECT_EQ(steps, 4);
}

// ------------------------------------------------------------------------------------ the camera button

TEST_F(CameraViewsTest, CameraButtonTable) {
    // The view on show and the player's choice are separate inputs, since the computer's view can
    // be shown while cameraView still holds the top or aim view.
    struct Case {
        CameraView shown;  // the view the camera hangs under when the button is pressed
        CameraView cameraView;
        bool opponentTurn;
        bool autoBefore;
        CameraView shownAfter;
        CameraView cameraViewAfter;
        bool autoAfter;
    };
    // During the computer's turn three rows form a loop: aim goes to top, top to the computer's
    // view, and that back to aim, each row's result being the next one's input. In the player's
    // turn the button only swaps aim and top. Outside the computer's view it is cameraView that
    // decides, not the view on show: the menu view with cameraView at aim goes to top.
    const Case cases[] = {
        // Under the computer's view: always the aim view, and the automatic computer view goes off.
        {kOpponentView, kAimView, true, true, kAimView, kAimView, false},
        {kOpponentView, kTopView, true, true, kAimView, kAimView, false},
        {kOpponentView, kTopView, false, true, kAimView, kAimView, false},
        // From the top view during the computer's turn: its view, and the automatic view comes back on.
        {kTopView, kTopView, true, false, kOpponentView, kAimView, true},
        {kTopView, kTopView, false, false, kAimView, kAimView, false},
        // From the aim view: the top view, whoever's turn it is.
        {kAimView, kAimView, false, true, kTopView, kTopView, true},
        {kAimView, kAimView, true, false, kTopView, kTopView, false},
        {kMenuView, kAimView, false, true, kTopView, kTopView, true},
        // Neither of the player's two views: nothing changes.
        {kMenuView, kMenuView, false, true, kMenuView, kMenuView, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "under " << CodeIndex(c.shown) << ", cameraView " << CodeIndex(c.cameraView)
                                        << ", computer's turn " << c.opponentTurn);
        g->SetCameraView(c.shown);
        g->cameraView = c.cameraView;
        // No row expects the orbit view, so the check below shows that each press writes the saved
        // view, even in the last row, where the view on show stays as it is.
        g->savedCameraView = kOrbitView;
        g->opponentTurn = c.opponentTurn;
        g->autoOpponentView = c.autoBefore;
        g->CycleCameraView();
        EXPECT_EQ(g->cameraTransform->parent(), anchors[CodeIndex(c.shownAfter)]);
        EXPECT_EQ(g->cameraView, c.cameraViewAfter);
        EXPECT_EQ(g->savedCameraView, c.cameraViewAfter);
        EXPECT_EQ(g->autoOpponentView, c.autoAfter);
    }
}

// ------------------------------------------------------------------------------------ reset of cue and camera

TEST_F(CameraViewsTest, ResetAimsTheCueAtBallOneAndRestoresTheSavedView) {
    for (CameraView saved : {kAimView, kTopView}) {
        SCOPED_TRACE(CodeIndex(saved));
        g->SetCameraView(kAimView);
        // Hung under the aim anchor and well away from its centre, so that any turn of the anchor
        // that carried the camera along would move it visibly.
        g->cameraTransform->setLocalPosition({0.f, 2.f, -20.f});
        g->cameraView = kAimView;
        g->savedCameraView = saved;
        g->cueElevation = 7.f;
        g->cuePullBack = 0.4f;
        g->cueTipOffset = {0.1f, -0.2f};
        g->cameraPitch = 25.f;
        g->cueRoot->setEulerAngles({0.f, 123.f, 0.f});
        const Vector3 cameraBefore = g->cameraTransform->position();

        g->ResetCueAndCamera();

        // Both spots are at ball height, so the direction is level: (3, 0, 22). Its yaw is
        // atan2(3, 22), about 7.8 degrees, and Repeat keeps it within 0 to 360 as the angles read
        // from a transform are.
        const Vector3 toBall = kBallOneSpot - kCueBallSpot;
        const float yaw = eng::Mathf::Repeat(std::atan2(toBall.x, toBall.z) * eng::Mathf::Rad2Deg, 360.f);
        EXPECT_NEAR(g->aimAngles.x, yaw, 1e-3f);
        EXPECT_NEAR(g->aimAnglesTarget.x, yaw, 1e-3f);
        EXPECT_NEAR(g->cueYaw, yaw, 1e-3f);
        EXPECT_TRUE(Near(g->cueRoot->forward(), toBall.normalized(), 1e-4f));
        EXPECT_NEAR(g->cuePivot->localEulerAngles().x, 7.f, 1e-3f);
        // The tip offset goes into x and y, the pull-back into z: 0.4 * 3.5 + 0.5 is 1.9 behind
        // the pivot.
        EXPECT_TRUE(Near(g->cueOffset->localPosition(), {0.1f, -0.2f, -(0.4f * 3.5f + 0.5f)}, 1e-6f));
        EXPECT_LT(Quaternion::Angle(g->aimCameraAnchor->rotation(), Quaternion::Euler(25.f, yaw, 0.f)), 0.01f);
        EXPECT_LT(Quaternion::Angle(g->cameraRotation, Quaternion::Euler(25.f, yaw, 0.f)), 0.01f);
        EXPECT_TRUE(Near(g->cameraTransform->position(), cameraBefore, 1e-3f))
            << "turning the aim anchor does not carry the camera along";
        EXPECT_EQ(g->cameraTransform->parent(), anchors[CodeIndex(saved)]);
        EXPECT_EQ(g->cameraView, saved);
    }
}

// ------------------------------------------------------------------------------------ tilt easing

TEST_F(CameraViewsTest, TiltEasingLeavesAnglesAtTheThresholdAndEasesTheRest) {
    // One angle at the threshold and one just above it: x must be left alone, with no velocity
    // built up, while y must start to fall.
    g->cameraTransform->setLocalEulerAngles({0.0001f, 0.0002f, 0.f});
    g->eachFrame = [&] { g->EaseCameraTilt(0.3f); };
    Frames(1);
    const Vector3 e = g->cameraTransform->localEulerAngles();
    EXPECT_NEAR(e.x, 0.0001f, 1e-9f);
    EXPECT_EQ(g->cameraAngleVelocity.x, 0.f) << "an angle of 0.0001 is not eased";
    EXPECT_LT(e.y, 0.0002f);
    EXPECT_LT(g->cameraAngleVelocity.y, 0.f);
}

TEST_F(CameraViewsTest, TiltEasingGoesUpThroughThreeSixtyFromJustBelowIt) {
    g->cameraTransform->setLocalEulerAngles({0.f, 359.9f, 0.f});
    g->eachFrame = [&] { g->EaseCameraTilt(0.3f); };
    float previous = 359.9f;
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        const float y = g->cameraTransform->localEulerAngles().y;
        // Angles are read back within 0 to 360, so the way up from 359.9 shows as rising values
        // and then, past 360, as values close to 0. Any reading between 0.001 and 180 means that
        // it overshot or turned the wrong way.
        if (y > 180.f) {
            EXPECT_GE(y, previous) << "frame " << i << ": it never turns down the long way";
            previous = y;
        } else {
            EXPECT_LT(y, 0.001f) << "frame " << i;
        }
    }
    EXPECT_LT(std::fabs(eng::Mathf::DeltaAngle(g->cameraTransform->localEulerAngles().y, 0.00001f)), 1e-3f);
}

TEST_F(CameraViewsTest, TiltEasingTakesTheAnchorsSmoothTimeOnGameTime) {
    float eased[2];
    const float smoothTimes[2] = {0.2f, 0.4f};
    for (int i = 0; i < 2; ++i) {
        // The easing keeps its velocity between frames, so it is cleared to let both smooth times
        // start from rest at 30 degrees.
        g->cameraAngleVelocity = {};
        g->cameraTransform->setLocalEulerAngles({0.f, 0.f, 30.f});
        // The index is captured by value because the hook stays set after the loop, where the
        // paused frames below still call it.
        g->eachFrame = [&, i] { g->EaseCameraTilt(smoothTimes[i]); };
        Frames(12);
        eased[i] = g->cameraTransform->localEulerAngles().z;
        EXPECT_GT(eased[i], 0.f);
        EXPECT_LT(eased[i], 30.f);
    }
    EXPECT_LT(eased[0], eased[1]) << "the shorter smooth time eases faster";

    engine.setTimeScale(0.f);
    const Vector3 before = g->cameraTransform->localEulerAngles();
    Frames(30);
    EXPECT_TRUE(Near(g->cameraTransform->localEulerAngles(), before, 1e-5f)) << "the tilt stands still while paused";
}

// ------------------------------------------------------------------------------------ blur

TEST_F(CameraViewsTest, CameraEffectSwitchesTheBlurOnTheCamera) {
    g->SetCameraEffectEnabled(true);
    EXPECT_TRUE(blur->enabled());
    g->SetCameraEffectEnabled(false);
    EXPECT_FALSE(blur->enabled());

    // The effect is looked up through cameraTransform, so pointing that at the plain object gives
    // the case without a blur. The call then logs a message and returns without throwing.
    g->cameraTransform = &plainObject->transform();
    eng::LogCapture log;
    EXPECT_NO_THROW(g->SetCameraEffectEnabled(true)) << "a camera without the effect does not end its caller";
    EXPECT_TRUE(log.Contains("has no BlurEffect"));
}

}  // namespace
}  // namespace feltline::viewtest
