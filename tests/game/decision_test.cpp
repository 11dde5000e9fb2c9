// The end-of-shot decision for the six game types, through the harness: shots described as the table
// reports them, and what the players are told and left with afterwards.
#include <gtest/gtest.h>

#include <cmath>

#include "content/vocabulary/names.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/ui/graphic.h"
#include "game/screens/message_banner.h"
#include "tests/game/rules_fixture.h"

namespace feltline::testing {
namespace {

const eng::Vector3 kBreakSpot{0.f, kBallHeight, -14.f};  // where Begin puts a human breaker's cue ball

// ================================================================ the break rule, game types 0, 1 and 2

struct BreakCase {
    // Becomes the suffix of the test's name through the lambda at the end of the table, so it has
    // to be unique within the suite and made of letters and digits alone, as GoogleTest demands.
    const char* name;
    int type;
    // Handed to Break as the number of object balls that reach a cushion. The break needs 4 in
    // types 0 and 1, and 2 in type 2, unless a pot or a scratch settles the matter first.
    int cushionBalls;
    std::vector<int> pots;
    bool scratch;
    // The expected verdict. It selects which half of the test runs: the early return for a break
    // that stands, or the long part that follows the replay.
    bool fails;
};

class BreakRule : public RulesTest, public ::testing::WithParamInterface<BreakCase> {};

// Player 0 breaks against player 1 in a two-player match. A break that stands is checked and left
// at once; a failed one is followed through its banner, the 3 s wait, the new rack and a second
// break, which has to be judged by the same rule.
TEST_P(BreakRule, FailedBreakIsPlayedAgainByTheSameBreaker) {
    const BreakCase& c = GetParam();
    Begin(c.type, 1, 0);
    Shot s = Break(1, c.cushionBalls);
    s.pots = c.pots;
    s.scratch = c.scratch;
    // Moving a ball by hand gives the later comparison with ballSpots something to prove: a ball
    // that had not left its spot would pass even if nothing were set up again.
    g().balls[1]->transform().setPosition({5.f, kBallHeight, 5.f});  // as if the break had moved it
    // The result is dropped on purpose. Reading the banners here uses up those of the opening, so
    // the next call returns just what the shot itself caused.
    NewBanners();
    Play(s);
    if (!c.fails) {
        EXPECT_TRUE(g().breakDone);
        EXPECT_TRUE(g().shotAllowed);
        EXPECT_FALSE(g().IsInvoking("ResetGroupsAndTurn"));
        // A pot keeps the table unless the cue ball went down too. With pots {5} and no scratch
        // player 0 goes on; four cushions without a pot, or a scratch, bring on player 1.
        const bool keeps = !c.pots.empty() && !c.scratch;
        EXPECT_EQ(player(), keeps ? 0 : 1);
        EXPECT_EQ(g().ballInHand, c.scratch);
        return;
    }
    // The number is part of the banner's text, and it is also the smallest count that passes.
    // Three cushions in type 0 fall short of 4, while two in type 2 are enough.
    const int required = c.type == 2 ? 2 : 4;
    EXPECT_EQ(NewBanners(), std::vector<std::string>{h.text("FailedBreakOpening") + std::to_string(required) +
                                                     h.text("FailedBreakClosing")});
    EXPECT_FLOAT_EQ(MessageBanner::seconds, 5.f);
    EXPECT_FALSE(g().shotAllowed);
    EXPECT_FALSE(g().breakDone);
    EXPECT_EQ(player(), 0);
    EXPECT_EQ(g().cueBall->position(), kBreakSpot) << "back where the break was struck";
    EXPECT_EQ(g().cueRoot->position(), kBreakSpot);

    // The two steps bracket the delay: at 2.9 s the table is still locked, at 3.1 s it is open.
    // One long step would not notice a rack that came back too early.
    h.advance(2.9f);
    EXPECT_FALSE(g().shotAllowed);
    h.advance(0.2f);
    EXPECT_TRUE(g().shotAllowed) << "the rack is set up again 3 s later";
    EXPECT_EQ(g().shotsThisRack, 0);
    EXPECT_EQ(player(), 0);
    // Types 1 and 2 look up the spot of the ball at index 1 in their own rack order; type 0 puts
    // it on the spot with its own index.
    const int spot = c.type == 1 ? g().rackOrder9[1] : c.type == 2 ? g().rackOrder15[1] : 1;
    EXPECT_EQ(g().balls[1]->transform().position(), g().ballSpots[spot]);
    EXPECT_FALSE(g().ballInHand);
    // The replayed break is judged as a break again.
    Play(Break(1, required));
    // Exactly the required number of cushions and no pot: the break now counts, and the turn
    // passes as after any shot that keeps nothing.
    EXPECT_TRUE(g().breakDone);
    EXPECT_EQ(player(), 1);
}

// The cushion counts sit on both sides of each limit, 3 and 4 for types 0 and 1, 1 and 2 for type
// 2. The rows with no cushion at all show that a pot or a scratch alone stops the break from being
// called failed.
INSTANTIATE_TEST_SUITE_P(Cases, BreakRule,
                         ::testing::Values(BreakCase{"EightBallThreeCushions", 0, 3, {}, false, true},
                                           BreakCase{"EightBallFourCushions", 0, 4, {}, false, false},
                                           BreakCase{"EightBallPotWithoutCushion", 0, 0, {5}, false, false},
                                           BreakCase{"EightBallScratchWithoutCushion", 0, 0, {}, true, false},
                                           BreakCase{"NineBallThreeCushions", 1, 3, {}, false, true},
                                           BreakCase{"NineBallFourCushions", 1, 4, {}, false, false},
                                           BreakCase{"NineBallPotWithoutCushion", 1, 0, {3}, false, false},
                                           BreakCase{"VariantOneCushion", 2, 1, {}, false, true},
                                           BreakCase{"VariantTwoCushions", 2, 2, {}, false, false},
                                           BreakCase{"VariantScratchWithoutCushion", 2, 0, {}, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// No ball reaches a cushion here, which would fail the break but for the scratch. The foul takes
// over: the turn passes with ball in hand instead of the rack being set up for the same player.
TEST_F(RulesTest, AFoulOnTheBreakCountsItAsDoneAndTakesEffect) {
    Begin(0, 1, 0);
    Shot s = Break(1, 0);
    s.scratch = true;
    Play(s);
    EXPECT_TRUE(g().breakDone);
    EXPECT_EQ(player(), 1);
    EXPECT_TRUE(g().ballInHand);
    EXPECT_EQ(g().cueBall->position(), g().cueBallSpot) << "a scratched cue ball is put on its spot";
    EXPECT_EQ(LastBanner(), TurnBanner(1));
}

class ComputersFailedBreak : public RulesTest, public ::testing::WithParamInterface<int> {};

// Mode 0 with breaker 1 gives the computer the break. Unlike a human's, its cue ball has no fixed
// place after a failed break, so x is tested as a range and z alone exactly.
TEST_P(ComputersFailedBreak, PutsItsCueBallOnTheHeadLine) {
    const int type = GetParam();
    Begin(type, 0, 1);
    ASSERT_TRUE(g().opponentTurn);
    // One ball short of the limit in each type: 1 of 2 in type 2, 3 of 4 in the others.
    Play(Break(1, type == 2 ? 1 : 3));
    const eng::Vector3 p = g().cueBall->position();
    // The range is narrower in type 2, 4.5 to either side of the middle against 8 in types 0 and
    // 1.
    EXPECT_LE(std::abs(p.x), type == 2 ? 4.5f : 8.f);
    EXPECT_FLOAT_EQ(p.z, g().cueBallSpot.z);
    EXPECT_FALSE(g().shotAllowed);
    h.advance(3.1f);
    EXPECT_TRUE(g().shotAllowed);
    EXPECT_TRUE(g().opponentTurn) << "the computer breaks again";
    // The computer still has the turn after the new rack, so the screen has to be kept awake
    // through the wait and beyond it.
    EXPECT_EQ(eng::Application::sleepTimeout(), eng::SleepTimeout::NeverSleep);
}

INSTANTIATE_TEST_SUITE_P(GameTypes, ComputersFailedBreak, ::testing::Values(0, 1, 2));

// ================================================================ the eight-ball endings, types 0 and 2

struct EightCase {
    const char* name;
    int type;
    int groupDown;  // balls of the shooter's group down before the last shot; -1: the table is still open
    // A Shot in braces reads: first ball hit (0 for none), object balls that reached a cushion,
    // balls potted, whether the cue ball reached a cushion, and whether it was potted.
    Shot last;
    bool shooterWins;
};

class EightBallEnding : public RulesTest, public ::testing::WithParamInterface<EightCase> {};

// The shooter is player 1 throughout. An optional shot first brings the group to the wanted state,
// then the last shot pots the 8 and the frame must go to the shooter or to player 0.
TEST_P(EightBallEnding, DecidesTheFrame) {
    const EightCase& c = GetParam();
    Begin(c.type, 1, 0);
    LegalBreak();  // Ben is to play on an open table
    ASSERT_EQ(player(), 1);
    if (c.groupDown >= 1) {
        // One shot pots the whole run: groupDown 7 gives balls 1 to 7, all the solids, while 6
        // leaves the 7 on the table. Hitting the 1 first is legal on the open table, and the pots
        // keep the turn with Ben for the shot under test.
        Shot run{1, {}, {}, false, false};
        for (int n = 1; n <= c.groupDown; ++n) run.pots.push_back(n);
        Play(run);
        ASSERT_TRUE(g().groupsDecided);
        ASSERT_EQ(g().playerGroup[1], BallGroup::Solids);
        ASSERT_EQ(player(), 1);
    }
    NewBanners();
    Play(c.last);
    const int winner = c.shooterWins ? 1 : 0;
    // Just the last banner is compared, so a message about the shot, such as one for a scratch,
    // may come before it.
    EXPECT_EQ(NewBanners().back(), h.text("FrameOverMessage"));
    EXPECT_FLOAT_EQ(MessageBanner::seconds, 3.f);
    EXPECT_EQ(g().frameWinner, winner);
    EXPECT_EQ(g().framesWon[winner], 1);
    EXPECT_EQ(g().framesWon[1 - winner], 0);
    EXPECT_EQ(g().framesPlayed, 1) << "one frame decides a one-frame match";
    // The result waits behind the banner here. Nine-ball differs: its wins are decided with
    // endPending false.
    EXPECT_TRUE(g().endPending);
    // Nothing of the rest of the decision runs: no turn change, no ball in hand.
    EXPECT_EQ(player(), 1);
    EXPECT_FALSE(g().ballInHand);
}

// Pots the 8 and nothing else, with no cushion touched. The callers vary the first ball hit and
// the scratch; whether the group is cleared comes from groupDown.
Shot EightLast(int first, bool scratch) { return {first, {}, {8}, false, scratch}; }

// Clearing the group and not scratching are what count. With 7 down the 8 wins even when the 12 is
// hit first; with 6 down, on an open table or with a scratch the same pot loses.
INSTANTIATE_TEST_SUITE_P(Cases, EightBallEnding,
                         ::testing::Values(EightCase{"OwnGroupClearedWins", 0, 7, EightLast(8, false), true},
                                           EightCase{"WrongFirstBallStillWins", 0, 7, EightLast(12, false), true},
                                           EightCase{"ScratchLoses", 0, 7, EightLast(8, true), false},
                                           EightCase{"GroupNotClearedLoses", 0, 6, EightLast(8, false), false},
                                           EightCase{"OpenTableLoses", 0, -1, EightLast(8, false), false},
                                           EightCase{"VariantOwnGroupClearedWins", 2, 7, EightLast(8, false), true},
                                           EightCase{"VariantScratchLoses", 2, 7, EightLast(8, true), false},
                                           EightCase{"VariantOpenTableLoses", 2, -1, EightLast(8, false), false}),
                         [](const auto& info) { return std::string(info.param.name); });

class EightOnTheBreak : public RulesTest, public ::testing::WithParamInterface<int> {};

// Potting the 8 on the break neither wins nor loses. The frame is started over, so besides the
// banner and the delay the test checks that the shot left no trace in the counters or groups.
TEST_P(EightOnTheBreak, RacksAgainForTheSameBreaker) {
    Begin(GetParam(), 1, 1);
    NewBanners();
    // The 4 goes down with the 8, so that the new rack also has an ordinary potted ball to bring
    // back and a group count to clear.
    Play({1, {2, 3}, {4, 8}, false, false});
    EXPECT_EQ(NewBanners(), std::vector<std::string>{h.text("EightOnBreakMessage")});
    EXPECT_FLOAT_EQ(MessageBanner::seconds, 5.f);
    EXPECT_FALSE(g().endPending);
    EXPECT_EQ(g().framesPlayed, 0);
    EXPECT_FALSE(g().shotAllowed);
    EXPECT_EQ(g().cueBall->position(), kBreakSpot);
    h.advance(3.1f);
    EXPECT_TRUE(g().shotAllowed);
    EXPECT_EQ(player(), 1);
    // Shots name balls from 1, the arrays count from 0: balls[7] is the 8 and balls[3] is the 4.
    EXPECT_TRUE(g().balls[7]->activeSelf());
    EXPECT_TRUE(g().balls[3]->activeSelf());
    EXPECT_EQ(g().pocketedThisRack, 0);
    EXPECT_EQ(g().groupPocketed, (std::array<int, 2>{0, 0}));
    EXPECT_FALSE(g().groupsDecided);
}

INSTANTIATE_TEST_SUITE_P(GameTypes, EightOnTheBreak, ::testing::Values(0, 2));

TEST_F(RulesTest, ThreeFrameMatchIsWonAtTwoFrames) {
    // Nine-ball frames are quick: the 9 potted on a legal break wins at once.
    Begin(1, 1, 0, 1);
    // No cushion is reached, but the pot makes the break good, and hitting the 1 first makes it
    // legal, so the nine takes the frame.
    Play({1, {}, {9}, false, false});
    EXPECT_EQ(g().framesWon, (std::array<int, 2>{1, 0}));
    EXPECT_EQ(g().framesPlayed, 1) << "the match goes on";
    // Called directly in place of the players going on from the result; ToBreak then brings the
    // new frame to the point where the break can be played.
    g().NextFrameOrNewMatch();
    ToBreak();
    EXPECT_EQ(player(), 0) << "the winner breaks the next frame";
    EXPECT_EQ(LastBanner(), h.text("FramePrefix") + "2" + h.text("FrameMiddle") + "Ann" + h.text("TurnSuffix"));
    Play({1, {}, {9}, false, false});
    EXPECT_EQ(g().framesWon, (std::array<int, 2>{2, 0}));
    // The count goes from 1 to 3 although two frames were played: with two wins the third frame
    // cannot change the result, so the match is put at its full length.
    EXPECT_EQ(g().framesPlayed, 3) << "two frames of three decide the match";
}

// ================================================================ groups

struct GroupCase {
    const char* name;
    // Mode 0 is a match against the computer, mode 1 one between two people. The ball is the
    // number potted to take the group: 1 to 7 for the first group, 9 to 15 for the second.
    int type, mode, ball;
    // Key of the expected text. The first index is 0 for type 0 and 1 for type 2, the second is
    // the group: ball 15 in type 2 gives GroupTexts[1][1].
    const char* group;
};

class GroupBanner : public RulesTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupBanner, AnnouncesTheShootersGroup) {
    const GroupCase& c = GetParam();
    Begin(c.type, c.mode, 0);
    LegalBreak();  // Ben, or the computer, is to play
    NewBanners();
    Play(Pot(c.ball));
    const std::string opening =
        c.mode == 0 ? g().playerNames[1] + h.text("ComputerGroupAnnouncement") : h.text("ShooterGroupOpening");
    // The whole list is compared: the shooter keeps the table, so no turn banner may come with the
    // announcement.
    EXPECT_EQ(NewBanners(), std::vector<std::string>{opening + h.text(c.group)});
    EXPECT_FLOAT_EQ(MessageBanner::seconds, 4.f);
    EXPECT_TRUE(g().groupsDecided);
    // Already down again, though this very shot assigned the groups; the flag must not carry over
    // into the next decision.
    EXPECT_FALSE(g().groupsAssignedThisShot);
    EXPECT_EQ(player(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, GroupBanner,
                         ::testing::Values(GroupCase{"EightBallStripes", 0, 1, 10, "GroupTexts[0][1]"},
                                           GroupCase{"EightBallComputersSolids", 0, 0, 3, "GroupTexts[0][0]"},
                                           GroupCase{"VariantReds", 2, 1, 3, "GroupTexts[1][0]"},
                                           GroupCase{"VariantYellows", 2, 1, 15, "GroupTexts[1][1]"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RulesTest, AFoulInTheDecidingShotLeavesTheGroupsOpen) {
    Begin(0, 1, 0);
    LegalBreak();
    // Ben pots the 3 but scratches. Without the scratch this pot would give him the solids; with
    // it the table stays open and the turn goes to Ann.
    Play({3, {}, {3}, false, true});
    EXPECT_FALSE(g().groupsDecided);
    EXPECT_FALSE(g().groupsAssignedThisShot);
    EXPECT_EQ(player(), 0);
    // The next pot decides them again.
    h.endBallInHand(0.f, 0.f);
    // Ann is now at the table, and the 12 gives her the stripes. The open table therefore really
    // accepts a new choice, for the other player and the other group.
    Play(Pot(12));
    EXPECT_TRUE(g().groupsDecided);
    EXPECT_EQ(g().playerGroup[0], BallGroup::Stripes);
}

// ================================================================ fouls of a shot that kept nothing

struct NothingCase {
    const char* name;
    int type;
    Shot shot;
    const char* reason;  // nullptr: no foul
};

class NothingKept : public RulesTest, public ::testing::WithParamInterface<NothingCase> {};

// After a legal break Ben plays one shot without a pot. Whether or not it is a foul the turn
// passes, so the verdict shows in the foul flag, the opening of the banner and the ball in hand.
TEST_P(NothingKept, NoBallOrNoCushionIsAFoulWhoseReasonOpensTheNextBanner) {
    const NothingCase& c = GetParam();
    Begin(c.type, 1, 0);
    LegalBreak();
    ASSERT_EQ(player(), 1);
    NewBanners();
    Play(c.shot);
    EXPECT_EQ(player(), 0);
    EXPECT_EQ(g().foul, c.reason != nullptr);
    const std::string prefix = c.reason ? h.text(c.reason) : std::string();
    const std::vector<std::string> banners = NewBanners();
    // Has to be fatal, since front() on an empty vector is undefined.
    ASSERT_FALSE(banners.empty());
    // Compares the first banner alone, because a foul in type 2 is followed by another one for the
    // two visits.
    EXPECT_EQ(banners.front(), prefix + TurnBanner(0));
    EXPECT_TRUE(g().messagePrefix.empty()) << "the reason is used once";
    // Ball in hand follows every foul, except in the variant, where only a scratch gives it.
    EXPECT_EQ(g().ballInHand, c.reason != nullptr && c.type != 2);
}

// Any one contact with a cushion is enough, by the cue ball or by an object ball. Missing every
// ball is a foul even when the cue ball reached a cushion, and when both faults apply, as in
// NineBallNoBallHit, the missing ball gives the reason.
INSTANTIATE_TEST_SUITE_P(
    Cases, NothingKept,
    ::testing::Values(NothingCase{"NoBallHit", 0, {0, {}, {}, true, false}, "NoBallHitReason"},
                      NothingCase{"NoCushion", 0, {3, {}, {}, false, false}, "NoCushionReason"},
                      NothingCase{"CueBallReachedACushion", 0, {3, {}, {}, true, false}, nullptr},
                      NothingCase{"ObjectBallReachedACushion", 0, {3, {5}, {}, false, false}, nullptr},
                      NothingCase{"NineBallNoBallHit", 1, {0, {}, {}, false, false}, "NoBallHitReason"},
                      NothingCase{"NineBallNoCushion", 1, {1, {}, {}, false, false}, "NoCushionReason"},
                      NothingCase{"VariantNoCushion", 2, {3, {}, {}, false, false}, "NoCushionReason"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RulesTest, PottingOnlyTheOpponentsBallWithoutACushionIsAFoul) {
    // The test is on keeping the turn, not on potting nothing.
    Begin(0, 1, 0);
    LegalBreak();
    Play(Pot(3));  // Ben takes the solids
    NewBanners();
    // The 3 is Ben's own ball, so the first contact is right and a pot did happen. The 10 is not
    // his, though: the turn is lost, and with no cushion reached the shot is a foul.
    Play({3, {}, {10}, false, false});
    EXPECT_TRUE(g().foul);
    EXPECT_EQ(player(), 0);
    EXPECT_EQ(NewBanners(), std::vector<std::string>{h.text("NoCushionReason") + TurnBanner(0)});
}

// A reason normally opens the next turn banner, but the computer's turn has none. The test follows
// the stored reason until a later decision drops it.
TEST_F(RulesTest, AgainstTheComputerTheReasonWaitsForTheNextDecision) {
    Begin(0, 0, 0);
    LegalBreak();
    Play(Miss(3));  // the computer's miss
    ASSERT_EQ(player(), 0);
    NewBanners();
    Play({3, {}, {}, false, false});  // no cushion: the computer takes over without a turn banner
    ASSERT_EQ(player(), 1);
    EXPECT_TRUE(NewBanners().empty());
    EXPECT_EQ(g().messagePrefix, h.text("NoCushionReason"));
    h.endBallInHand(0.f, 0.f);  // the computer places its ball in hand
    Play(Miss(3));
    // Had the reason survived, this banner would open with NoCushionReason and blame the
    // computer's clean miss for the human's earlier foul.
    EXPECT_EQ(NewBanners(), std::vector<std::string>{TurnBanner(0)}) << "the next decision cleared it";
}

// ================================================================ nine-ball

struct NineCase {
    const char* name;
    std::vector<int> before;  // potted by Ben in a clean shot first
    Shot last;
    int winner;       // -1: the nine is re-spotted and play goes on
    // Counted from 0, so 0 is the 1 and 8 is the nine itself. Rows with a winner end the test
    // before this is read.
    int lowestAfter;  // index of the lowest ball once the nine is back
};

class NineBallEnding : public RulesTest, public ::testing::WithParamInterface<NineCase> {};

// Ben either pots the listed balls first or plays the last shot straight away. A decided frame is
// checked and left early; otherwise the nine has to be back on its spot, at rest and ready for
// play.
TEST_P(NineBallEnding, WinsOrComesBack) {
    const NineCase& c = GetParam();
    Begin(1, 1, 0);
    LegalBreak();
    ASSERT_EQ(player(), 1);
    if (!c.before.empty()) {
        // The first ball of the list is hit first, and it is the lowest on the table, so the shot
        // is legal and its pots leave Ben at the table.
        Play({c.before.front(), {}, c.before, false, false});
        ASSERT_EQ(player(), 1);
    }
    NewBanners();
    Play(c.last);
    if (c.winner >= 0) {
        EXPECT_EQ(g().frameWinner, c.winner);
        EXPECT_EQ(g().framesWon[c.winner], 1);
        EXPECT_EQ(g().framesPlayed, 1);
        EXPECT_FALSE(g().endPending) << "the result follows at once, without a banner";
        // A win brings no banner at all; a frame lost by a scratch shows the scratch message and
        // nothing more.
        const std::vector<std::string> expected =
            c.last.scratch ? std::vector<std::string>{h.text("ScratchMessage")} : std::vector<std::string>{};
        EXPECT_EQ(NewBanners(), expected);
        return;
    }
    EXPECT_TRUE(g().balls[8]->activeSelf());
    EXPECT_EQ(g().balls[8]->transform().position(), g().ballSpots[8]);
    EXPECT_EQ(g().ballBodies[8]->velocity(), eng::Vector3::zero());
    // The constraints are a bit mask, so just the one bit is tested: with vertical movement frozen
    // again the nine stays at the height of the cloth.
    EXPECT_NE(g().ballBodies[8]->constraints() & kFreezePositionY, 0);
    // The push is still only scheduled at this point, which is why the nine can be expected
    // exactly on its spot above.
    EXPECT_TRUE(g().IsInvoking("PushNineBallClear"));
    EXPECT_EQ(g().framesPlayed, 0);
    EXPECT_EQ(player(), 0);
    EXPECT_TRUE(g().ballInHand) << "the opponent gets ball in hand";
    EXPECT_EQ(g().lowestBall, c.lowestAfter);
}

// Legality hangs on the lowest ball: hitting the 3 while the 1 is up is a foul, so the nine comes
// back. Once the nine is itself the lowest there is no second chance, and a scratch gives the
// frame to player 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, NineBallEnding,
    ::testing::Values(
        NineCase{"EarlyNineOnALegalShotWins", {}, {1, {}, {9}, false, false}, 1, 0},
        NineCase{"EarlyNineOnAFoulIsRespotted", {}, {3, {}, {9}, false, false}, -1, 0},
        NineCase{"EarlyNineWithAScratchIsRespotted", {}, {1, {}, {9}, false, true}, -1, 0},
        NineCase{"NineAsLowestWins", {1, 2, 3, 4, 5, 6, 7, 8}, {9, {}, {9}, false, false}, 1, 8},
        NineCase{"NineAsLowestLosesWithAScratch", {1, 2, 3, 4, 5, 6, 7, 8}, {9, {}, {9}, false, true}, 0, 8},
        // A foul shot that pots the remaining lower balls and the nine: the nine was not the
        // ball on, so it comes back.
        NineCase{"FoulThatClearsTheLowerBallsRespots", {1, 2, 3, 4, 5, 6}, {8, {}, {7, 8, 9}, false, false}, -1, 8}),
    [](const auto& info) { return std::string(info.param.name); });

// ================================================================ two visits in the variant

TEST_F(RulesTest, VariantFoulGivesTheIncomingPlayerTwoVisits) {
    Begin(2, 1, 0);
    LegalBreak();
    Play(Pot(3));  // Ben: solids, keeps the table
    NewBanners();
    // The 12 also reaches a cushion, so the wrong first ball is the one fault in this shot.
    Play({12, {12}, {}, false, false});  // Ben hits a yellow first: a foul, without ball in hand
    EXPECT_EQ(player(), 0);
    EXPECT_TRUE(g().twoVisits);
    EXPECT_FALSE(g().ballInHand);
    // The wrong ball gets a banner of its own ahead of the turn banner, unlike a missing cushion,
    // whose reason is put in front of the turn text.
    EXPECT_EQ(NewBanners(),
              (std::vector<std::string>{h.text("WrongBallMessage"), TurnBanner(0), "Ann" + h.text("TwoVisitsSuffix")}));
    EXPECT_TRUE(g().messagePanel->activeSelf());
    EXPECT_EQ(g().messageText->text, h.text("TwoVisitsNote"));

    // One clean miss keeps the table, once.
    Play(Miss(10));
    // Ben holds the solids, so the 10 is Ann's own ball and the miss is no foul. It uses up the
    // extra visit: the flag falls while the turn stays.
    EXPECT_EQ(player(), 0);
    EXPECT_FALSE(g().twoVisits);
    Play(Miss(10));
    // With no visit left a second clean miss passes the turn in the ordinary way, and Ben gets no
    // two visits, because there was no foul.
    EXPECT_EQ(player(), 1);
    EXPECT_FALSE(g().twoVisits);
}

struct VisitFoulCase {
    const char* name;
    Shot shot;
    bool ballInHand;
};

class TwoVisitsEnded : public RulesTest, public ::testing::WithParamInterface<VisitFoulCase> {};

// Repeats the foul that gives Ann two visits, then lets her foul on the first of them. The flag is
// still true afterwards, but now it belongs to Ben, which the last banner confirms.
TEST_P(TwoVisitsEnded, ByAFoulThatPassesThemOn) {
    const VisitFoulCase& c = GetParam();
    Begin(2, 1, 0);
    LegalBreak();
    Play(Pot(3));
    Play({12, {12}, {}, false, false});
    ASSERT_TRUE(g().twoVisits);
    ASSERT_EQ(player(), 0);
    Play(c.shot);
    EXPECT_EQ(player(), 1) << "the visits end at once";
    EXPECT_TRUE(g().twoVisits) << "and pass to the other player";
    EXPECT_EQ(LastBanner(), "Ben" + h.text("TwoVisitsSuffix"));
    EXPECT_EQ(g().ballInHand, c.ballInHand);
}

// Each shot has a single fault: the scratch hits Ann's own 10 and reaches a cushion, NoBallHit has
// the cue ball reach one, NoCushion starts with the right ball. Of the three only the scratch
// gives ball in hand.
INSTANTIATE_TEST_SUITE_P(Cases, TwoVisitsEnded,
                         ::testing::Values(VisitFoulCase{"Scratch", {10, {10}, {}, false, true}, true},
                                           VisitFoulCase{"NoBallHit", {0, {}, {}, true, false}, false},
                                           VisitFoulCase{"NoCushion", {10, {}, {}, false, false}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ================================================================ the timed game

TEST_F(RulesTest, TimedMultiplierCashesRunsAtAMiss) {
    Begin(3, 2);
    Play({1, {}, {1, 2, 3}, false, false});
    EXPECT_FLOAT_EQ(g().multiplier, 1.f) << "a run is cashed at the miss";
    EXPECT_EQ(g().potStreak, 3);
    Play(Miss(4));
    // Each ball of the run is worth a half: 1 + 3 x 0.5 = 2.5.
    EXPECT_FLOAT_EQ(g().multiplier, 2.5f);
    EXPECT_EQ(g().multiplierText->text, h.text("MultiplierPrefix") + "2.5");
    EXPECT_EQ(g().potStreak, 0);
    for (auto& icon : g().potIcons) EXPECT_EQ(icon->sprite, g().ballIcons[kEmptyBallIcon]);
    Play(Miss(4));
    EXPECT_FLOAT_EQ(g().multiplier, 2.f) << "a miss without a run takes half";
    // From 2 the three misses give 1.5, then 1, then 1 again; the third one tests the lower limit.
    Play(Miss(4));
    Play(Miss(4));
    Play(Miss(4));
    EXPECT_FLOAT_EQ(g().multiplier, 1.f) << "never below one";
    EXPECT_EQ(g().multiplierText->text, h.text("MultiplierPrefix") + "1");
}

TEST_F(RulesTest, TimedRunOfSixIsCashedAtOnce) {
    Begin(3, 2);
    Play({1, {}, {1, 2, 3, 4, 5, 6}, false, false});
    // Six balls reach the limit of a run, so 1 + 6 x 0.5 = 4 is credited without waiting for a
    // miss, and the streak starts from 0.
    EXPECT_FLOAT_EQ(g().multiplier, 4.f);
    EXPECT_EQ(g().potStreak, 0);
    Play({7, {}, {7, 9, 10, 11, 12}, false, false});
    EXPECT_FLOAT_EQ(g().multiplier, 4.f) << "a run of five waits";
    EXPECT_EQ(g().potStreak, 5);
}

TEST_F(RulesTest, TimedScratchWithoutAPotCostsTheMultiplierTwice) {
    Begin(3, 2);
    g().multiplier = 3.f;
    // The lost half is taken once for the shot without a pot and once for the scratch: 3 - 0.5 -
    // 0.5 = 2.
    Play({1, {1}, {}, false, true});
    EXPECT_FLOAT_EQ(g().multiplier, 2.f);
    EXPECT_TRUE(g().ballInHand);
}

TEST_F(RulesTest, TimedMultiplierKeepsOneDecimal) {
    Begin(3, 2);
    g().multiplier = 1.29f;
    Play(Pot(1));
    // The second decimal is cut off, not rounded: 1.29 would round to 1.3. A pot is played because
    // a miss would change the value by a half as well.
    EXPECT_FLOAT_EQ(g().multiplier, 1.2f);
    EXPECT_EQ(g().multiplierText->text, h.text("MultiplierPrefix") + "1.2");
}

TEST_F(RulesTest, TimedClearedRackIsRackedAgain) {
    Begin(3, 2);
    Shot all{1, {}, {}, false, false};
    // The 8 goes down among the others, as it has no special part in this game.
    for (int n = 1; n <= 15; ++n) all.pots.push_back(n);
    Play(all);
    EXPECT_EQ(g().racksCleared, 1);
    EXPECT_EQ(g().pocketedThisRack, 0);
    EXPECT_EQ(g().shotsThisRack, 0);
    for (int i = 0; i < kBallCount; ++i) EXPECT_TRUE(g().balls[i]->activeSelf()) << "ball " << i + 1;
    EXPECT_EQ(g().cueBall->position(), g().cueBallSpot);
    EXPECT_FALSE(g().gameOver);
    // Later pots add less time.
    const int time = g().timeLimit;
    Play(Pot(1));
    // The limit was read after the new rack, so the time earned by the first fifteen balls is
    // already in it, and the 9 s come from this one pot.
    EXPECT_EQ(g().timeLimit, time + 9);
}

TEST_F(RulesTest, TimedClockRunsOut) {
    Begin(3, 2);
    NewBanners();
    // Measures from the clock's own start, so that the time Begin has already used does not shift
    // the two moments tested.
    const auto elapsed = [&] { return eng::Time::time() - static_cast<float>(g().clockStart); };
    // Against a limit of 240 s this leaves 1.1 s; the next step of 0.2 s leaves 0.9 s, which ends
    // the game.
    h.advance(238.9f - elapsed());
    EXPECT_FALSE(g().gameOver) << "a second and more left";
    h.advance(0.2f);
    EXPECT_TRUE(g().gameOver) << "less than a second left counts as none";
    EXPECT_TRUE(g().endPending);
    EXPECT_EQ(NewBanners(), std::vector<std::string>{h.text("TimeUpMessage")});
}

// ================================================================ the order game

TEST_F(RulesTest, OrderGameEndsWithItsOneLife) {
    Begin(4, 2);
    Play(Pot(3));
    NewBanners();
    Play({1, {1}, {}, false, true});
    EXPECT_EQ(g().lives, 0);
    EXPECT_TRUE(g().gameOver);
    EXPECT_TRUE(g().endPending);
    EXPECT_EQ(NewBanners(), (std::vector<std::string>{h.text("OrderScratchMessage"), h.text("OrderGameOverMessage")}));
    // Losing the life takes nothing away: the score from the pot of the 3 stands.
    EXPECT_EQ(g().score, 3);
}

TEST_F(RulesTest, OrderGameEndsWithTheFifteenthBall) {
    Begin(4, 2);
    Shot all{1, {}, {}, false, false};
    // Fourteen balls leave the 15 alone on the table, so the game must go on after this shot and
    // end with the next.
    for (int n = 1; n <= 14; ++n) all.pots.push_back(n);
    Play(all);
    EXPECT_FALSE(g().gameOver);
    Play(Pot(15));
    EXPECT_TRUE(g().gameOver);
    EXPECT_EQ(LastBanner(), h.text("OrderGameOverMessage"));
}

// ================================================================ the practice game

TEST_F(RulesTest, PracticeClearedRackAsksToGoOn) {
    Begin(5, 2);
    Shot all{1, {}, {}, false, false};
    for (int n = 1; n <= 15; ++n) all.pots.push_back(n);
    Play(all);
    EXPECT_EQ(g().roundsCleared, 1);
    EXPECT_TRUE(g().aimControlsShown);
    EXPECT_FALSE(g().gameOver);
    // The question does not come up in the decision itself; time has to pass before the dialog
    // screen is on.
    h.advance(1.f);
    ASSERT_EQ(h.dialogs(), std::vector<std::string>{h.text("RackClearedMessage")});
    EXPECT_EQ(h.screen(), g().screenNames[names::kDialogScreen]);
    h.answerDialog(true);
    EXPECT_EQ(g().pocketedThisRack, 0);
    EXPECT_EQ(g().shotsThisRack, 0);
    for (int i = 0; i < kBallCount; ++i) EXPECT_TRUE(g().balls[i]->activeSelf()) << "ball " << i + 1;
    // The round was counted when the rack was cleared; setting up the next one must not count it
    // again.
    EXPECT_EQ(g().roundsCleared, 1);
    h.advance(1.f);
    EXPECT_EQ(h.screen(), g().screenNames[names::kInGameScreen]);
    // The next rack counts on.
    Play(all);
    h.advance(1.f);
    EXPECT_EQ(g().roundsCleared, 2);
    EXPECT_EQ(h.dialogs().size(), 2u);
}

// ================================================================ the computer's turn

TEST_F(RulesTest, TurnPassesToTheComputerWithoutABanner) {
    Begin(0, 0, 0);
    NewBanners();
    // Any value but 0 would do: it makes the reset by the change of turn visible.
    g().aiPreciseCount = 3;
    LegalBreak();
    EXPECT_EQ(player(), 1);
    EXPECT_TRUE(NewBanners().empty());
    EXPECT_TRUE(g().opponentTurn);
    EXPECT_EQ(eng::Application::sleepTimeout(), eng::SleepTimeout::NeverSleep);
    EXPECT_EQ(g().aiPreciseCount, 0);
    EXPECT_FALSE(g().aimControlsPrimary->activeSelf());
    EXPECT_FALSE(g().aimControlsSecondary->activeSelf());
    EXPECT_EQ(g().messageText->text, h.text("ComputerTurnNote"));
    EXPECT_FALSE(g().aiShotDeferred) << "no banner on show: the shot is planned at once";

    // The computer misses: the table comes back to the human.
    Play(Miss(3));
    EXPECT_EQ(player(), 0);
    EXPECT_FALSE(g().opponentTurn);
    EXPECT_EQ(LastBanner(), TurnBanner(0));
    EXPECT_EQ(eng::Application::sleepTimeout(), eng::SleepTimeout::SystemSetting);
    EXPECT_TRUE(g().aimControlsSecondary->activeSelf());
}

TEST_F(RulesTest, ComputersShotWaitsForTheBannerOnShow) {
    Begin(0, 0, 0);
    LegalBreak();
    ASSERT_TRUE(g().opponentTurn);
    Play(Miss(3));  // the human's turn again
    ASSERT_EQ(player(), 0);
    // Takes the human's turn banner away first, so the one on show later can only come from the
    // foul.
    h.bannerGone();
    // The human hits the 8 first: the foul's banner is still on show when the computer takes over.
    Play({8, {8}, {}, false, false});
    ASSERT_EQ(player(), 1);
    EXPECT_TRUE(g().messageBannerObject->activeSelf());
    EXPECT_TRUE(g().aiShotDeferred);
    EXPECT_TRUE(g().ballInHand) << "the computer has ball in hand";
    EXPECT_FALSE(g().ballInHandPanel->activeSelf()) << "but places it itself";
    for (int i = 0; i < kBallCount; ++i)
        if (g().balls[i]->activeSelf()) {
            // While the cue ball is in hand the balls on the table are kinematic, so placing it
            // against them cannot push them about. Potted balls are switched off and left out.
            EXPECT_TRUE(g().ballBodies[i]->isKinematic()) << "ball " << i + 1;
        }
    h.bannerGone();
    EXPECT_FALSE(g().aiShotDeferred) << "the banner's call back plans the shot";
}

TEST_F(RulesTest, TheScreenMayDimAgainWhenTheComputerDecidesTheFrame) {
    Begin(1, 0, 1);  // the computer breaks, and pots the nine on the break
    ASSERT_EQ(eng::Application::sleepTimeout(), eng::SleepTimeout::NeverSleep);
    Play({1, {}, {9}, false, false});
    EXPECT_EQ(g().frameWinner, 1);
    // A frame won on the spot has no change of turn to give the screen back its normal timeout, so
    // the end of the frame has to do that as well.
    EXPECT_EQ(eng::Application::sleepTimeout(), eng::SleepTimeout::SystemSetting);
}

}  // namespace
}  // namespace feltline::testing
