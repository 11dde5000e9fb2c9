// The set-up screen's player cards follow the chosen player mode.
#include <gtest/gtest.h>

#include "content/names.h"
#include "content/texts.h"
#include "engine/ui/graphic.h"
#include "tests/game/test_scene.h"

namespace feltline {
namespace {

using testing::TestGame;

TEST(PlayerSetup, TheModeShowsTheSecondPlayersCardOrTheComputers) {
    TestGame t;
    t.LoadAndSettle();
    struct Case {
        int mode;
        bool secondPlayer, computer;
    };
    // From each mode to each other, so a card hidden by one choice comes back with the next.
    for (const Case& c : {Case{0, false, true}, Case{1, true, false}, Case{2, true, false},
                          Case{0, false, true}, Case{2, true, false}, Case{1, true, false}}) {
        t.game->SelectPlayerMode(c.mode);
        EXPECT_EQ(t.game->playerMode, c.mode);
        EXPECT_EQ(t.game->modeObjectA->activeSelf(), c.secondPlayer) << "mode " << c.mode;
        EXPECT_EQ(t.game->modeObjectB->activeSelf(), c.computer) << "mode " << c.mode;
    }
}

TEST(PlayerSetup, OptionMarkersFollowTheChoice) {
    TestGame t;
    t.LoadAndSettle();
    t.game->GoToScreen(t.ScreenName(names::kMatchSetupScreen));
    ASSERT_TRUE(t.SettleOn(t.ScreenName(names::kMatchSetupScreen)));
    for (int option : {2, 0, 1}) {
        t.game->SetMatchLength(option);
        EXPECT_EQ(t.game->frameOptionIndex, option);
        EXPECT_EQ(t.game->frameOptionMarker->parent()->gameObject().name(),
                  names::Numbered(names::kFrameOptionPrefix, option));
        EXPECT_EQ(t.game->frameOptionMarker->GetSiblingIndex(), 0) << "drawn behind the option's caption";
    }
    for (int strength : {0, 2, 1}) {
        t.game->SetDifficulty(strength);
        EXPECT_EQ(t.game->difficulty, strength);
        EXPECT_EQ(t.game->difficultyMarker->parent()->gameObject().name(),
                  names::Numbered(names::kDifficultyPrefix, strength));
    }
}

TEST(PlayerSetup, OnePlayerGamesTitleTheirSetUpScreen) {
    TestGame t;
    t.LoadAndSettle();
    const std::string before = t.game->gameTypeLabel->text;
    for (int type : {0, 1, 2}) {
        t.game->SelectGameType(type);
        EXPECT_EQ(t.game->gameType, type);
        EXPECT_EQ(t.game->gameTypeLabel->text, before) << "the two-sided games leave the title";
    }
    for (int type : {3, 4, 5}) {
        t.game->SelectGameType(type);
        EXPECT_EQ(t.game->gameTypeLabel->text, texts::kGameTypeTitles[type - 3]);
    }
}

}  // namespace
}  // namespace feltline

namespace feltline {
namespace {

TEST(PlayerSetup, TheMatchSetUpNamesTheTwoSidedGameChosen) {
    TestGame t;
    t.LoadAndSettle();
    for (int type : {2, 0, 1}) {
        t.game->SelectGameType(type);
        EXPECT_EQ(t.game->matchTypeLabel->text,
                  std::string(texts::captions::kGameTypeNames[type]) + std::string(texts::captions::kMatchTitleSuffix));
    }
    t.game->SelectGameType(4);  // a game played alone has its own screen and title
    EXPECT_EQ(t.game->matchTypeLabel->text, std::string(texts::captions::kGameTypeNames[1]) +
                                                 std::string(texts::captions::kMatchTitleSuffix));
}

}  // namespace
}  // namespace feltline
