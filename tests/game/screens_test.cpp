// The screen registry and the two-half fade on real time.
#include <gtest/gtest.h>

#include "content/vocabulary/names.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/transition_follower.h"
#include "tests/game/test_scene.h"

namespace feltline {
namespace {

namespace n = names;
using testing::EnableCounter;
using testing::TestGame;

// Checks the screen registry and the fade that carries the game from one screen to the next.
// GoToScreen notes the target and drives transitionProgress from 0, fully in, to 1, fully out; at
// that midpoint the screens are exchanged, a method named through InvokeAfterFade is called, and
// the fade runs back to 0. The progress values are static members of GameController, from which
// TransitionFollower places its objects. The fixture starts settled on the main menu, while tests
// of the first half second load a game of their own.
class ScreenFade : public ::testing::Test {
protected:
    void SetUp() override { t.LoadAndSettle(); }

    eng::GameObject& ScreenObject(int index) { return t.Object(std::string(n::kScreenPrefix) + t.ScreenName(index)); }
    int Enables(int index) { return ScreenObject(index).GetComponent<EnableCounter>()->enables; }

    // Runs frames until the current screen changes; returns the fade value seen in the frame before.
    float RunToSwitch() {
        // A copy, since currentScreen changes under the loop. The fade value is read ahead of each
        // tick, so at the switch it is that of the last frame on the old screen.
        const std::string from = t.game->currentScreen;
        float before = GameController::transitionProgress;
        for (int i = 0; i < 300 && t.game->currentScreen == from; ++i) {
            before = GameController::transitionProgress;
            t.Tick();
        }
        return before;
    }

