// Matches, frames, racks and the break.
#include <gtest/gtest.h>

#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "game/screens/message_banner.h"
#include "game/screens/message_dialog.h"
#include "tests/game/test_scene.h"

namespace feltline {
namespace {

namespace n = names;
using testing::RackSpot;
using testing::TestGame;

// Starts matches the way the menus do and checks what a rack leaves behind: where the balls stand,
// what the display shows, who breaks and what a restart clears. SetUp gives each test its own
// settled game; type and mode are chosen before StartNewMatch, which racks and then announces the
// breaker on a timer. Tests either let that time run or call StartBreak, ContinueAfterBanner or
// ResetGroupsAndTurn directly. The breaker and the banner text are static members, not part of the
// game object.
class Racks : public ::testing::Test {
protected:
    void SetUp() override {
        t.LoadAndSettle();
        g = t.game;
        // With the intro screen on, StartNewMatch would stop there, and Start would never settle
        // on the in-game screen.
        g->showIntroScreen = false;
    }
    // Starts a match of the type and mode, as the menu buttons do, and waits for the in-game screen. A new
    // match length is chosen on the set-up screen, where its options are.
    void Start(int type, int mode, int frameOption = 0) {
        // The default 0 is a real choice, not "leave as it is": after Start(0, 1, 1) a call
        // Start(4, 2) finds 1 != 0 and goes through the set-up screen again to put the length back
        // to one frame.
        if (frameOption != g->frameOptionIndex) {
            const std::string setup = t.ScreenName(n::kMatchSetupScreen);
            g->GoToScreen(setup);
            ASSERT_TRUE(t.SettleOn(setup));
            g->SetMatchLength(frameOption);
        }
        g->SelectGameType(type);
        g->SelectPlayerMode(mode);
        g->StartNewMatch();
        ASSERT_TRUE(t.SettleOn(t.ScreenName(n::kInGameScreen)));
    }
    // Runs until the breaker's banner is up (2 s after the rack, which hid the banner).
    void RunToAnnouncement() {
        // The limit of 300 ticks turns a banner that never comes into a failure instead of an
        // endless loop. A banner already up ends the loop without a tick.
        for (int i = 0; i < 300 && !g->messageBannerObject->activeSelf(); ++i) t.Tick();
        ASSERT_TRUE(g->messageBannerObject->activeSelf());
    }

