// The message banner: slide in, rest, tap, slide out and the hand-back to the match.
#include <gtest/gtest.h>

#include "content/vocabulary/names.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/message_banner.h"
#include "tests/game/test_scene.h"

namespace feltline {
namespace {

namespace n = names;
using testing::TestGame;

class Banner : public ::testing::Test {
protected:
    void SetUp() override {
        t.LoadAndSettle();
        g = t.game;
        // No rack is set up: keep the stop test from deciding a shot on the empty table.
        g->ballsStopped = true;
        g->GoToScreen(t.ScreenName(n::kInGameScreen));
        ASSERT_TRUE(t.SettleOn(t.ScreenName(n::kInGameScreen)));
        banner = g->messageBanner.get();
        // The hand-back takes up a deferred computer shot: the cleared flag marks each hand-back.
        g->frameRunning = true;
        g->aiShotDeferred = true;
    }
    // Runs frames, counting hand-backs.
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / TestGame::kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) Step();
    }
    void Step() {
        t.Tick();
        if (!g->aiShotDeferred) {
            ++handBacks;
            g->aiShotDeferred = true;
        }
    }
    float BannerY() const { return eng::RectOf(banner->gameObject())->anchoredPosition().y; }

    TestGame t;
    GameController* g = nullptr;
    MessageBanner* banner = nullptr;
    int handBacks = 0;
};

TEST_F(Banner, EmptyTextShowsNothingAndNeverCallsBack) {
    g->ShowBanner("", 3.f);
    EXPECT_FALSE(banner->gameObject().activeSelf());
    EXPECT_FALSE(banner->IsInvoking("Hide"));
    Run(5.f);
    EXPECT_EQ(handBacks, 0);
}

TEST_F(Banner, PrefixStandsDirectlyBeforeTheTextOnce) {
    g->messagePrefix = "No ball hit! ";
    g->ShowBanner("Bob's turn", 3.f);
    EXPECT_EQ(MessageBanner::message, "No ball hit! Bob's turn");
    EXPECT_TRUE(g->messagePrefix.empty());
    g->ShowBanner("Ann's turn", 3.f);
    EXPECT_EQ(MessageBanner::message, "Ann's turn");
}

TEST_F(Banner, RestsItsSecondsThenSlidesAwayAndHandsBack) {
    g->ShowBanner("Ann breaks", 3.f);
    ASSERT_TRUE(banner->gameObject().activeSelf());
    EXPECT_EQ(BannerY(), 0.f);  // placed with the plain rule: hidden at y 0
    Run(0.5f);
    EXPECT_LT(banner->slide, 0.15f);  // in the tap window within about a third of a second
    Run(2.4f);
    EXPECT_EQ(banner->target, 0.f);  // still resting at 2.9 s
    EXPECT_NEAR(BannerY(), banner->baseY, 0.5f);
    Run(0.15f);
    EXPECT_EQ(banner->target, 1.f);  // the hide timer fired at 3 s
    EXPECT_EQ(handBacks, 0);
    Run(1.f);
    EXPECT_EQ(handBacks, 1);
    EXPECT_TRUE(MessageBanner::message.empty());
    EXPECT_FALSE(banner->gameObject().activeSelf());
    EXPECT_EQ(banner->slide, 1.f);
}

TEST_F(Banner, StandsStillAtTimeScaleZero) {
    g->ShowBanner("Ann breaks", 1.f);
    Run(0.2f);
    const float slide = banner->slide;
    eng::Time::setTimeScale(0.f);
    Run(3.f);
    EXPECT_EQ(banner->slide, slide);
    EXPECT_EQ(banner->target, 0.f);
    EXPECT_EQ(handBacks, 0);
    eng::Time::setTimeScale(1.f);
    Run(2.f);
    EXPECT_EQ(handBacks, 1);
}

TEST_F(Banner, ATapDismissesOnlyOnceTheBannerIsNearlyIn) {
    g->ShowBanner("Ann breaks", 5.f);
    t.input.Frame().MouseDown(0, {100.f, 100.f});
    t.input.Frame().MouseUp(0, {100.f, 100.f});
    Step();
    Step();
    EXPECT_EQ(banner->target, 0.f);  // too early: ignored
    Run(1.f);
    t.input.Frame().MouseDown(0, {100.f, 100.f});
    t.input.Frame().MouseUp(0, {100.f, 100.f});
    Step();
    EXPECT_EQ(banner->target, 1.f);
    EXPECT_FALSE(banner->IsInvoking("Hide"));
    Run(1.f);
    EXPECT_EQ(handBacks, 1);
    // The cancelled timer does not fire later on a new banner's rest.
    g->ShowBanner("Bob's turn", 10.f);
    Run(6.f);
    EXPECT_EQ(banner->target, 0.f);
}

TEST_F(Banner, ANewMessageReplacesTheOneOnShowAndOnlyTheLastHandsBack) {
    g->ShowBanner("first", 1.f);
    Run(0.5f);
    g->ShowBanner("second", 1.f);
    EXPECT_EQ(banner->slide, 1.f);  // jumps out and comes in again
    Run(0.7f);
    EXPECT_EQ(banner->target, 0.f);  // the first message's timer was re-armed
    Run(3.f);
    EXPECT_EQ(handBacks, 1);
}

TEST_F(Banner, ShowsTheAvatarOnTheSideOfThePlayerConcerned) {
    struct Case {
        int player, avatar;
        bool marker0, marker1;
    };
    for (const Case c : {Case{0, 3, true, false}, Case{1, 3, false, true}, Case{1, kNoAvatar, false, false}}) {
        GameController::currentPlayer = c.player;
        GameController::avatarIndex[c.player] = c.avatar;
        g->ShowBanner("turn", 3.f);
        EXPECT_EQ(banner->playerMarkers[0]->activeSelf(), c.marker0) << c.player << "/" << c.avatar;
        EXPECT_EQ(banner->playerMarkers[1]->activeSelf(), c.marker1) << c.player << "/" << c.avatar;
        if (c.avatar != kNoAvatar) {
            EXPECT_EQ(banner->avatars[c.player]->sprite, GameController::avatarSprites[c.avatar]);
        }
    }
}

TEST_F(Banner, ALongTextMakesItTallerAtTheEndOfTheFrame) {
    banner->layout->preferredHeight = -1.f;
    g->ShowBanner("one\ntwo\nthree\nfour", 3.f);
    EXPECT_EQ(banner->text->text, "one\ntwo\nthree\nfour");
    EXPECT_EQ(banner->layout->preferredHeight, -1.f);  // measured only at the end of the frame
    t.Tick();
    EXPECT_FLOAT_EQ(banner->layout->preferredHeight, banner->text->preferredHeight() + 80.f);
    EXPECT_GT(banner->text->preferredHeight(), 0.f);
}

TEST_F(Banner, PlacedPastTheAnchorLineWhenHidden) {
    g->ShowBanner("Ann breaks", 0.2f);
    Run(2.f);
    // Gone: the last placement used a slide near 1, a tenth of the travel past the line.
    EXPECT_NEAR(BannerY(), banner->baseY * (1.f - 1.1f * 0.96f), std::abs(banner->baseY) * 0.05f);
}

}  // namespace
}  // namespace feltline
