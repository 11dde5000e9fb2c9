// The frame loop: its gates, the stop test, the timed game's clock and the camera follow.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/message_banner.h"
#include "tests/game/test_scene.h"

namespace feltline {
namespace {

namespace n = names;
using testing::TestGame;

constexpr const char* kMark = "mark";  // the decision clears the pending prefix: a mark shows it ran

class FrameLoop : public ::testing::Test {
protected:
    void SetUp() override {
        t.LoadAndSettle();
        g = t.game;
        g->gameType = GameType::EightBall;
        g->RackBalls(true);
        g->GoToScreen(t.ScreenName(n::kInGameScreen));
        ASSERT_TRUE(t.SettleOn(t.ScreenName(n::kInGameScreen)));
    }
    void StillAll() {
        g->cueBallBody->setVelocity(eng::Vector3::zero());
        for (auto& body : g->ballBodies) body->setVelocity(eng::Vector3::zero());
    }
    // Frames in which the end-of-shot decision ran, over `frames` frames.
    int DecisionsOver(int frames) {
        int decisions = 0;
        for (int i = 0; i < frames; ++i) {
            g->messagePrefix = kMark;
            StillAll();
            t.Tick();
            if (g->messagePrefix.empty()) ++decisions;
        }
        return decisions;
    }

