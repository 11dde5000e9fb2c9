/*
 * Plays scripted touches, keys and mouse events through an InputSystem attached to an Engine and
 * checks what the static Input queries report in each frame. A test first queues script frames,
 * then each call to the fixture's Frame ticks the engine once and consumes the next one. Much of
 * it concerns edges: presses and releases show for one frame, and a press and release that arrive
 * together are spread over two. Touches also drive the primary mouse button and the mouse
 * position.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/input/scripted_input.h"

namespace {

using namespace eng;

constexpr float kFrame = 1.f / 60.f;

struct InputFixture : ::testing::Test {
    // The order matters: the system is built from the engine and the script, so both must come
    // first, and they are destroyed after it.
    Engine engine;
    ScriptedInput script;
    InputSystem system{engine, &script};
    // Screen size and Input state are static and carry over from one test to the next, so both are
    // set afresh here.
    void SetUp() override {
        Screen::SetSize(1136, 640);
        Input::Reset();
    }
    void Frame() { engine.Tick(kFrame); }
};

TEST_F(InputFixture, ScriptedDragGoesThroughEveryPhase) {
    // Each script.Frame() opens one further frame of events, and Idle(2) adds two empty ones.
    // Nothing reaches Input until the engine ticks.
    script.Frame().TouchDown(3, {100.f, 100.f});
    script.Frame().TouchMove(3, {110.f, 95.f});
    script.Idle(2);
    script.Frame().TouchMove(3, {120.f, 95.f}).TouchMove(3, {130.f, 95.f});  // two moves in one frame
    script.Frame().TouchUp(3, {135.f, 90.f});
    struct Expect {
        // Touch moves within one frame merge: from 110 by way of 120 to 130 is a single Moved with
        // a delta of 20. Its time is 3 frames, because the two idle frames count as well.
        TouchPhase phase;
        Vector2 position, delta;
        float deltaTime;  // frames since the touch last changed
    };
    const Expect frames[] = {
        {TouchPhase::Began, {100.f, 100.f}, {0.f, 0.f}, 0.f},
        {TouchPhase::Moved, {110.f, 95.f}, {10.f, -5.f}, 1.f},
        {TouchPhase::Stationary, {110.f, 95.f}, {0.f, 0.f}, 1.f},
        {TouchPhase::Stationary, {110.f, 95.f}, {0.f, 0.f}, 2.f},
        {TouchPhase::Moved, {130.f, 95.f}, {20.f, 0.f}, 3.f},
        {TouchPhase::Ended, {135.f, 90.f}, {5.f, -5.f}, 1.f},
    };
    int i = 0;
    for (const Expect& e : frames) {
        SCOPED_TRACE(i++);
        Frame();
        ASSERT_EQ(Input::touchCount(), 1);
        Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 3);
        EXPECT_EQ(t.phase, e.phase);
        EXPECT_EQ(t.position, e.position);
        EXPECT_EQ(t.deltaPosition, e.delta);
        EXPECT_NEAR(t.deltaTime, e.deltaTime * kFrame, 1e-5f);
    }
    // An ended touch is still listed in the frame that reports Ended and is gone in the next.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFixture, TapWithinOneFrameIsSeenOverTwo) {
    // Both events arrive in one frame, but the release is held back a frame, so code polling once
    // per frame sees Began before Ended.
    script.Frame().TouchDown(0, {50.f, 60.f}).TouchUp(0, {50.f, 60.f});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

// The first touch is the primary button and the mouse position; a second finger changes neither.
TEST_F(InputFixture, FirstTouchDrivesThePrimaryButton) {
    script.Frame().TouchDown(0, {10.f, 20.f});
    script.Frame().TouchDown(1, {300.f, 400.f});
    // The lifted finger is still listed as Ended in this frame and remains the first touch, so the
    // mouse is at (15, 20).
    script.Frame().TouchUp(0, {15.f, 20.f});
    // An empty frame in which the second finger becomes the first touch: the mouse jumps to (300,
    // 400), with neither a release nor a new press reported, since a finger was down throughout.
    script.Frame();
    script.Frame().TouchUp(1, {310.f, 400.f});
    struct Expect {
        int touches;
        bool down, held, up;
        Vector3 mouse;
    };
    const Expect frames[] = {
        {1, true, true, false, {10.f, 20.f, 0.f}},    {2, false, true, false, {10.f, 20.f, 0.f}},
        {2, false, true, false, {15.f, 20.f, 0.f}},    // the first finger lifts; the second still holds
        {1, false, true, false, {300.f, 400.f, 0.f}},  // the second finger is now the first touch
        {1, false, false, true, {310.f, 400.f, 0.f}},
    };
    int i = 0;
    for (const Expect& e : frames) {
        SCOPED_TRACE(i++);
        Frame();
        EXPECT_EQ(Input::touchCount(), e.touches);
        EXPECT_EQ(Input::GetMouseButtonDown(0), e.down);
        EXPECT_EQ(Input::GetMouseButton(0), e.held);
        EXPECT_EQ(Input::GetMouseButtonUp(0), e.up);
        EXPECT_EQ(Input::mousePosition(), e.mouse);
    }
}

TEST_F(InputFixture, KeysDownHeldAndUp) {
    script.Frame().KeyDown(KeyCode::Escape);
    script.Frame();
    // Escape's release shows at once because its press was two frames earlier; A is pressed and
    // released here, so its release moves to the next frame.
    script.Frame().KeyUp(KeyCode::Escape).KeyDown(KeyCode::A).KeyUp(KeyCode::A);
    script.Frame();
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKeyDown());
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));  // pressed and released in one frame: the release waits
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
}

TEST_F(InputFixture, MouseButtonsTextAndScrollLastOneFrame) {
    // Button events carry a position too, and the last one in the frame wins: (7, 8), not (5, 6).
    script.Frame().MouseMove({5.f, 6.f}).MouseDown(1, {7.f, 8.f}).Type("ab").Scroll({0.f, 2.f});
    script.Frame().MouseDown(0, {9.f, 9.f}).MouseUp(1, {9.f, 9.f}).Type("c");
    script.Frame().MouseUp(0, {12.f, 3.f});
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector3(7.f, 8.f, 0.f));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::inputString(), "ab");
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0.f, 2.f));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the mouse's own primary button, with no touch down
    EXPECT_EQ(Input::inputString(), "c");
    // Scroll and typed text belong to a single frame and do not add up over several.
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2());
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(12.f, 3.f, 0.f));
    EXPECT_EQ(Input::inputString(), "");
    // A button number that no event has used reads as not held.
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputFixture, BadTouchIndexLogsAndGivesADefault) {
    script.Frame().TouchDown(0, {1.f, 1.f});
    Frame();
    LogCapture log;
    // With one touch down, 0 is the sole valid index. A wrong one yields a default Touch, so
    // callers should check touchCount first.
    Touch t = Input::GetTouch(1);
    EXPECT_EQ(t.position, Vector2());
    EXPECT_TRUE(log.Contains("out of range"));
}

}  // namespace
