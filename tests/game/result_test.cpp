// The end of a frame or of a game played alone, through the harness: the result screens, the statistics
// they keep, the scores sent to the leaderboards, the result sound and the way on from the result.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "content/vocabulary/names.h"
#include "engine/core/engine.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "tests/game/rules_fixture.h"

namespace feltline::testing {
namespace {

namespace prefs = names::prefs;

// Brings frames and solo games to their end and checks the result screen, the statistics and the
// leaderboard reports. The helpers read the blur on the camera and count reports by board; three
// table-driven suites cover games alone, matches and the counters, and the single tests follow the
// way back to the menu or on to the next frame. The statistics live twice, in static members of
// GameController and in PlayerPrefs, and both must agree. Reports go out only while
// gameServiceSignedIn is set, so tests that count them set it before the frame ends.
class ResultTest : public RulesTest {
protected:
    bool BlurOn() { return g().cameraTransform->gameObject().GetComponent<eng::BlurEffect>()->enabled(); }
    // A report reads as board id, space, value. The space closes the id, so a longer id that
    // begins with this one is not counted for it.
    std::string Board(int board) { return g().leaderboardIds[board] + " "; }
    int Reports(const std::string& prefix) {
        const auto all = h.reports();
        return static_cast<int>(
            std::count_if(all.begin(), all.end(), [&](const std::string& r) { return r.rfind(prefix, 0) == 0; }));
    }
    // A nine-ball frame won at once by the breaker, who pots the 9 on a legal break.
    void BreakerWinsFrame() { Play({1, {}, {9}, false, false}); }
};

// ================================================================ one player

struct SoloCase {
    const char* name;
    int type;
    int storedBest;
    int score;
    bool signedIn;
    const char* bestRole;  // the best line's text; nullptr: the line is empty
    int bestAfter;
    // Whether the score itself goes to the board; it does so even below the best.
    bool reported;
};

class SoloResult : public ResultTest, public ::testing::WithParamInterface<SoloCase> {};

TEST_P(SoloResult, ShowsTheScoreAndKeepsTheBest) {
    const SoloCase& c = GetParam();
    Begin(c.type, 2);
    int& best = c.type == 3 ? GameController::bestTimedScore : GameController::bestOrderScore;
    const std::string_view key = c.type == 3 ? prefs::kBestTimedScore : prefs::kBestOrderScore;
    if (c.type != 5) {
        best = c.storedBest;
        eng::PlayerPrefs::SetInt(key, c.storedBest);
    }
    g().gameServiceSignedIn = c.signedIn;
    g().SetScore(c.score);
    g().ShowFrameResult();
    // Has to be checked before time moves on, because the timer fires within the second that
    // follows.
    EXPECT_TRUE(g().IsInvoking("PlayResultSound"));
    h.advance(1.f);  // the move to the result screen

    EXPECT_TRUE(g().gameOver);
    EXPECT_EQ(h.screen(), g().screenNames[names::kSoloResultScreen]);
    EXPECT_EQ(g().soloResultTitle->text, h.text("SoloResultTitle"));
    EXPECT_EQ(g().soloScoreText->text, std::to_string(c.score));
    // The best line shows the best after the game: 500 stored and 375 scored gives BestScoreText
    // with 500; 100 stored and 375 scored gives NewRecordText with 375.
    EXPECT_EQ(g().soloBestText->text, c.bestRole ? h.text(c.bestRole) + std::to_string(c.bestAfter) : "");
    if (c.type != 5) {
        EXPECT_EQ(best, c.bestAfter);
        EXPECT_EQ(eng::PlayerPrefs::GetInt(key, -1), c.bestAfter);
    }
    const int board = c.type == 3 ? GameController::kTimedBoard : GameController::kOrderBoard;
    const auto reports = h.reports();
    const bool sent =
        std::find(reports.begin(), reports.end(), Board(board) + std::to_string(c.score)) != reports.end();
    EXPECT_EQ(sent, c.reported);
    if (c.type == 5) {
        // The check above looks at the order board alone for type 5, so both boards are counted
        // here.
        EXPECT_EQ(Reports(Board(GameController::kTimedBoard)) + Reports(Board(GameController::kOrderBoard)), 0);
    }
    EXPECT_TRUE(BlurOn());
}

// A record needs a strictly higher score: 375 against 375, and 0 against 0, keep BestScoreText.
// The lambda turns the name field into the test's suffix, so names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoloResult,
    ::testing::Values(SoloCase{"TimedBelowTheBest", 3, 500, 375, true, "BestScoreText", 500, true},
                      SoloCase{"TimedEqualToTheBestKeepsIt", 3, 375, 375, true, "BestScoreText", 375, true},
                      SoloCase{"TimedNewRecord", 3, 100, 375, true, "NewRecordText", 375, true},
                      SoloCase{"TimedSignedOutReportsNothing", 3, 100, 375, false, "NewRecordText", 375, false},
                      SoloCase{"OrderFirstGameWithNothing", 4, 0, 0, true, "BestScoreText", 0, true},
                      SoloCase{"OrderNewRecord", 4, 20, 36, true, "NewRecordText", 36, true},
                      SoloCase{"PracticeHasNoBest", 5, 0, 0, true, nullptr, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultTest, OrderGameReachesItsResultWhenTheBannerHasGone) {
    Begin(4, 2);
    Play(Pot(3));
    // The order game begins with one life, so this scratch ends it; the result is then held back
    // by endPending until the banner has left.
    Play({1, {1}, {}, false, true});  // a scratch with the one life
    ASSERT_TRUE(g().endPending);
    EXPECT_NE(h.screen(), g().screenNames[names::kSoloResultScreen]) << "the banner first";
    h.bannerGone();
    h.advance(1.f);
    EXPECT_EQ(h.screen(), g().screenNames[names::kSoloResultScreen]);
    EXPECT_EQ(g().soloScoreText->text, "3");
    EXPECT_EQ(GameController::gamesFinished, 1);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(prefs::kGamesFinished, -1), 1);
}

// ================================================================ two sides

struct MatchCase {
    const char* name;
    int frameOption;
    std::vector<int> winners;  // who wins each frame played
    bool goesOn;
    std::array<int, 2> framesWon;
    bool scoreShown;  // a one-frame match shows no frame score
};

class MatchResult : public ResultTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(MatchResult, ShowsThePlayersTheWinnerAndTheWayOn) {
    const MatchCase& c = GetParam();
    // The frame goes to whoever breaks, so naming the breaker names the winner.
    Begin(1, 1, c.winners[0], c.frameOption);
    BreakerWinsFrame();
    for (size_t i = 1; i < c.winners.size(); ++i) {
        g().NextFrameOrNewMatch();
        // Left to itself, the game lets the previous winner break again. With winners 0, 1, 0 the
        // second frame needs player 1 put in by hand.
        ToBreak(c.winners[i]);
        BreakerWinsFrame();
    }
    const int winner = c.winners.back();
    h.advance(1.f);
    EXPECT_EQ(h.screen(), g().screenNames[names::kMatchResultScreen]);
    EXPECT_EQ(g().resultNames[0]->text, "Ann");
    EXPECT_EQ(g().resultNames[1]->text, "Ben");
    // One marker serves both players: it is hung under the winner's plate, so its parent tells who
    // won.
    EXPECT_EQ(g().winnerMarker->parent(), &g().resultPlates[winner]->transform());
    EXPECT_EQ(g().framesWon, c.framesWon);
    const std::string frames =
        std::to_string(c.framesWon[0]) + h.text("ScoreSeparator") + std::to_string(c.framesWon[1]);
    EXPECT_EQ(g().resultScore->text, c.scoreShown ? frames : "");
    const std::string captions = c.goesOn ? "MatchGoesOnCaptions" : "MatchDecidedCaptions";
    EXPECT_EQ(g().resultButtonTexts[0]->text, h.text(captions + "[0]"));
    EXPECT_EQ(g().resultButtonTexts[1]->text, h.text(captions + "[1]"));
    // Exactly one of the two buttons is up: 0 when the match is decided, 1 when another frame
    // follows.
    EXPECT_EQ(g().resultButtons[0]->activeSelf(), !c.goesOn);
    EXPECT_EQ(g().resultButtons[1]->activeSelf(), c.goesOn);
    EXPECT_EQ(g().resultTitle->text, c.goesOn ? h.text("FrameFinishedOpening") + std::to_string(g().framesPlayed) +
                                                    h.text("FrameFinishedClosing")
                                              : h.text("MatchOverTitle"));
}

// A match ends as soon as it is decided: with winners 1, 1 the third frame of three is not played
// and the score stands at 0 to 2, while 2 to 1 out of five goes on.
INSTANTIATE_TEST_SUITE_P(Cases, MatchResult,
                         ::testing::Values(MatchCase{"FirstOfThreeGoesOn", 1, {0}, true, {1, 0}, true},
                                           MatchCase{"SecondWinOfThreeDecides", 1, {1, 1}, false, {0, 2}, true},
                                           MatchCase{"ThirdFrameOfFive", 2, {0, 1, 0}, true, {2, 1}, true},
                                           MatchCase{"OneFrameMatchShowsNoScore", 0, {1}, false, {0, 1}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CountCase {
    const char* name;
    int mode;
    int breaker;  // who pots the 9 and wins
    int finished;
    // Serves for both the counter and the number of reports on the wins board, as one frame adds
    // at most one of each.
    int wonVsComputer;
    bool sound;
};

class ResultStatistics : public ResultTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ResultStatistics, CountWhatTheFrameChanges) {
    const CountCase& c = GetParam();
    Begin(1, c.mode, c.breaker);
    g().gameServiceSignedIn = true;
    BreakerWinsFrame();
    ASSERT_EQ(g().frameWinner, c.breaker);
    EXPECT_EQ(GameController::gamesFinished, c.finished);
    // Default 0, because a frame between two players may leave the key unwritten. The potted total
    // below uses -1 instead, so there a key never written fails.
    EXPECT_EQ(eng::PlayerPrefs::GetInt(prefs::kGamesFinished, 0), c.finished);
    EXPECT_EQ(GameController::gamesWonVsComputer, c.wonVsComputer);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(prefs::kGamesWonVsComputer, 0), c.wonVsComputer);
    EXPECT_EQ(Reports(Board(GameController::kWinsBoard)), c.wonVsComputer);
    EXPECT_EQ(g().IsInvoking("PlayResultSound"), c.sound);
    // Every frame end stores and reports the running totals.
    EXPECT_EQ(Reports(Board(GameController::kPottedBoard)), 1);
    EXPECT_EQ(Reports(Board(GameController::kPlayTimeBoard)), 1);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(prefs::kPottedTotal, -1), GameController::pottedTotal);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResultStatistics,
                         ::testing::Values(CountCase{"TwoPlayersCountNoGame", 1, 1, 0, 0, true},
                                           CountCase{"WinAgainstTheComputer", 0, 0, 1, 1, true},
                                           CountCase{"TheComputerWinsSilently", 0, 1, 1, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ================================================================ from the result on

TEST_F(ResultTest, EightBallFrameEndsOnTheResultAndLeavesForTheMenu) {
    Begin(0, 1, 0);
    g().gameServiceSignedIn = true;
    // The break pots nothing, so the turn passes to Ben, who therefore plays the next shot.
    LegalBreak();
    Play({8, {}, {8}, false, false});  // Ben pots the 8 on an open table: Ann wins
    EXPECT_EQ(LastBanner(), h.text("FrameOverMessage"));
    EXPECT_FALSE(g().gameOver) << "the result waits for the banner";
    h.bannerGone();
    EXPECT_TRUE(g().gameOver);
    EXPECT_TRUE(g().IsInvoking("PlayResultSound"));
    h.advance(1.f);
    EXPECT_EQ(h.screen(), g().screenNames[names::kMatchResultScreen]);
    EXPECT_EQ(g().frameWinner, 0);
    EXPECT_TRUE(BlurOn());
    EXPECT_FALSE(g().IsInvoking("PlayResultSound")) << "the sound has played";

    // The result's leave button: the time and pots went out with the result, not again.
    g().Invoke("QuitMatch", 0.f);
    h.advance(2.f);
    EXPECT_EQ(h.screen(), g().screenNames[names::kMainMenuScreen]);
    EXPECT_FALSE(g().gameOver);
    EXPECT_FALSE(BlurOn());
    EXPECT_EQ(Reports(Board(GameController::kPlayTimeBoard)), 1);
    EXPECT_EQ(Reports(Board(GameController::kPottedBoard)), 1);
    for (int i = 0; i < kBallCount; ++i) EXPECT_FALSE(g().balls[i]->activeSelf()) << "ball " << i + 1;
}

TEST_F(ResultTest, LeavingARunningFrameReportsItsTimeAndPots) {
    Begin(0, 1, 0);
    g().gameServiceSignedIn = true;
    Play({1, {}, {3}, false, false});
    // No frame end has sent anything yet, so here QuitMatch itself reports; after a finished frame
    // it must not do so a second time.
    g().QuitMatch();
    EXPECT_EQ(Reports(Board(GameController::kPlayTimeBoard)), 1);
    EXPECT_EQ(Reports(Board(GameController::kPottedBoard)), 1);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(prefs::kPottedTotal, -1), GameController::pottedTotal);
}

TEST_F(ResultTest, LeavingAMatchAgainstTheComputerTakesBackItsNameSuffix) {
    Begin(1, 0, 0);
    ASSERT_EQ(g().playerNames[1], "Ben" + h.text("ComputerSuffix"));
    BreakerWinsFrame();
    g().QuitMatch();
    EXPECT_EQ(g().playerNames[1], "Ben");
}

TEST_F(ResultTest, NextFrameClearsTheResult) {
    Begin(1, 1, 0, 1);
    BreakerWinsFrame();
    // A nine-ball win brings up the result at once; no banner has to leave first, unlike the
    // eight-ball frame above.
    ASSERT_TRUE(g().resultButtons[1]->activeSelf());
    g().NextFrameOrNewMatch();
    EXPECT_FALSE(g().gameOver);
    EXPECT_FALSE(BlurOn());
    EXPECT_EQ(g().framesPlayed, 1);
    // No breaker is passed, so the game's own choice stands.
    ToBreak();
    EXPECT_EQ(player(), 0) << "the winner breaks";
}

TEST_F(ResultTest, PlayTimeCountsWholeSecondsOfGameTime) {
    Begin(1, 1, 0);
    GameController::secondsPlayed = 0;
    const float start = eng::Time::time();
    g().playTimeStamp = static_cast<int>(start);
    // Measured from the whole second in the stamp, not from start. With start at 7.25 the stamp is
    // 7 and the clock moves to 9.90625: 2 whole seconds count and the stamp becomes 9.
    h.advance(static_cast<float>(g().playTimeStamp) + 2.90625f - start);  // the stamp and 2.9 s
    g().UpdatePlayTime();
    EXPECT_EQ(GameController::secondsPlayed, 2);
    const int stamp = g().playTimeStamp;
    EXPECT_EQ(static_cast<float>(stamp), std::floor(eng::Time::time()));
    // In the same example the clock goes from 9.90625 to 10.5, less than a second, yet 10 - 9 adds
    // one, since the stamp sits on a whole second and so keeps the remainder. Both steps are
    // multiples of 1/32, which a float holds exactly.
    h.advance(0.59375f);  // now 3.5 s past the first stamp: the fraction left over counts
    g().UpdatePlayTime();
    EXPECT_EQ(GameController::secondsPlayed, 3);
    EXPECT_EQ(g().playTimeStamp, stamp + 1);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(prefs::kSecondsPlayed, -1), 3);
    EXPECT_EQ(GameController::playTimeText, GameController::FormatDuration(3));
}

}  // namespace
}  // namespace feltline::testing