    TestGame t;
    GameController* g = nullptr;
};

TEST_F(FrameLoop, StopTestBoundaries) {
    struct Case {
        const char* what;
        float cueSpeed, ballSpeed;
        bool ballActive, stopped;
    };
    const float stop = GameController::stopSpeed;
    for (const Case c :
         {Case{"cue ball at exactly the stop speed moves", stop, 0.f, true, false},
          Case{"object ball at exactly the stop speed rests", 0.f, stop, true, true},
          Case{"object ball above it moves", 0.f, 0.11f, true, false},
          Case{"an inactive ball never holds it up", 0.f, 5.f, false, true}, Case{"all still", 0.f, 0.f, true, true}}) {
        StillAll();
        g->balls[4]->SetActive(true);
        g->cueBallBody->setVelocity({c.cueSpeed, 0.f, 0.f});
        g->ballBodies[4]->setVelocity({c.ballSpeed, 0.f, 0.f});
        g->balls[4]->SetActive(c.ballActive);
        ASSERT_EQ(g->cueBallBody->velocity().magnitude(), c.cueSpeed) << c.what;
        g->ballsStopped = false;
        g->messagePrefix = kMark;
        g->CheckBallsStopped();
        EXPECT_EQ(g->ballsStopped, c.stopped) << c.what;
        EXPECT_EQ(g->messagePrefix.empty(), c.stopped) << c.what;  // decided exactly when stopped
    }
}

TEST_F(FrameLoop, DecidesOncePerStrikeAndOnceAfterANewRack) {
    g->ballsStopped = false;  // as a new rack leaves it
    EXPECT_EQ(DecisionsOver(30), 1);
    g->ballsStopped = false;  // as the strike leaves it
    EXPECT_EQ(DecisionsOver(30), 1);
    EXPECT_EQ(DecisionsOver(30), 0);
}

TEST_F(FrameLoop, NothingIsDecidedWhilePausedThenAtOnceAfter) {
    g->ballsStopped = false;
    g->paused = true;
    EXPECT_EQ(DecisionsOver(20), 0);
    EXPECT_FALSE(g->ballsStopped);
    g->paused = false;
    g->messagePrefix = kMark;
    t.Tick();
    EXPECT_TRUE(g->messagePrefix.empty());
}

TEST_F(FrameLoop, NoDecisionOffTheInGameScreenOrOnceTheGameIsOver) {
    g->ballsStopped = false;
    g->gameOver = true;
    EXPECT_EQ(DecisionsOver(10), 0);
    g->gameOver = false;
    g->GoToScreen(t.ScreenName(n::kPauseScreen));
    ASSERT_TRUE(t.SettleOn(t.ScreenName(n::kPauseScreen)));
    EXPECT_EQ(DecisionsOver(10), 0);
}

TEST_F(FrameLoop, TimedClockRunsOutWithLessThanASecondLeft) {
    g->gameType = GameType::Timed;
    g->frameRunning = true;
    g->timeLimit = 240;
    // Pick the start so that the next frame sees `left` seconds: a whole number of seconds minus a fraction.
    auto leaveNextFrame = [&](int wholeSecondsAbove) {
        const double next = t.engine.time() + TestGame::kFrame;
        ASSERT_GT(next - std::floor(next), 0.0);
        g->clockStart = static_cast<int>(std::floor(next)) - (g->timeLimit - wholeSecondsAbove);
    };
    leaveNextFrame(2);  // 1.x seconds left: still running
    g->ballsStopped = false;
    StillAll();
    t.Tick();
    EXPECT_FALSE(g->gameOver);
    EXPECT_EQ(g->clockText->text, GameController::FormatClock(1));
    EXPECT_TRUE(g->ballsStopped);  // the rest of the frame ran

    leaveNextFrame(1);  // 0.x seconds left: time is up
    g->ballsStopped = false;
    t.Tick();
    EXPECT_TRUE(g->gameOver);
    EXPECT_TRUE(g->endPending);
    EXPECT_EQ(MessageBanner::message, std::string(texts::kTimeUpMessage));
    EXPECT_FLOAT_EQ(MessageBanner::seconds, 3.f);
    EXPECT_FALSE(g->ballsStopped);  // the frame stopped at the clock
}

TEST_F(FrameLoop, OrderGameLabelsSitOverTheBallsOnTheTable) {
    g->gameType = GameType::Order;
    g->ballLabelsOn = true;
    g->balls[6]->SetActive(false);  // pocketed: its label is left where it is
    g->ballLabels[6]->setAnchoredPosition({-5.f, -5.f});
    // The labels are placed before this frame moves the camera: with the pose it has now.
    eng::Camera* camera = eng::Camera::main();
    ASSERT_NE(camera, nullptr);
    std::map<int, eng::Vector3> viewport;
    for (int i : {0, 7, 14}) viewport[i] = camera->WorldToViewportPoint(g->balls[i]->transform().position());
    t.Tick();
    for (auto [i, v] : viewport) {
        const eng::Vector2 p = g->ballLabels[i]->anchoredPosition();
        EXPECT_NEAR(p.x, v.x * g->canvasRect.width, 1e-3f) << "ball " << i + 1;
        EXPECT_NEAR(p.y, v.y * g->canvasRect.height + 35.f, 1e-3f) << "ball " << i + 1;
    }
    EXPECT_EQ(g->ballLabels[6]->anchoredPosition(), eng::Vector2(-5.f, -5.f));
}

TEST_F(FrameLoop, AimAnchorFollowsTheCueBallOnlyWhenItRests) {
    g->SetCameraView(CameraView::Aim);
    const eng::Vector3 start = g->aimCameraAnchor->position();
    g->shotStartPoint = start;
    g->cueBall->setPosition(start + eng::Vector3(6.f, 0.f, 0.f));
    g->ballsStopped = true;
    g->cueBallPocketed = true;  // a scratch: stay where the shot was played from
    StillAll();
    t.RunFor(0.5f);
    EXPECT_NEAR((g->aimCameraAnchor->position() - start).magnitude(), 0.f, 1e-3f);
    g->cueBallPocketed = false;
    t.RunFor(1.5f);
    EXPECT_NEAR((g->aimCameraAnchor->position() - g->cueBall->position()).magnitude(), 0.f, 0.05f);
}

TEST_F(FrameLoop, NotANumberDistanceSkipsTheOffsetButNotTheTilt) {
    g->SetCameraView(CameraView::Aim);
    g->cameraTransform->setLocalEulerAngles({20.f, 0.f, 0.f});
    const eng::Vector3 local = g->cameraTransform->localPosition();
    g->cameraDistance = std::nanf("");
    t.Tick(5);
    EXPECT_EQ(g->cameraTransform->localPosition(), local);
    EXPECT_LT(g->cameraTransform->localEulerAngles().x, 20.f);
    EXPECT_FALSE(std::isnan(g->cameraTransform->localPosition().z));
}

TEST(MenuSway, StartsAfterOneAndAHalfSecondsFromTheStartUpPose) {
    TestGame t;
    t.Load();
    t.Tick();
    GameController& g = *t.game;
    while (eng::Time::timeSinceLevelLoad() + TestGame::kFrame <= 1.5f) t.Tick();
    EXPECT_EQ(g.menuSwayAngle, 0.f);
    EXPECT_EQ(g.menuCameraAnchor->position(), eng::Vector3(18.f, 25.6f, -31.f));
    t.Tick(2);  // the first sway frame is at q = 0: the start-up pose again
    EXPECT_GT(g.menuSwayAngle, 0.f);
    EXPECT_NEAR(g.menuSwayAngle, 0.18f * 2.f * TestGame::kFrame, 1e-5f);
    const float q = g.menuSwayAngle - 0.18f * TestGame::kFrame;  // the phase the last frame placed
    const float a = 1.3f * std::sin(q), b = a * 1.3f * std::cos(q);
    const eng::Vector3 p = g.menuCameraAnchor->position();
    EXPECT_NEAR(p.x, 18.f + a, 1e-4f);
    EXPECT_NEAR(p.z, -31.f + 1.8f * b, 1e-4f);
    // And the camera glides toward the anchor meanwhile.
    EXPECT_EQ(g.cameraTransform->parent(), g.menuCameraAnchor.get());
    t.RunFor(5.f);
    EXPECT_NEAR(g.cameraTransform->localPosition().magnitude(), 0.f, 0.05f);
}

}  // namespace
}  // namespace feltline
