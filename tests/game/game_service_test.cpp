// The game service: sign-in at start-up, which reports go out and in what order, and the service's
// view over the menus, closed by the back key.
#include <gtest/gtest.h>

#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/platform/prefs.h"
#include "engine/platform/social.h"
#include "engine/ui/graphic.h"
#include "game/screens/leaderboard_view.h"
#include "tests/game/rules_fixture.h"
#include "tests/game/test_scene.h"

namespace feltline::testing {
namespace {

// The service's answer to the sign-in, set before the harness starts the game (a base listed before
// the fixture is made first) and put back afterwards.
template <bool kSucceeds, int kDelayFrames>
struct ScriptedSignIn {
    ScriptedSignIn() : saved(eng::Social::scripted()) {
        eng::Social::scripted().signInResult = kSucceeds;
        eng::Social::scripted().signInDelayFrames = kDelayFrames;
    }
    ~ScriptedSignIn() {
        eng::Social::scripted().signInResult = saved.signInResult;
        eng::Social::scripted().signInDelayFrames = saved.signInDelayFrames;
    }
    eng::ScriptedGameService saved;
};

class ServiceTest : public RulesTest {
protected:
    std::string Board(int board) { return g().leaderboardIds[board]; }
    // The boards of the reports made since the start, in order.
    std::vector<std::string> ReportedBoards() {
        std::vector<std::string> out;
        for (const std::string& r : h.reports()) out.push_back(r.substr(0, r.find(' ')));
        return out;
    }
    // A nine-ball frame won at once by the breaker, who pots the 9 on a legal break.
    void BreakerWinsFrame() { Play({1, {}, {9}, false, false}); }
};

TEST_F(ServiceTest, SignsInOnceAtStartUpWithTheBannerSwitchedOn) {
    EXPECT_TRUE(g().gameServiceSignedIn);
    EXPECT_TRUE(eng::Social::achievementBannerShown());
    const auto& calls = eng::Social::scripted().calls;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Authenticate"), 1);
    // Asked again while signed in: nothing more goes to the service.
    g().AuthenticatePlayer();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Authenticate"), 1);
}

// At a frame end: the game's score, the frames won against the computer, the time, the pots.
TEST_F(ServiceTest, FrameEndReportsInTheirOrder) {
    Begin(1, 0, 0);
    BreakerWinsFrame();
    EXPECT_EQ(ReportedBoards(),
              (std::vector<std::string>{Board(GameController::kWinsBoard), Board(GameController::kPlayTimeBoard),
                                        Board(GameController::kPottedBoard)}));
}

TEST_F(ServiceTest, TimedGameEndReportsItsScoreFirst) {
    Begin(3, 2);
    g().SetScore(120);
    g().ShowFrameResult();
    EXPECT_EQ(h.reports().front(), Board(GameController::kTimedBoard) + " 120");
    EXPECT_EQ(ReportedBoards(),
              (std::vector<std::string>{Board(GameController::kTimedBoard), Board(GameController::kPlayTimeBoard),
                                        Board(GameController::kPottedBoard)}));
}

class FailedSignInTest : protected ScriptedSignIn<false, 1>, public ServiceTest {};

TEST_F(FailedSignInTest, NothingIsReportedInTheRunWhileStatisticsAreStored) {
    EXPECT_FALSE(g().gameServiceSignedIn);
    Begin(1, 0, 0);
    BreakerWinsFrame();
    EXPECT_EQ(GameController::gamesWonVsComputer, 1);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(names::prefs::kGamesWonVsComputer, 0), 1);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(names::prefs::kPottedTotal, 0), GameController::pottedTotal);
    // Leaving a second, running frame stores its time and pots too, and still reports nothing.
    g().QuitMatch();
    Begin(1, 0, 0);
    Play(Break(1, 4));
    g().QuitMatch();
    h.advance(1.f);
    EXPECT_TRUE(h.reports().empty());
    EXPECT_FALSE(g().gameServiceSignedIn) << "a failed sign-in is not tried again";
    const auto& calls = eng::Social::scripted().calls;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Authenticate"), 1);
}

// The answer comes long after start-up (the harness settles in far fewer frames).
class LateSignInTest : protected ScriptedSignIn<true, 4000>, public ServiceTest {};