    TestGame t;
};

TEST(ScreenFadeStart, StartUpHoldsHalfASecondThenFadesTheMainMenuIn) {
    TestGame fresh;
    fresh.Load();
    fresh.Tick();
    // Short of the half second for which the start-up fade is held at fully out.
    fresh.RunFor(0.45f);
    EXPECT_FLOAT_EQ(GameController::transitionProgress, 1.f);
    EXPECT_TRUE(GameController::transitionActive);
    ASSERT_TRUE(fresh.SettleOn(fresh.ScreenName(n::kMainMenuScreen)));
    EXPECT_EQ(GameController::transitionProgress, 0.f);
    EXPECT_FALSE(GameController::transitionActive);
    EXPECT_EQ(fresh.game->targetScreen, std::string(n::kNoScreen));
}

TEST_F(ScreenFade, SwitchesAtTheMidpointAndSnapsAtBothEnds) {
    t.game->GoToScreen(t.ScreenName(n::kPlayMenuScreen));
    EXPECT_EQ(t.game->currentScreen, t.ScreenName(n::kMainMenuScreen));  // only at the midpoint
    EXPECT_EQ(t.game->previousScreen, t.ScreenName(n::kMainMenuScreen));
    const float before = RunToSwitch();
    EXPECT_GT(before, 0.95f - 1e-6f);  // within 0.05 of fully out, not earlier
    EXPECT_LT(before, 1.f);
    EXPECT_EQ(GameController::transitionProgress, 1.f);  // snapped
    EXPECT_EQ(t.game->fadeTarget, 0.f);
    EXPECT_FALSE(ScreenObject(n::kMainMenuScreen).activeSelf());
    EXPECT_TRUE(ScreenObject(n::kPlayMenuScreen).activeSelf());
    float last = 1.f;
    for (int i = 0; i < 300 && GameController::transitionProgress != 0.f; ++i) {
        // Read ahead of each tick, so the last value is the one from which the fade-in snapped;
        // fading out snaps far sooner, at 0.05 from its end.
        last = GameController::transitionProgress;
        t.Tick();
    }
    EXPECT_EQ(GameController::transitionProgress, 0.f);
    EXPECT_LT(last, 0.003f);  // the fade-in snaps only within 0.003 of 0
    EXPECT_GT(last, 0.f);
}

TEST_F(ScreenFade, CompletesAndRunsItsMethodAtTimeScaleZero) {
    // Scaled game time stands still from here on, so only a fade that runs on real time can reach
    // its end.
    eng::Time::setTimeScale(0.f);
    t.game->GoToScreen(t.ScreenName(n::kInGameScreen));
    t.game->InvokeAfterFade("StartSecondarySlide");
    EXPECT_EQ(t.game->slideTarget, 0.f);
    RunToSwitch();
    t.Tick();  // the call by name runs at the timer pass after the midpoint
    EXPECT_EQ(t.game->slideTarget, 1.f);
    EXPECT_TRUE(t.SettleOn(t.ScreenName(n::kInGameScreen)));
    // The name is cleared once used, or the next fade would call the method again.
    EXPECT_TRUE(t.game->pendingInvoke.empty());
}

TEST_F(ScreenFade, InvokeAfterFadeWithoutATargetStaysOut) {
    t.game->InvokeAfterFade("StartSecondarySlide");
    t.RunFor(1.5f);
    EXPECT_EQ(t.game->slideTarget, 1.f);
    // The method runs at the midpoint, but with no target there is no screen to switch to and
    // nothing turns the fade back.
    EXPECT_EQ(GameController::transitionProgress, 1.f);
    EXPECT_EQ(t.game->fadeTarget, 1.f);
    EXPECT_EQ(t.game->currentScreen, t.ScreenName(n::kMainMenuScreen));
    t.game->GoToScreen(t.ScreenName(n::kPlayMenuScreen));  // the next move starts from fully in
    EXPECT_EQ(GameController::transitionProgress, 0.f);
}

TEST_F(ScreenFade, MovingToTheCurrentScreenRunsItsEnableOnceMore) {
    const int before = Enables(n::kMainMenuScreen);
    t.game->GoToScreen(t.ScreenName(n::kMainMenuScreen));
    ASSERT_TRUE(t.SettleOn(t.ScreenName(n::kMainMenuScreen)));
    t.RunFor(0.5f);
    // Exactly one more: the screen is switched off and on again at the midpoint, not left alone
    // and not enabled twice.
    EXPECT_EQ(Enables(n::kMainMenuScreen), before + 1);
    EXPECT_TRUE(ScreenObject(n::kMainMenuScreen).activeSelf());
}

TEST_F(ScreenFade, GoingBackTwiceStaysOnThePreviousScreen) {
    t.game->GoToScreen(t.ScreenName(n::kPlayMenuScreen));
    ASSERT_TRUE(t.SettleOn(t.ScreenName(n::kPlayMenuScreen)));
    t.game->GoBack();
    ASSERT_TRUE(t.SettleOn(t.ScreenName(n::kMainMenuScreen)));
    const int enables = Enables(n::kMainMenuScreen);
    t.game->GoBack();  // previousScreen was not changed by going back
    ASSERT_TRUE(t.SettleOn(t.ScreenName(n::kMainMenuScreen)));
    t.RunFor(0.5f);
    EXPECT_EQ(t.game->currentScreen, t.ScreenName(n::kMainMenuScreen));
    // The second return asks for the screen already shown, which counts as a move and enables it
    // once more.
    EXPECT_EQ(Enables(n::kMainMenuScreen), enables + 1);
}

TEST_F(ScreenFade, AnUnregisteredNameChangesNothing) {
    eng::LogCapture log;
    t.game->GoToScreen("NoSuchScreen");
    EXPECT_TRUE(log.Contains("NoSuchScreen"));
    EXPECT_EQ(t.game->fadeTarget, 0.f);
    EXPECT_EQ(t.game->targetScreen, std::string(n::kNoScreen));
    EXPECT_EQ(t.game->previousScreen, t.ScreenName(n::kMainMenuScreen));
    // Looking up the unknown name must not add an entry, as operator[] on a map would.
    EXPECT_EQ(t.game->screenIndex.size(), static_cast<size_t>(kScreenCount));
    t.RunFor(1.f);
    EXPECT_EQ(t.game->currentScreen, t.ScreenName(n::kMainMenuScreen));
    EXPECT_TRUE(ScreenObject(n::kMainMenuScreen).activeSelf());
}

TEST_F(ScreenFade, ASecondRequestWhileFadingOutReplacesTheTarget) {
    t.game->GoToScreen(t.ScreenName(n::kPlayMenuScreen));
    t.RunFor(0.1f);
    const float progress = GameController::transitionProgress;
    EXPECT_GT(progress, 0.f);
    t.game->GoToScreen(t.ScreenName(n::kMoreMenuScreen));
    EXPECT_EQ(GameController::transitionProgress, progress);  // carries on from where it is
    ASSERT_TRUE(t.SettleOn(t.ScreenName(n::kMoreMenuScreen)));
    EXPECT_FALSE(ScreenObject(n::kPlayMenuScreen).activeSelf());
}

TEST(ScreenFadeStart, ARequestInTheFirstHalfSecondWaitsForIt) {
    TestGame t;
    t.Load();
    t.Tick();
    t.game->GoToScreen(t.ScreenName(n::kPlayMenuScreen));
    EXPECT_EQ(GameController::transitionProgress, 0.f);  // was exactly 1: jumps in first
    // With the one tick before it this stays inside the half-second hold: the request is
    // remembered in fadeTarget, but nothing moves yet.
    t.RunFor(0.4f);
    EXPECT_EQ(GameController::transitionProgress, 0.f);
    EXPECT_EQ(t.game->fadeTarget, 1.f);
    EXPECT_EQ(t.game->currentScreen, t.ScreenName(n::kMainMenuScreen));
    EXPECT_TRUE(t.SettleOn(t.ScreenName(n::kPlayMenuScreen)));
}

TEST_F(ScreenFade, TheSecondarySlideStandsStillOnTheInGameScreen) {
    t.game->StartSecondarySlide();
    t.RunFor(0.1f);
    const float moving = GameController::slideProgress;
    EXPECT_GT(moving, 0.f);
    t.game->GoToScreen(t.ScreenName(n::kInGameScreen));
    ASSERT_TRUE(t.SettleOn(t.ScreenName(n::kInGameScreen)));
    // The slide is caught part-way: it stands still while the in-game screen is up and runs on to
    // 1 after leaving it.
    const float frozen = GameController::slideProgress;
    t.RunFor(0.5f);
    EXPECT_EQ(GameController::slideProgress, frozen);
    t.game->GoToScreen(t.ScreenName(n::kMainMenuScreen));
    ASSERT_TRUE(t.SettleOn(t.ScreenName(n::kMainMenuScreen)));
    t.RunFor(1.f);
    EXPECT_NEAR(GameController::slideProgress, 1.f, 0.01f);
}

// Followers: placed with the plain factor at start, with 1.1 while a fade runs, still once it has ended.
TEST(TransitionFollowerTest, FollowsTheFadeAndTheSlide) {
    TestGame t;
    t.Load();
    eng::Transform* canvas = &t.Object(n::kCanvas).transform();
    eng::GameObject& mover = t.scene->CreateObjectWith<eng::RectTransform>("Mover", canvas);
    eng::RectOf(mover)->setAnchoredPosition({200.f, 100.f});
    mover.AddComponent<eng::CanvasGroup>();
    auto& follower = mover.AddComponent<TransitionFollower>();
    follower.moveX = follower.moveY = follower.fade = follower.scaleX = true;
    eng::GameObject& slider = t.scene->CreateObjectWith<eng::RectTransform>("Slider", canvas);
    eng::RectOf(slider)->setAnchoredPosition({-300.f, 50.f});
    auto& bySlide = slider.AddComponent<TransitionFollower>();
    bySlide.moveXBySlide = bySlide.moveX = true;

    // The statics are set by hand, and no tick follows that could move them.
    GameController::transitionProgress = 0.5f;
    GameController::slideProgress = 0.25f;
    GameController::transitionActive = false;
    follower.Start();
    bySlide.Start();
    // 200 * (1 - 0.5) = 100 and 100 * (1 - 0.5) = 50. Alpha and the x scale take the same factor
    // 0.5, while the y scale stays at 1.
    EXPECT_EQ(eng::RectOf(mover)->anchoredPosition(), eng::Vector2(100.f, 50.f));
    EXPECT_FLOAT_EQ(mover.GetComponent<eng::CanvasGroup>()->alpha, 0.5f);
    EXPECT_FLOAT_EQ(mover.transform().localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(mover.transform().localScale().y, 1.f);
    // moveXBySlide takes slideProgress in place of the fade: -300 * (1 - 0.25) = -225. moveY is
    // not set, so y stays at 50.
    EXPECT_EQ(eng::RectOf(slider)->anchoredPosition(), eng::Vector2(-225.f, 50.f));

    GameController::transitionProgress = 1.f;
    follower.Update();  // no fade under way: stays
    EXPECT_EQ(eng::RectOf(mover)->anchoredPosition(), eng::Vector2(100.f, 50.f));
    GameController::transitionActive = true;
    follower.Update();
    bySlide.Update();
    // The factor 1.1 carries the object past zero: 200 * (1 - 1.1) = -20 and 100 * (1 - 1.1) =
    // -10. The alpha would come to -0.1 and ends at 0.
    EXPECT_NEAR(eng::RectOf(mover)->anchoredPosition().x, 200.f * (1.f - 1.1f), 1e-4f);
    EXPECT_NEAR(eng::RectOf(mover)->anchoredPosition().y, 100.f * (1.f - 1.1f), 1e-4f);
    EXPECT_FLOAT_EQ(mover.GetComponent<eng::CanvasGroup>()->alpha, 0.f);
    // The 1.1 applies to the slide as well: -300 * (1 - 0.275) = -217.5.
    EXPECT_NEAR(eng::RectOf(slider)->anchoredPosition().x, -300.f * (1.f - 1.1f * 0.25f), 1e-4f);
    EXPECT_EQ(eng::RectOf(slider)->anchoredPosition().y, 50.f);
}

}  // namespace
}  // namespace feltline