    TestGame t;
    GameController* g = nullptr;
};

// The six types run one after another in the same game, so each rack must also undo the one
// before: balls 10 to 15, hidden by type 1, have to be back for type 2.
TEST_F(Racks, EveryTypeRacksEachBallOnItsSpot) {
    for (int type = 0; type <= 5; ++type) {
        SCOPED_TRACE("game type " + std::to_string(type));
        Start(type, type >= 3 ? 2 : 1);
        for (int i = 0; i < kBallCount; ++i) {
            const eng::GameObject& ball = *g->balls[i];
            if (type == 1 && i >= 9) {
                // Nine-ball parks 10-15 below the table, hidden, where they stand.
                EXPECT_FALSE(ball.activeSelf()) << "ball " << i + 1;
                EXPECT_FLOAT_EQ(ball.transform().position().y, 2.f) << "ball " << i + 1;
                // Type 0 was racked just before and put ball i on spot i, so the x of that spot
                // shows that nine-ball left the ball's place alone and changed only its height.
                EXPECT_FLOAT_EQ(ball.transform().position().x, RackSpot(i).x) << "ball " << i + 1;
                continue;
            }
            // The order tables map a ball index to a spot index: in type 1 ball 4 (i = 3) belongs
            // on RackSpot(rackOrder9[3]), not on RackSpot(3). Types other than 1 and 2 rack ball i
            // on spot i.
            const int spot = type == 1 ? g->rackOrder9[i] : type == 2 ? g->rackOrder15[i] : i;
            EXPECT_TRUE(ball.activeSelf()) << "ball " << i + 1;
            EXPECT_EQ(ball.transform().position(), RackSpot(spot)) << "ball " << i + 1;
            EXPECT_EQ(g->ballBodies[i]->velocity(), eng::Vector3::zero());
            EXPECT_NE(g->ballBodies[i]->constraints() & kFreezePositionY, 0) << "ball " << i + 1;
            // The variant shows the second ball set.
            EXPECT_EQ(g->ballVariants[i][0]->activeSelf(), type != 2) << "ball " << i + 1;
            EXPECT_EQ(g->ballVariants[i][1]->activeSelf(), type == 2) << "ball " << i + 1;
        }
        EXPECT_EQ(g->type2TableObject->activeSelf(), type == 2);
        EXPECT_EQ(g->cueBall->position(), g->cueBallSpot);
        EXPECT_TRUE(g->cueBallModel->activeSelf());
        // Two separate flags: in types 3 to 5 the break counts as done from the rack on, yet the
        // frame is not running until the break has been handed over.
        EXPECT_EQ(g->breakDone, type >= 3);
        EXPECT_FALSE(g->frameRunning);
        EXPECT_TRUE(g->keepTurn);
        // The icon timer of the two eight-ball games runs for the whole frame.
        EXPECT_EQ(g->IsInvoking("CycleBallOnIcon"), type == 0);
        EXPECT_EQ(g->IsInvoking("ShowGroupIcon"), type == 2);
        EXPECT_TRUE(g->IsInvoking("AnnounceBreaker"));
    }
}

// The whole way from the start button to the break: rack, 2 s, the breaker's banner, 5 s of rest, the
// slide-out, and the break handed to whoever was drawn.
TEST_F(Racks, FromTheStartButtonToTheBreak) {
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE("player mode " + std::to_string(mode));
        g->SelectGameType(mode == 2 ? 5 : 0);
        g->SelectPlayerMode(mode);
        g->StartNewMatch();
        // The checks fall 1.9, 2.1, 6.9 and 7.9 s after the start. The banner is due at 2 s and
        // rests until about 7 s, so 6.9 s is still inside the rest and the last second leaves room
        // for the slide-out.
        t.RunFor(1.9f);
        EXPECT_TRUE(MessageBanner::message.empty());
        t.RunFor(0.2f);
        ASSERT_FALSE(MessageBanner::message.empty());
        EXPECT_TRUE(g->messageBannerObject->activeSelf());
        t.RunFor(4.8f);
        EXPECT_FALSE(g->frameRunning);  // still resting
        t.RunFor(1.f);
        EXPECT_FALSE(g->messageBannerObject->activeSelf());
        EXPECT_TRUE(g->frameRunning);
        // The breaker is drawn at random, so the expected outcome is worked out from the draw:
        // only mode 0 with player 1 gives the break to the computer.
        const bool computer = mode == 0 && GameController::currentPlayer == 1;
        EXPECT_EQ(g->ballInHand, !computer);
        EXPECT_EQ(g->opponentTurn, computer);
    }
}

TEST_F(Racks, NineBallReRacksOnlyBallsOneToNine) {
    Start(1, 1);
    for (int i = 9; i < kBallCount; ++i) g->balls[i]->transform().setPosition({40.f + i, 2.f, 0.f});
    g->balls[3]->transform().setPosition({5.f, kBallHeight, 5.f});
    g->ResetGroupsAndTurn();
    EXPECT_EQ(g->balls[3]->transform().position(), RackSpot(g->rackOrder9[3]));
    for (int i = 9; i < kBallCount; ++i) {
        EXPECT_FALSE(g->balls[i]->activeSelf());
        EXPECT_EQ(g->balls[i]->transform().position(), eng::Vector3(40.f + i, 2.f, 0.f));
    }
}

TEST_F(Racks, DisplayOfTheGamesPlayedAlone) {
    Start(3, 2);
    EXPECT_EQ(g->timeLimit, 240);
    EXPECT_EQ(g->clockText->text, GameController::FormatClock(240));
    EXPECT_EQ(g->multiplierText->text, std::string(texts::kMultiplierPrefix) + "1");
    EXPECT_EQ(g->scoreText->text, "0");
    EXPECT_TRUE(g->potIcons[5]->gameObject().activeSelf());
    EXPECT_EQ(g->potIcons[5]->sprite, g->ballIcons[kEmptyBallIcon]);
    EXPECT_FALSE(g->scorePanel->activeSelf());
    Start(4, 2);
    EXPECT_EQ(g->lives, 1);
    EXPECT_EQ(g->pocketOrder, std::vector<int>(15, 0));
    // In type 4 the clock text shows the lives, here 1, and no time.
    EXPECT_EQ(g->clockText->text, "1");
    EXPECT_FALSE(g->multiplierText->gameObject().activeSelf());
    EXPECT_TRUE(g->orderCells[14]->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(g->orderCells[14]->color.a, 0.3f);
    EXPECT_TRUE(g->scorePanel->activeSelf());
    Start(0, 1);
    EXPECT_FALSE(g->scoreText->gameObject().activeSelf());
    EXPECT_FALSE(g->orderCells[14]->gameObject().activeSelf());
    EXPECT_FALSE(g->scorePanel->activeSelf());
}

TEST_F(Racks, AnnouncementNamesTheBreaker) {
    Start(0, 1, 0);  // one frame: no frame prefix
    RunToAnnouncement();
    EXPECT_EQ(MessageBanner::message, g->playerNames[GameController::currentPlayer] + std::string(texts::kBreakSuffix));
    EXPECT_FLOAT_EQ(MessageBanner::seconds, 5.f);

    Start(0, 1, 1);  // three frames: frame 1 first
    RunToAnnouncement();
    EXPECT_EQ(MessageBanner::message, std::string(texts::kFramePrefix) + "1" + std::string(texts::kFrameMiddle) +
                                          g->playerNames[GameController::currentPlayer] +
                                          std::string(texts::kBreakSuffix));

    // A later frame: the previous winner breaks.
    g->framesPlayed = 1;
    g->frameWinner = 1;
    g->NextFrameOrNewMatch();
    RunToAnnouncement();
    EXPECT_EQ(GameController::currentPlayer, 1);
    // framesPlayed counts finished frames, so 1 gives frame 2 in the text. The winner takes the
    // break without a draw, and the text ends with kTurnSuffix instead of the kBreakSuffix of a
    // first frame.
    EXPECT_EQ(MessageBanner::message, std::string(texts::kFramePrefix) + "2" + std::string(texts::kFrameMiddle) +
                                          g->playerNames[1] + std::string(texts::kTurnSuffix));

    Start(4, 2);
    RunToAnnouncement();
    EXPECT_EQ(GameController::currentPlayer, 0);
    EXPECT_EQ(MessageBanner::message, std::string(texts::kOrderStartMessage));
}

TEST_F(Racks, TheFirstFrameDrawsEitherBreaker) {
    Start(0, 1);
    std::array<int, 2> breaks{};
    for (int i = 0; i < 16; ++i) {
        // With no frame played yet, each call draws again. A fair draw gives the same player 16
        // times in a row once in 32768 runs (2 / 2^16).
        g->AnnounceBreaker();
        ++breaks.at(GameController::currentPlayer);
    }
    EXPECT_GT(breaks[0], 0);
    EXPECT_GT(breaks[1], 0);
}

TEST_F(Racks, IntroScreenHoldsTheAnnouncementBack) {
    g->showIntroScreen = true;
    g->StartNewMatch();
    ASSERT_TRUE(t.SettleOn(t.ScreenName(n::kIntroScreen)));
    EXPECT_FALSE(g->IsInvoking("AnnounceBreaker"));
    t.RunFor(3.f);
    EXPECT_TRUE(MessageBanner::message.empty());
}

TEST_F(Racks, AHumanBreaksWithBallInHandAndTheClockStarts) {
    Start(0, 1);
    t.RunFor(1.f);
    // Set after Start and just before StartBreak, because AnnounceBreaker draws the player and
    // would overwrite an earlier choice.
    GameController::currentPlayer = 0;
    g->StartBreak();
    EXPECT_TRUE(g->frameRunning);
    EXPECT_TRUE(g->ballInHand);
    EXPECT_FALSE(g->opponentTurn);
    // Game time cut to whole seconds: a break at 3.7 s stores 3. No tick runs between StartBreak
    // and this line, so both read the same time.
    EXPECT_EQ(g->clockStart, static_cast<int>(eng::Time::time()));
}

TEST_F(Racks, TheComputerBreaksFromTheHeadLine) {
    for (int type : {0, 2}) {
        const float half = type == 2 ? 4.5f : 8.f;
        // Both start beyond the opposite end of the line, so the first break replaces them. With
        // half = 8 the 20 breaks must then reach below -4 and above 4.
        float lo = 100.f, hi = -100.f;
        for (int i = 0; i < 20; ++i) {
            Start(type, 0);
            GameController::currentPlayer = 1;
            g->StartBreak();
            const eng::Vector3 p = g->cueBall->position();
            EXPECT_GE(p.x, -half);
            EXPECT_LE(p.x, half);
            EXPECT_EQ(p.z, g->cueBallSpot.z);
            EXPECT_EQ(g->cueRoot->position(), p);
            lo = std::min(lo, p.x);
            hi = std::max(hi, p.x);
            EXPECT_FALSE(g->ballInHand);
            EXPECT_TRUE(g->opponentTurn);
            EXPECT_EQ(eng::Application::sleepTimeout(), eng::SleepTimeout::NeverSleep);
        }
        EXPECT_LT(lo, -half / 2.f) << "type " << type;  // spread over the line, not one point
        EXPECT_GT(hi, half / 2.f) << "type " << type;
    }
}

TEST_F(Racks, ContinueAfterBannerRunsEveryStepThatApplies) {
    Start(0, 0);
    GameController::currentPlayer = 0;
    g->aiShotDeferred = true;
    g->endPending = true;
    g->ContinueAfterBanner();
    EXPECT_TRUE(g->frameRunning);  // the break
    EXPECT_TRUE(g->ballInHand);
    EXPECT_FALSE(g->aiShotDeferred);  // the deferred computer shot, taken up in the same call
    // With the frame running only the later steps apply.
    g->aiShotDeferred = true;
    g->ContinueAfterBanner();
    EXPECT_FALSE(g->aiShotDeferred);
}

TEST_F(Racks, ANewRackDropsAComputerShotHeldForTheOldBanner) {
    Start(2, 0);
    g->aiShotDeferred = true;  // the computer waits for a banner of the old rack
    g->StartNewMatch();        // a restart
    EXPECT_FALSE(g->aiShotDeferred);
    RunToAnnouncement();
    // Set only after the announcement, whose draw would otherwise decide. ContinueAfterBanner
    // takes up a deferred shot in the same call as the break, so a flag left from the old rack
    // could turn the human's break into a computer turn.
    GameController::currentPlayer = 0;  // the human breaks
    g->ContinueAfterBanner();
    EXPECT_TRUE(g->ballInHand);
    EXPECT_FALSE(g->opponentTurn);
}

TEST_F(Racks, EmptyNamesOnASetUpScreenStopTheRack) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE("player mode " + std::to_string(mode));
        g->GoToScreen(t.ScreenName(mode == 2 ? n::kSoloSetupScreen : n::kMatchSetupScreen));
        ASSERT_TRUE(t.SettleOn(t.ScreenName(mode == 2 ? n::kSoloSetupScreen : n::kMatchSetupScreen)));
        g->SelectPlayerMode(mode);
        g->SelectGameType(0);
        g->nameFields[0]->setText("Ann");
        // Blanks alone count as empty. In mode 1 nameFields[0] is filled, so one blank name is
        // enough to stop the match.
        g->nameFields[1]->setText("   ");
        g->singleNameField->setText("   ");
        g->StartNewMatch();
        EXPECT_EQ(MessageDialog::message, std::string(texts::kEmptyNameOpening) +
                                              std::string(mode == 2 ? "" : texts::kSecondsUnit) +
                                              std::string(texts::kEmptyNameClosing));
        EXPECT_FALSE(g->IsInvoking("AnnounceBreaker"));  // no rack was set up
        EXPECT_FALSE(g->balls[0]->activeSelf());
        ASSERT_TRUE(t.SettleOn(t.ScreenName(n::kDialogScreen)));
        g->GoToScreen(t.ScreenName(n::kMainMenuScreen));
        ASSERT_TRUE(t.SettleOn(t.ScreenName(n::kMainMenuScreen)));
    }
}

