// What a pot, the first ball touched and the cue ball's fall count for while the shot still runs.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/ui/graphic.h"
#include "game/screens/message_banner.h"
#include "tests/game/rules_fixture.h"

namespace feltline::testing {
namespace {

using Pocketing = RulesTest;

// ---------------------------------------------------------------- groups and keeping the turn

TEST_F(Pocketing, EightBallBreakKeepsTheTurnButAssignsNoGroup) {
    // Balls 3 and 11 belong to different groups, so each of the two group counters ends at 1. The
    // checks before rest() read the shot while it runs, and those after it read what the settled
    // shot leaves for the next one.
    Begin(0, 1);
    const int breaker = player();
    h.strike(1.f);
    h.firstContact(1);
    h.pot(3);
    h.pot(11);
    EXPECT_TRUE(g().keepTurn);
    EXPECT_FALSE(g().groupsAssignedThisShot);
    EXPECT_EQ(g().groupPocketed[0], 1);
    EXPECT_EQ(g().groupPocketed[1], 1);
    h.rest();
    EXPECT_EQ(player(), breaker);
    EXPECT_FALSE(g().groupsDecided);
    // The first pot after the break decides.
    Play(Pot(12));
    // Ball 12 is a stripe, so its shooter holds Stripes and the other index, 1 - breaker, gets
    // Solids in the same step.
    EXPECT_TRUE(g().groupsDecided);
    EXPECT_EQ(g().playerGroup[breaker], BallGroup::Stripes);
    EXPECT_EQ(g().playerGroup[1 - breaker], BallGroup::Solids);
}

// Game type 2 differs from type 0 here: ball 10, potted on the break itself, already gives the
// breaker Stripes.
TEST_F(Pocketing, VariantBreakDecidesTheGroups) {
    Begin(2, 1);
    const int breaker = player();
    h.strike(1.f);
    h.firstContact(1);
    h.pot(10);
    // The per-shot flag is up as soon as the ball drops. groupsDecided is checked only after
    // rest(), when the shot has been settled.
    EXPECT_TRUE(g().groupsAssignedThisShot);
    EXPECT_TRUE(g().keepTurn);
    h.rest();
    EXPECT_TRUE(g().groupsDecided);
    EXPECT_EQ(g().playerGroup[breaker], BallGroup::Stripes);
    EXPECT_EQ(player(), breaker);
}

TEST_F(Pocketing, TheLastPotOfAShotDecidesAnOpenTable) {
    Begin(0, 1);
    LegalBreak();
    // The shooter is read after the break because the turn can pass there. An index taken earlier
    // could name the other player.
    const int shooter = player();
    h.strike(1.f);
    h.firstContact(3);
    h.pot(3);
    h.pot(11);
    // The later pot wins: ball 3 alone would give Solids, then 11 turns it into Stripes. The
    // counters don't follow that choice, so each ball still adds one to its own group.
    EXPECT_EQ(g().playerGroup[shooter], BallGroup::Stripes);
    EXPECT_EQ(g().playerGroup[1 - shooter], BallGroup::Solids);
    EXPECT_TRUE(g().keepTurn);
    EXPECT_EQ(g().groupPocketed[0], 1);
    EXPECT_EQ(g().groupPocketed[1], 1);
}

TEST_F(Pocketing, AnOpponentsBallCountsForItsGroupButKeepsNothing) {
    Begin(0, 1);
    Play(Pot(1));  // the break: keeps the turn, no group
    Play(Pot(2));  // the breaker now holds the solids
    const int shooter = player();
    // The rest of the test means something only if the shooter holds the solids, since that is
    // what makes ball 9 the opponent's. A wrong set-up therefore stops the test here.
    ASSERT_EQ(g().playerGroup[shooter], BallGroup::Solids);
    h.strike(1.f);
    h.firstContact(4);
    h.pot(9);
    // The first contact, ball 4, was the shooter's own, so there is no foul to lose the turn by.
    // keepTurn stays false purely because the potted ball is a stripe.
    EXPECT_FALSE(g().keepTurn);
    EXPECT_EQ(g().groupPocketed[1], 1);
    // The 8 belongs to no group.
    h.pot(8);
    // Slot 0 holds balls 1 and 2 from the two earlier shots and slot 1 holds ball 9. Had the 8
    // been put in either group, one of these counts would be one higher.
    EXPECT_EQ(g().groupPocketed[0], 2);
    EXPECT_EQ(g().groupPocketed[1], 1);
}

// ---------------------------------------------------------------- first-contact fouls

struct ContactCase {
    // Ends up as the suffix of the generated test's name, so it must be unique in the table and
    // hold only characters GoogleTest accepts there, which rules out spaces.
    const char* name;
    int gameType;
    bool groupsDecided;
    int shooterCleared;  // balls of the shooter's group already down
    bool twoVisits;
    // The number of the ball reported as the first one touched.
    int first;
    const char* foulRole;  // nullptr: no foul
};

class FirstContact : public RulesTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(FirstContact, FoulsByGroupAndEight) {
    const ContactCase& c = GetParam();
    Begin(c.gameType, 1);
    const int shooter = player();
    // The table state is written straight into the game instead of being played out. The shooter
    // gets Solids in each case, so balls 1 to 7 are the shooter's own and 9 to 15 the opponent's;
    // with groupsDecided false these assignments must not lead to a wrong-ball foul.
    g().groupsDecided = c.groupsDecided;
    g().playerGroup[shooter] = BallGroup::Solids;
    g().playerGroup[1 - shooter] = BallGroup::Stripes;
    g().groupPocketed[0] = c.shooterCleared;
    g().twoVisits = c.twoVisits;
    h.strike(1.f);
    // The count is taken after the strike, so a banner shown before the contact can't be mistaken
    // for the foul's.
    const size_t before = h.banners().size();
    h.firstContact(c.first);
    EXPECT_EQ(g().foul, c.foulRole != nullptr);
    if (c.foulRole) {
        // A fatal check, because back() on an empty list would be undefined behaviour.
        ASSERT_EQ(h.banners().size(), before + 1);
        EXPECT_EQ(h.banners().back(), h.text(c.foulRole));
        EXPECT_FLOAT_EQ(MessageBanner::seconds, 3.f);
    } else {
        EXPECT_EQ(h.banners().size(), before);
    }
}

// Rows differ by little so that each rule's edge shows: the 8 first is a foul with six solids down
// and legal with seven, ball 12 is a foul only once groups are decided, and in type 2 twoVisits
// lifts both the wrong-ball and the early-eight foul.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstContact,
    ::testing::Values(ContactCase{"EightFirstOnOpenTable", 0, false, 0, false, 8, "EightTooEarlyMessage"},
                      ContactCase{"EightBeforeOwnGroupCleared", 0, true, 6, false, 8, "EightTooEarlyMessage"},
                      ContactCase{"EightWithOwnGroupCleared", 0, true, 7, false, 8, nullptr},
                      ContactCase{"VariantEightWithOwnGroupCleared", 2, true, 7, false, 8, nullptr},
                      ContactCase{"OwnBall", 0, true, 3, false, 5, nullptr},
                      ContactCase{"OpponentsBall", 0, true, 3, false, 12, "WrongBallMessage"},
                      ContactCase{"OpponentsBallOnOpenTable", 0, false, 0, false, 12, nullptr},
                      ContactCase{"VariantOpponentsBall", 2, true, 3, false, 9, "WrongBallMessage"},
                      ContactCase{"VariantTwoVisitsOpponentsBall", 2, true, 3, true, 9, nullptr},
                      ContactCase{"VariantTwoVisitsEarlyEight", 2, true, 0, true, 8, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pocketing, NineBallFirstContactMustBeTheLowestBall) {
    Begin(1, 1);
    g().lowestBall = 2;  // ball 3
    // Ball 1 is in the list to show that a lower number is not enough: with lowestBall at index 2,
    // only ball 3 itself is legal.
    for (int first : {3, 4, 9, 1}) {
        SCOPED_TRACE("first ball " + std::to_string(first));
        // Each pass stands for a new shot, so the previous contact is cleared by hand. A foul left
        // over from ball 4 would otherwise hide a missing one for ball 9.
        g().contactMade = false;
        g().foul = false;
        h.firstContact(first);
        EXPECT_EQ(g().foul, first != 3);
        if (first != 3) {
            EXPECT_EQ(LastBanner(), h.text("WrongBallMessage"));
        }
    }
}

class SoloFirstContact : public RulesTest, public ::testing::WithParamInterface<int> {};

TEST_P(SoloFirstContact, IsNeverAFoul) {
    Begin(GetParam(), 2);
    h.strike(1.f);
    // The 8 is the strictest choice: touched first on an open table in game type 0 it is a foul,
    // yet in these game types it must pass.
    h.firstContact(8);
    EXPECT_FALSE(g().foul);
}

INSTANTIATE_TEST_SUITE_P(GameTypes, SoloFirstContact, ::testing::Values(3, 4, 5));

// ---------------------------------------------------------------- nine-ball's lowest ball

TEST_F(Pocketing, NineBallLowestBallMovesOnlyWhenItIsPotted) {
    Begin(1, 1);
    h.strike(1.f);
    h.firstContact(1);
    h.pot(1);
    h.pot(2);
    h.pot(4);
    // lowestBall is the ball's number minus one. After 1 and 2 go down it stands at 2 for ball 3,
    // and potting the 4 out of turn doesn't move it.
    ASSERT_EQ(g().lowestBall, 2);  // ball 3
    h.pot(5);
    EXPECT_EQ(g().lowestBall, 2) << "potting another ball leaves the lowest";
    h.pot(3);
    EXPECT_EQ(g().lowestBall, 5) << "the 4 and 5 are down, so the 6 is the lowest";
    // ballIcons uses the same index, so entry 5 is the picture of ball 6.
    EXPECT_EQ(g().ballOnIcon->sprite, g().ballIcons[5]);
    EXPECT_TRUE(g().keepTurn);
    h.pot(6);
    h.pot(7);
    h.pot(8);
    EXPECT_EQ(g().lowestBall, 8) << "the nine is the lowest";
}

// ---------------------------------------------------------------- the timed game and the order game

TEST_F(Pocketing, TimedGamePotScoresByMultiplierAndAddsTime) {
    Begin(3, 2);
    // With this multiplier one pot is worth 375, which is 250 times 1.5, and three pots make the
    // 1125 checked at the end.
    g().multiplier = 1.5f;
    h.strike(1.f);
    h.firstContact(1);
    h.pot(1);
    EXPECT_EQ(g().score, 375);
    EXPECT_EQ(g().scoreText->text, "375");
    EXPECT_EQ(g().timeLimit, 250);
    EXPECT_EQ(g().potStreak, 1);
    EXPECT_EQ(g().potIcons[0]->sprite, g().ballIcons[0]);
    // The time a pot adds shrinks as racks are cleared. With 9 cleared it is one second, 250 to
    // 251, and with 14 it is still one second, 251 to 252, so the gain has a floor.
    g().racksCleared = 9;
    h.pot(2);
    EXPECT_EQ(g().timeLimit, 251);
    g().racksCleared = 14;
    h.pot(3);
    EXPECT_EQ(g().timeLimit, 252) << "never less than a second";
    EXPECT_EQ(g().score, 1125);
}

TEST_F(Pocketing, TimedGameRunBeyondSixShowsNoIcon) {
    Begin(3, 2);
    h.strike(1.f);
    h.firstContact(1);
    // Seven pots run past the six icons. Icon k keeps ball k + 1, and the seventh pot must raise
    // the streak without touching an icon.
    for (int n = 1; n <= 7; ++n) h.pot(n);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(g().potIcons[k]->sprite, g().ballIcons[k]) << "icon " << k;
    EXPECT_EQ(g().potStreak, 7);
}

struct OrderCase {
    const char* name;
    // Applied only when earlier is not empty. Rows without earlier pots start from the score that
    // Begin leaves, so they carry 0.
    int startScore;
    std::vector<int> earlier;  // balls potted before, in order (their scores are replaced by startScore)
    // Needs at least one ball, because the test calls front() and back() on it, and scores must
    // have an entry for each of these pots.
    std::vector<int> pots;
    std::vector<int> scores;  // after each pot
};

class OrderScoring : public RulesTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(OrderScoring, ByTheOrderOfThePots) {
    const OrderCase& c = GetParam();
    Begin(4, 2);
    h.strike(1.f);
    h.firstContact(c.pots.front());
    for (int n : c.earlier) h.pot(n);
    // The earlier pots are there to set the previous ball and fill order cells. The score they
    // earned is overwritten so that the row can start from a chosen number.
    if (!c.earlier.empty()) g().SetScore(c.startScore);
    for (size_t i = 0; i < c.pots.size(); ++i) {
        h.pot(c.pots[i]);
        EXPECT_EQ(g().score, c.scores[i]) << "after potting " << c.pots[i];
    }
    // Each pot fills its order cell and hides its ball's label.
    const size_t k = c.earlier.size() + c.pots.size();
    // k counts all pots so far, so the last one sits at k - 1 in the cells, their texts and
    // pocketOrder. ballLabels is different: it goes by ball number minus one.
    EXPECT_EQ(g().orderCellTexts[k - 1]->text, std::to_string(c.pots.back()));
    EXPECT_EQ(g().orderCells[k - 1]->color, eng::Color(1.f, 1.f, 1.f, 1.f));
    EXPECT_FALSE(g().ballLabels[c.pots.back() - 1]->gameObject().activeSelf());
    EXPECT_EQ(g().pocketOrder[k - 1], c.pots.back());
}

// On an empty score a pot counts its number, so ball 3 gives 3. Going up from 3 to 9 is a step of
// six and 3 times 6 is 18, while steps of one leave 1 at 1. Going down lowers the score, and once
// it has reached 0 the next ball, 4, counts its number again.
INSTANTIATE_TEST_SUITE_P(Cases, OrderScoring,
                         ::testing::Values(OrderCase{"UpThenDown", 0, {}, {3, 9, 5}, {3, 18, 3}},
                                           OrderCase{"DividedToNothingThenAdded", 2, {9}, {5, 4}, {0, 4}},
                                           OrderCase{"SameStepUp", 0, {}, {1, 2, 3}, {1, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the scratch

struct ScratchCase {
    int type, mode;
    const char* role;
};

class Scratch : public RulesTest, public ::testing::WithParamInterface<ScratchCase> {};

TEST_P(Scratch, PenaltiesByGameType) {
    const ScratchCase& c = GetParam();
    Begin(c.type, c.mode);
    // Values that a penalty would visibly change, so that the other game types can be shown to
    // leave them alone.
    g().multiplier = 2.f;
    g().potStreak = 3;
    const int lives = g().lives, timeLimit = g().timeLimit;
    h.strike(1.f);
    h.firstContact(1);
    h.scratch();
    EXPECT_TRUE(g().foul);
    EXPECT_TRUE(g().cueBallPocketed);
    EXPECT_EQ(g().cueBallBody->velocity(), eng::Vector3::zero());
    EXPECT_EQ(LastBanner(), h.text(c.role));
    if (c.type == 3) {
        EXPECT_EQ(g().timeLimit, 210);
        EXPECT_EQ(g().potStreak, 0);
        // The scratch takes half a point off the multiplier, 2 to 1.5, and the label must follow
        // in the same step.
        EXPECT_FLOAT_EQ(g().multiplier, 1.5f);
        EXPECT_EQ(g().multiplierText->text, h.text("MultiplierPrefix") + "1.5");
        for (auto& icon : g().potIcons) EXPECT_EQ(icon->sprite, g().ballIcons[kEmptyBallIcon]);
    } else {
        EXPECT_EQ(g().timeLimit, timeLimit);
        EXPECT_FLOAT_EQ(g().multiplier, 2.f);
        EXPECT_EQ(g().potStreak, 3);
    }
    if (c.type == 4) {
        // Game type 4 starts with one life, so a single scratch uses it up. The clock text shows
        // the lives here.
        EXPECT_EQ(g().lives, 0);
        EXPECT_EQ(g().clockText->text, "0");
    } else {
        EXPECT_EQ(g().lives, lives);
    }
    // The cue ball touching the sensor again in the same shot costs nothing more.
    const size_t banners = h.banners().size();
    // Sent without a new strike, so it belongs to the same shot. Charged twice, type 3 would drop
    // below 210 and type 4 below zero lives.
    h.scratch();
    EXPECT_EQ(h.banners().size(), banners);
    if (c.type == 3) {
        EXPECT_EQ(g().timeLimit, 210);
    }
    if (c.type == 4) {
        EXPECT_EQ(g().lives, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(GameTypes, Scratch,
                         ::testing::Values(ScratchCase{0, 1, "ScratchMessage"}, ScratchCase{1, 1, "ScratchMessage"},
                                           ScratchCase{2, 1, "ScratchMessage"}, ScratchCase{3, 2, "ScratchMessage"},
                                           ScratchCase{4, 2, "OrderScratchMessage"},
                                           ScratchCase{5, 2, "ScratchMessage"}),
                         [](const auto& info) { return "Type" + std::to_string(info.param.type); });

TEST_F(Pocketing, TimedScratchNeverTakesTheMultiplierBelowOne) {
    Begin(3, 2);
    // Half a point off 1.2 would leave 0.7, so the result has to be held at 1.
    g().multiplier = 1.2f;
    h.strike(1.f);
    h.scratch();
    EXPECT_FLOAT_EQ(g().multiplier, 1.f);
}

// ---------------------------------------------------------------- reports that change nothing

TEST_F(Pocketing, ABallIsCountedOnce) {
    Begin(0, 1);
    h.strike(1.f);
    h.firstContact(1);
    // pottedTotal is static and carries over from test to test, so only its change can be checked.
    const int total = GameController::pottedTotal;
    h.pot(3);
    // The capture starts after the first pot, so the text it finds must come from the refused
    // second report.
    eng::LogCapture log;
    h.pot(3);
    EXPECT_EQ(g().pocketedThisRack, 1);
    EXPECT_EQ(g().groupPocketed[0], 1);
    EXPECT_EQ(GameController::pottedTotal, total + 1);
    EXPECT_TRUE(log.Contains("ball 3"));
}

TEST_F(Pocketing, BallNumbersOutsideOneToFifteenAreRefused) {
    Begin(4, 2);
    h.strike(1.f);
    eng::LogCapture log;
    // 0 and 16 are the nearest numbers outside the range, and -3 would give a negative index where
    // arrays go by ball number minus one.
    for (int n : {0, 16, -3}) {
        h.pot(n);
        h.firstContact(n);
    }
    EXPECT_EQ(g().pocketedThisRack, 0);
    EXPECT_EQ(g().score, 0);
    EXPECT_FALSE(g().foul);
    EXPECT_TRUE(log.Contains("16"));
}

TEST_F(Pocketing, NothingCountsOnceTheGameIsOver) {
    Begin(4, 2);
    h.strike(1.f);
    // Set after the strike, so the three reports below arrive in the middle of a shot, as they
    // would from balls still rolling when the game ends.
    g().gameOver = true;
    const size_t banners = h.banners().size();
    const int total = GameController::pottedTotal;
    h.firstContact(8);
    h.pot(5);
    h.scratch();
    EXPECT_EQ(g().pocketedThisRack, 0);
    EXPECT_TRUE(g().balls[4]->activeSelf());
    EXPECT_EQ(GameController::pottedTotal, total);
    EXPECT_EQ(g().score, 0);
    // The one life the game began with: a counted scratch would have made it 0.
    EXPECT_EQ(g().lives, 1);
    EXPECT_FALSE(g().foul);
    EXPECT_FALSE(g().cueBallPocketed);
    EXPECT_EQ(h.banners().size(), banners);
}

TEST_F(Pocketing, PotTakesTheBallOffAndHoldsItsHeight) {
    Begin(0, 1);
    h.strike(1.f);
    h.firstContact(1);
    g().ballBodies[5]->setConstraints(0);  // a pocket frees the height as it takes the ball
    const int total = GameController::pottedTotal;
    h.pot(6);
    EXPECT_FALSE(g().balls[5]->activeSelf());
    // Only the height bit is tested, as other constraints may be set beside it. Index 5 is ball 6.
    EXPECT_NE(g().ballBodies[5]->constraints() & kFreezePositionY, 0);
    EXPECT_EQ(g().pocketedThisRack, 1);
    EXPECT_EQ(GameController::pottedTotal, total + 1);
}

TEST_F(Pocketing, TheComputersPotsCountForItsRunNotTheTotal) {
    Begin(0, 0);
    // Either player may be given the break, so both branches play on until the computer, player 1,
    // is at the table.
    if (player() == 0) {
        LegalBreak();  // the turn passes to the computer
        ASSERT_EQ(player(), 1);
    } else {
        Play(Break(1, 4));  // the computer's break
        Play(Miss(1));      // and the human's miss
    }
    ASSERT_TRUE(g().opponentTurn);
    const int total = GameController::pottedTotal;
    // Both counters are read only now because the lead-in shots differ between the branches and
    // may have moved them.
    const int run = g().aiPreciseCount;
    h.strike(1.f);
    h.firstContact(2);
    h.pot(2);
    h.pot(3);
    EXPECT_EQ(GameController::pottedTotal, total);
    EXPECT_EQ(g().aiPreciseCount, run + 2);
}

}  // namespace
}  // namespace feltline::testing
