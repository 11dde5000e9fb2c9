// Pausing and resuming a match, the pause menu's status line, and leaving a match from the pause menu.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/screens/message_banner.h"
#include "game/screens/side_panel_slider.h"
#include "tests/game/rules_fixture.h"
#include "tests/game/test_scene.h"

namespace feltline::testing {
namespace {

namespace n = names;

// Drives a match through the back key, the pause menu and its dialogs, and checks the pause flag,
// the time scale and the player's controls on the way. A typical test begins a match, settles on
// the in-game screen, presses something and settles on the next screen before it looks again. The
// small helpers read the live state on each call, so their answer belongs to the frame just run.
// The status-line test at the end needs no match: it sets the controller's fields by hand and
// reads the text that opening the pause menu builds.
class PauseTest : public RulesTest {
protected:
    std::string Screen(int index) { return g().screenNames[index]; }
    // Runs frames until the screen is on show and the fade has come in.
    void SettleOn(int screen) {
        // The name alone is not enough, since a screen can be current while its transition still
        // runs. The bound of 400 frames turns a screen that never comes into a failed assertion
        // instead of an endless loop.
        for (int i = 0; i < 400 && (h.screen() != Screen(screen) || g().transitionActive); ++i)
            h.advance(MatchHarness::kFrame);
        ASSERT_EQ(h.screen(), Screen(screen));
    }
    bool CueInHand() { return g().cueModel->parent() == g().cueOffset.get(); }
    bool GuideOn() { return g().aimLineRenderer->enabled(); }
    // Compared exactly with 0: any other target counts as the controls being away.
    bool AimControlsOn() { return SidePanelSlider::target == 0.f; }
    bool BlurOn() { return g().cameraTransform->gameObject().GetComponent<eng::BlurEffect>()->enabled(); }
    float TimeScale() { return eng::Time::timeScale(); }
};

TEST_F(PauseTest, PausingStopsTimeAtOnceAndResumingWaitsForTheTable) {
    Begin(0, 1, 0);
    SettleOn(n::kInGameScreen);
    ASSERT_TRUE(CueInHand() && GuideOn() && AimControlsOn()) << "the breaker is ready to shoot";

    // No frame runs between the key and the checks that follow, so the pause, the blur and the
    // sleep setting must all be done inside the call.
    g().OnBackKey();
    EXPECT_TRUE(g().paused);
    EXPECT_EQ(TimeScale(), 0.f);
    EXPECT_TRUE(BlurOn());
    EXPECT_FALSE(AimControlsOn());
    EXPECT_EQ(eng::Application::sleepTimeout(), eng::SleepTimeout::SystemSetting);
    SettleOn(n::kPauseScreen);

    // Back on the pause menu: the game stays paused until the in-game display is switched on.
    g().OnBackKey();
    EXPECT_EQ(g().targetScreen, Screen(n::kInGameScreen));
    // The screen change has to advance although the time scale is 0; if it waited for game time,
    // the loop would use up its frames and the assertion after it would fail.
    for (int i = 0; i < 400 && h.screen() == Screen(n::kPauseScreen); ++i) {
        EXPECT_TRUE(g().paused);
        ASSERT_EQ(TimeScale(), 0.f);
        h.advance(MatchHarness::kFrame);
    }
    ASSERT_EQ(h.screen(), Screen(n::kInGameScreen));
    // The loop ends on the first frame that shows another screen and nothing is advanced after it,
    // so a resume even one frame late fails here.
    EXPECT_FALSE(g().paused) << "resumed in the frame of the switch";
    EXPECT_EQ(TimeScale(), 1.f);
    EXPECT_FALSE(BlurOn());
    EXPECT_TRUE(CueInHand());
    EXPECT_TRUE(GuideOn());
    EXPECT_TRUE(AimControlsOn());
}

// A second press before the pause menu is up used to turn the pause off again behind it.
TEST_F(PauseTest, ASecondPressWhileThePauseMenuComesUpKeepsThePause) {
    Begin(0, 1, 0);
    SettleOn(n::kInGameScreen);
    g().OnBackKey();
    // Long enough for the change of screen to be under way, so the next two presses arrive in the
    // middle of it.
    h.advance(0.05f);
    g().OnBackKey();      // the back key again
    g().OpenPauseMenu();  // and the Pause button
    SettleOn(n::kPauseScreen);
    // Half a second more on the settled menu would expose a resume that the extra presses had only
    // delayed.
    h.advance(0.5f);
    EXPECT_TRUE(g().paused);
    EXPECT_EQ(TimeScale(), 0.f);
    EXPECT_EQ(h.screen(), Screen(n::kPauseScreen));
    // And while the pause menu is on show, the Pause button does nothing either.
    g().OpenPauseMenu();
    EXPECT_TRUE(g().paused);
    // An empty request is the proof that the button did nothing: a press that took effect would
    // have named a screen to go to.
    EXPECT_EQ(g().targetScreen, std::string(n::kNoScreen));
}

// Resume pressed, and before the table is back, a button of the fading pause menu: play stays paused.
TEST_F(PauseTest, AButtonPressedWhileThePauseMenuFadesOutKeepsThePause) {
    Begin(0, 1, 0);
    SettleOn(n::kInGameScreen);
    g().OnBackKey();
    SettleOn(n::kPauseScreen);
    g().OnBackKey();
    h.advance(0.05f);
    // The resume is already requested but takes effect only with the switch to the table. Asking
    // the question replaces that target, so the switch, and the resume with it, must not happen.
    g().AskConfirmationC();
    SettleOn(n::kDialogScreen);
    EXPECT_TRUE(g().paused);
    EXPECT_EQ(TimeScale(), 0.f);
    // Declining leads back to the pause menu, not to the table: the earlier resume is forgotten
    // and takes a new press of the back key.
    h.answerDialog(false);
    SettleOn(n::kPauseScreen);
    EXPECT_TRUE(g().paused);
    g().OnBackKey();
    SettleOn(n::kInGameScreen);
    EXPECT_FALSE(g().paused);
    EXPECT_EQ(TimeScale(), 1.f);
}

TEST_F(PauseTest, TheBackKeyJustAfterAFrameEndsLeavesTheResultOnShow) {
    Begin(1, 1, 0, 1);
    Play({1, {}, {9}, false, false});  // the breaker pots the nine: the frame is over
    h.bannerGone();
    // The result is requested here but not yet on show, and the back key is pressed in exactly
    // that gap.
    ASSERT_EQ(g().targetScreen, Screen(n::kMatchResultScreen));
    g().OnBackKey();
    SettleOn(n::kMatchResultScreen);
    EXPECT_FALSE(g().paused);
    EXPECT_TRUE(g().resultButtons[1]->activeSelf()) << "the next-frame button";
}

TEST_F(PauseTest, ResumingDuringTheComputersTurnBringsBackNoneOfThePlayersControls) {
    Begin(0, 0, 0);
    LegalBreak();
    ASSERT_TRUE(g().opponentTurn);
    // Balls at rest, a running frame and no ball in hand are also what a player's own shot looks
    // like, so opponentTurn is what must keep the cue, the guide and the controls away on
    // resuming.
    ASSERT_TRUE(g().ballsStopped && g().frameRunning && !g().ballInHand);
    SettleOn(n::kInGameScreen);
    ASSERT_FALSE(CueInHand() || GuideOn() || AimControlsOn());
    g().OnBackKey();
    SettleOn(n::kPauseScreen);
    g().OnBackKey();
    SettleOn(n::kInGameScreen);
    EXPECT_FALSE(g().paused);
    EXPECT_EQ(TimeScale(), 1.f);
    EXPECT_FALSE(CueInHand());
    EXPECT_FALSE(GuideOn());
    EXPECT_FALSE(AimControlsOn());
    EXPECT_EQ(eng::Application::sleepTimeout(), eng::SleepTimeout::NeverSleep) << "the computer plays on";
}

// Paused during the breaker's banner, then out through the quit question: nothing of the match acts later.
TEST_F(PauseTest, LeavingAPausedMatchStopsEverythingItHadStarted) {
    // Started by hand and not through Begin, so that the match can be caught while the breaker's
    // banner is still up.
    h.configure(0, 0, 0, 1);
    h.setNames("Ann", "Ben");
    h.startMatch();
    g().gameServiceSignedIn = true;
    h.advance(2.5f);
    ASSERT_TRUE(g().messageBannerObject->activeSelf()) << "the breaker's banner";
    ASSERT_TRUE(g().IsInvoking("CycleBallOnIcon"));
    // The suffix belongs to the match only; the end of the test checks that leaving takes it off
    // again.
    ASSERT_EQ(g().playerNames[1], "Ben" + h.text("ComputerSuffix"));
    g().OnBackKey();
    SettleOn(n::kPauseScreen);
    g().AskConfirmationC();
    SettleOn(n::kDialogScreen);
    h.answerDialog(true);
    SettleOn(n::kMainMenuScreen);
    EXPECT_EQ(TimeScale(), 1.f);
    EXPECT_FALSE(g().paused);
    // Without a name this covers any delayed call of the controller. The banner is a separate
    // object with its own pending Hide, so it is asked separately.
    EXPECT_FALSE(g().IsInvoking());
    EXPECT_FALSE(g().messageBanner->IsInvoking("Hide"));
    EXPECT_TRUE(MessageBanner::message.empty());
    // Time runs at normal speed again, so a delayed call left over from the match would fire
    // within these ten seconds and show in the checks below.
    h.advance(10.f);
    EXPECT_FALSE(g().frameRunning) << "the banner's call back would have started the break";
    EXPECT_FALSE(g().messageBannerObject->activeSelf());
    EXPECT_FALSE(g().ballInHand);
    EXPECT_EQ(h.screen(), Screen(n::kMainMenuScreen));
    EXPECT_EQ(g().playerNames[1], "Ben") << "the stored name comes back";
    const auto reports = h.reports();
    // The space closes the id, so a board whose id merely begins with the same characters is not
    // counted.
    const std::string timeBoard = g().leaderboardIds[GameController::kPlayTimeBoard] + " ";
    // The rfind from position 0 is a test for the prefix. A count of 0 would mean the time was
    // lost on leaving, 2 that it was reported twice.
    EXPECT_EQ(
        std::count_if(reports.begin(), reports.end(), [&](const std::string& r) { return r.rfind(timeBoard, 0) == 0; }),
        1)
        << "the unfinished frame's time, once";
}

TEST_F(PauseTest, RestartingFromThePauseMenuStartsTheMatchAfresh) {
    Begin(0, 1, 0, 1);
    LegalBreak();
    // Set by hand so that the restart has a count to clear.
    g().framesPlayed = 1;
    g().OnBackKey();
    SettleOn(n::kPauseScreen);
    g().AskConfirmationB();
    SettleOn(n::kDialogScreen);
    h.answerDialog(true);
    SettleOn(n::kInGameScreen);
    EXPECT_FALSE(g().paused);
    EXPECT_EQ(TimeScale(), 1.f);
    EXPECT_EQ(g().framesPlayed, 0);
    EXPECT_FALSE(g().frameRunning);
    h.advance(2.5f);
    EXPECT_TRUE(g().messageBannerObject->activeSelf()) << "the breaker is announced again";
}

// ------------------------------------------------------------------------------------------ status line

TEST(PauseStatusLine, NamesTheFrameThePlayerAndWhatTheGameTypeIsAbout) {
    namespace tx = texts;
    const std::string frame = std::string(tx::kStatusFrameText) + "2" + std::string(tx::kStatusSeparator);
    const std::string turn = std::string(tx::kStatusTurnText);
    // A name is shown as typed, never read as a format.
    const std::string ann = "Ann %s%n", ben = "Ben {}";
    struct Case {
        const char* what;
        int gameType, playerMode, frameOption, player;
        bool groupsDecided;
        int playerGroup, pocketed;  // the current player's group and how many of it are down
        std::string expect;
    };
    const std::string group = std::string(tx::kGroupLineOpening);
    // The frame part is expected only where the frame option is not 0. With a group decided, 6
    // balls down still name the group, while 7 down switch the line to the eight ball. The first
    // index of the group texts is 0 for game type 0 and 1 for type 2; the second is the player's
    // group.
    const Case cases[] = {
        {"nine-ball, second frame", 1, 1, 1, 1, false, 0, 0, frame + turn + ben + std::string(tx::kBallOnText) + "4"},
        {"timed", 3, 2, 0, 0, false, 0, 0, std::string(tx::kBestTimedText) + "120"},
        {"order", 4, 2, 0, 0, false, 0, 0, std::string(tx::kBestOrderText) + "75"},
        {"practice", 5, 2, 0, 0, false, 0, 0, std::string(tx::kRackText) + "3"},
        {"open table", 0, 0, 0, 0, false, 0, 0, turn + ann + std::string(tx::kOpenTableText)},
        {"eight-ball stripes", 0, 1, 0, 0, true, 1, 3, turn + ann + group + std::string(tx::kGroupTexts[0][1])},
        {"variant reds", 2, 1, 2, 1, true, 0, 6, frame + turn + ben + group + std::string(tx::kGroupTexts[1][0])},
        {"variant yellows", 2, 1, 0, 0, true, 1, 0, turn + ann + group + std::string(tx::kGroupTexts[1][1])},
        {"group cleared", 0, 1, 0, 1, true, 0, 7, turn + ben + std::string(tx::kEightBallText)},
        {"variant group cleared", 2, 0, 0, 0, true, 1, 7, turn + ann + std::string(tx::kEightBallText)},
    };
    TestGame t;
    t.LoadAndSettle();
    GameController& g = *t.game;
    g.playerNames = {ann, ben};
    // These three are counted from 0 and shown from 1: lowest ball 3 reads as 4, two cleared
    // rounds as rack 3, one played frame as frame 2.
    g.lowestBall = 3;
    g.roundsCleared = 2;
    g.framesPlayed = 1;
    GameController::bestTimedScore = 120;
    GameController::bestOrderScore = 75;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.gameType = static_cast<GameType>(c.gameType);
        g.playerMode = static_cast<PlayerMode>(c.playerMode);
        g.frameOptionIndex = c.frameOption;
        GameController::currentPlayer = c.player;
        g.groupsDecided = c.groupsDecided;
        g.playerGroup[c.player] = static_cast<BallGroup>(c.playerGroup);
        // Both counts are cleared first, or the 3 from the stripes row would stay in group 1
        // during the rows after it.
        g.groupPocketed = {0, 0};
        g.groupPocketed[c.playerGroup] = c.pocketed;
        g.OpenPauseMenu();
        EXPECT_EQ(GameController::statusText, c.expect);
        // The menu is let come up fully and then toggled off, so that the next row opens it anew
        // and has its own text built.
        ASSERT_TRUE(t.SettleOn(t.ScreenName(n::kPauseScreen)));
        g.TogglePause();
    }
}

}  // namespace
}  // namespace feltline::testing