TEST_F(Racks, TheComputerSuffixIsAddedOnce) {
    g->GoToScreen(t.ScreenName(n::kMatchSetupScreen));
    ASSERT_TRUE(t.SettleOn(t.ScreenName(n::kMatchSetupScreen)));
    g->nameFields[0]->setText("  Ann ");
    g->nameFields[1]->setText("Bob");
    g->SelectPlayerMode(0);
    g->StartNewMatch();
    EXPECT_EQ(g->playerNames[0], "Ann");
    EXPECT_EQ(g->playerNames[1], "Bob" + std::string(texts::kComputerSuffix));
    ASSERT_TRUE(t.SettleOn(t.ScreenName(n::kInGameScreen)));
    g->StartNewMatch();  // from the in-game screen: no name check, no second suffix
    EXPECT_EQ(g->playerNames[1], "Bob" + std::string(texts::kComputerSuffix));
}

TEST_F(Racks, NextFrameOrNewMatch) {
    Start(0, 1, 1);
    // Option 1 is a match of three frames: after 1 of 3 the call racks the next frame and keeps
    // the tally, after 3 of 3 it starts a new match with both counts at 0.
    g->framesPlayed = 1;
    g->framesWon = {1, 0};
    g->NextFrameOrNewMatch();
    EXPECT_EQ(g->framesPlayed, 1);  // the next frame of the same match
    EXPECT_EQ(g->framesWon[0], 1);
    g->framesPlayed = 3;  // decided
    g->NextFrameOrNewMatch();
    EXPECT_EQ(g->framesPlayed, 0);
    EXPECT_EQ(g->framesWon, (std::array<int, 2>{0, 0}));
    Start(3, 2);
    g->framesPlayed = 0;
    g->score = 12;
    g->NextFrameOrNewMatch();  // alone: always a new game
    EXPECT_EQ(g->score, 0);
}

TEST_F(Racks, AFailedBreakIsRackedAgainForTheSameBreaker) {
    Start(0, 1);
    g->shotAllowed = false;
    g->shotsThisRack = 1;
    g->groupsDecided = true;
    g->balls[0]->transform().setPosition({1.f, kBallHeight, 1.f});
    // The state of a broken-off rack, put in by hand. ResetGroupsAndTurn must clear the flags and
    // bring the balls back but leave currentPlayer alone, since no new draw is due.
    GameController::currentPlayer = 1;
    g->ResetGroupsAndTurn();
    EXPECT_TRUE(g->shotAllowed);
    EXPECT_EQ(g->shotsThisRack, 0);
    EXPECT_FALSE(g->groupsDecided);
    EXPECT_EQ(GameController::currentPlayer, 1);
    EXPECT_TRUE(g->aimControlsShown);
    EXPECT_EQ(g->balls[0]->transform().position(), RackSpot(0));
}

}  // namespace
}  // namespace feltline