TEST_F(LateSignInTest, ReportsBeforeTheSignInAreNeitherSentNorQueued) {
    ASSERT_FALSE(g().gameServiceSignedIn);
    Begin(1, 0, 0);
    BreakerWinsFrame();
    ASSERT_FALSE(g().gameServiceSignedIn) << "the sign-in came too early for this test";
    for (int i = 0; i < 120 && !g().gameServiceSignedIn; ++i) h.advance(1.f);
    ASSERT_TRUE(g().gameServiceSignedIn);
    h.advance(1.f);
    EXPECT_TRUE(h.reports().empty());
    // The next frame's running totals make the missed ones good.
    g().NextFrameOrNewMatch();
    ToBreak(0);
    BreakerWinsFrame();
    EXPECT_EQ(h.reports(), (std::vector<std::string>{Board(GameController::kWinsBoard) + " 2",
                                                     Board(GameController::kPlayTimeBoard) + " " +
                                                         std::to_string(GameController::secondsPlayed),
                                                     Board(GameController::kPottedBoard) + " 2"}));
}

// ================================================================ the view, in the local service

class ServiceViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = eng::Social::mode();
        eng::Social::SetMode(eng::Social::Mode::Local);
        t.LoadAndSettle();
    }
    void TearDown() override { eng::Social::SetMode(saved_); }
    eng::GameObject& Panel() { return t.Object(names::kLeaderboardPanel); }
    std::string Value(int board) {
        return t.Object(names::Numbered(names::kLeaderboardValuePrefix, board)).GetComponent<eng::Text>()->text;
    }
    // What the view shows for a board with nothing reported.
    std::string NoValue() {
        const std::string shown = t.Object(names::kLeaderboardView).GetComponent<LeaderboardView>()->noValueText;
        EXPECT_FALSE(shown.empty());
        return shown;
    }
    void ReleaseKey(eng::KeyCode key) {
        t.input.Frame().KeyDown(key);
        t.input.Frame().KeyUp(key);
        t.Tick(3);
    }

    TestGame t;
    eng::Social::Mode saved_ = eng::Social::Mode::Local;
};

TEST_F(ServiceViewTest, ShowsTheBestOfEachBoardAndTheBackKeyClosesItAlone) {
    ASSERT_TRUE(t.game->gameServiceSignedIn);
    GameController& g = *t.game;
    g.ReportToLeaderboard(GameController::kTimedBoard, 340);
    g.ReportToLeaderboard(GameController::kTimedBoard, 120);  // below the best: reported, not the best
    g.ReportToLeaderboard(GameController::kPlayTimeBoard, 3725);
    g.ReportToLeaderboard(GameController::kPottedBoard, 57);
    t.Tick();
    g.GoToScreen(t.ScreenName(names::kSettingsScreen));
    ASSERT_TRUE(t.SettleOn(t.ScreenName(names::kSettingsScreen)));

    g.ShowGameServiceView();
    t.Tick();
    ASSERT_TRUE(Panel().activeSelf());
    EXPECT_EQ(Value(GameController::kTimedBoard), "340");
    EXPECT_EQ(Value(GameController::kPottedBoard), "57");
    EXPECT_EQ(Value(GameController::kPlayTimeBoard), GameController::FormatDuration(3725));
    EXPECT_EQ(Value(GameController::kWinsBoard), NoValue());
    EXPECT_EQ(Value(GameController::kOrderBoard), NoValue());

    // The first back key only closes the view; the settings screen stays.
    ReleaseKey(eng::KeyCode::Escape);
    EXPECT_FALSE(eng::Social::isViewOpen());
    EXPECT_FALSE(Panel().activeSelf());
    t.RunFor(1.f);
    EXPECT_EQ(g.currentScreen, t.ScreenName(names::kSettingsScreen));
    // The next one is the screen's again.
    ReleaseKey(eng::KeyCode::Escape);
    t.RunFor(1.f);
    EXPECT_EQ(g.currentScreen, t.ScreenName(names::kMainMenuScreen));
}

TEST_F(ServiceViewTest, CloseButtonClosesTheViewAndItReopensWithNewScores) {
    GameController& g = *t.game;
    g.ShowGameServiceView();
    t.Tick();
    EXPECT_EQ(Value(GameController::kOrderBoard), NoValue());
    auto* view = t.Object(names::kLeaderboardView).GetComponent<LeaderboardView>();
    view->Close();
    EXPECT_FALSE(eng::Social::isViewOpen());
    t.Tick();
    EXPECT_FALSE(Panel().activeSelf());
    g.ReportToLeaderboard(GameController::kOrderBoard, 36);
    g.ShowGameServiceView();
    t.Tick();
    EXPECT_EQ(Value(GameController::kOrderBoard), "36");
}

}  // namespace
}  // namespace feltline::testing
