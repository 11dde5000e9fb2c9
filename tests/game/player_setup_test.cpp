// Player set-up: the set-up screens' choices, each player's scheme and hand, names, avatars and cues.
#include <gtest/gtest.h>

#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/platform/prefs.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "game/screens/message_dialog.h"
#include "tests/game/test_scene.h"

namespace feltline {
namespace {

using testing::TestGame;
namespace prefs = names::prefs;

// Calls the controller's set-up handlers directly and then reads its fields, the widgets, the
// stored preferences and the screen it is heading for. The fixture loads a game before each test,
// and Players brings mode, names, avatars and text fields into agreement, so a later difference
// comes from the handler under test. Avatar indices and the current player are static and not part
// of the game object, so tests that depend on them set them first. Few tests run frames after a
// handler, so most results must be in place when the call returns.
struct PlayerSetupOnScreen : ::testing::Test {
    void SetUp() override { t.LoadAndSettle(); }
    GameController& g() { return *t.game; }
    const std::string& target() { return g().targetScreen; }
    std::string screen(int index) { return t.ScreenName(index); }
    // Both players with built-in avatars and names, as a first launch draws them.
    void Players(int mode, int avatar0, int avatar1) {
        // The mode goes first so that the names and avatars written below have the last word over
        // whatever the selection changes.
        g().SelectPlayerMode(mode);
        for (int p = 0; p < 2; ++p) {
            // The avatar number indexes both the default names and the sprites. Tests pass
            // kNoAvatar too, so both tables need an entry for it.
            const int a = p == 0 ? avatar0 : avatar1;
            GameController::avatarIndex[p] = a;
            g().playerNames[p] = g().defaultNames[a];
            g().nameFields[p]->setText(g().playerNames[p]);
        }
        // The one-player screen has its own name field and picture for player 0; left alone, they
        // would still show the values of an earlier case.
        g().singleNameField->setText(g().playerNames[0]);
        g().singleAvatarImage->sprite = GameController::avatarSprites[avatar0];
    }
    TestGame t;
};

TEST(PlayerSetup, TheModeShowsTheSecondPlayersCardOrTheComputers) {
    TestGame t;
    t.LoadAndSettle();
    struct Case {
        int mode;
        bool secondPlayer, computer;
    };
    // From each mode to each other, so a card hidden by one choice comes back with the next.
    for (const Case& c : {Case{0, false, true}, Case{1, true, false}, Case{2, true, false}, Case{0, false, true},
                          Case{2, true, false}, Case{1, true, false}}) {
        t.game->SelectPlayerMode(c.mode);
        EXPECT_EQ(CodeIndex(t.game->playerMode), c.mode);
        // Exactly one of the two cards is active in each mode. Mode 2 expects the second player's
        // card as well, although that game is played alone.
        EXPECT_EQ(t.game->modeObjectA->activeSelf(), c.secondPlayer) << "mode " << c.mode;
        EXPECT_EQ(t.game->modeObjectB->activeSelf(), c.computer) << "mode " << c.mode;
    }
}

// The computer plays as the second player: its set-up card shows the avatar and name that the banners
// and the results then give it, whatever the second player was called, and the suffix only once.
TEST_F(PlayerSetupOnScreen, TheComputersCardShowsTheAvatarAndNameItPlaysUnder) {
    const std::string suffix(texts::kComputerSuffix);
    struct Case {
        const char* storedName;
        int avatar;
        std::string shown;
    } cases[] = {
        {"Ben", 3, "Ben" + suffix},
        {"Ben (CPU)", 7, "Ben" + suffix},  // back from a match against the computer
        {"", 10, suffix},                  // no avatar, no name: still the computer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedName);
        // Leaving mode 0 first makes the later selection a real change. Name and avatar are
        // written in between, so the card has to be built from them at that moment.
        g().SelectPlayerMode(1);
        GameController::avatarIndex[1] = c.avatar;
        g().playerNames[1] = c.storedName;
        g().SelectPlayerMode(0);
        EXPECT_TRUE(g().modeObjectB->activeSelf());
        EXPECT_EQ(g().computerAvatarImage->sprite, GameController::avatarSprites[c.avatar]);
        // Two null pointers would pass the comparison above, so the picture must also exist, even
        // for the entry without an avatar.
        EXPECT_NE(g().computerAvatarImage->sprite, nullptr);
        EXPECT_EQ(g().computerNameText->text, c.shown);
    }

    // In play the computer carries exactly that name and avatar.
    Players(0, 2, 5);
    // Players selects the mode before it writes the names, so the card still shows older values;
    // selecting the mode again rebuilds it from avatar 5 and its name.
    g().SelectPlayerMode(0);
    // A copy of the text, taken before the match starts, so it still holds what the card said when
    // it is compared with the name in play.
    const std::string card = g().computerNameText->text;
    eng::Sprite* picture = g().computerAvatarImage->sprite;
    g().GoToScreen(screen(names::kMatchSetupScreen));
    ASSERT_TRUE(t.SettleOn(screen(names::kMatchSetupScreen)));
    g().StartNewMatch();
    EXPECT_EQ(g().playerNames[1], card);
    EXPECT_EQ(GameController::avatarSprites[GameController::avatarIndex[1]], picture);
}

TEST(PlayerSetup, OptionMarkersFollowTheChoice) {
    TestGame t;
    t.LoadAndSettle();
    t.game->GoToScreen(t.ScreenName(names::kMatchSetupScreen));
    ASSERT_TRUE(t.SettleOn(t.ScreenName(names::kMatchSetupScreen)));
    for (int option : {2, 0, 1}) {
        t.game->SetMatchLength(option);
        EXPECT_EQ(t.game->frameOptionIndex, option);
        // The marker shows the choice by being moved under the chosen option's object, so the
        // parent's name tells which one is marked: option 2 gives the prefix numbered 2.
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
    // The title is whatever the scene starts with; the loop only requires that types 0 to 2 do not
    // touch it.
    const std::string before = t.game->gameTypeLabel->text;
    for (int type : {0, 1, 2}) {
        t.game->SelectGameType(type);
        EXPECT_EQ(CodeIndex(t.game->gameType), type);
        EXPECT_EQ(t.game->gameTypeLabel->text, before) << "the two-sided games leave the title";
    }
    for (int type : {3, 4, 5}) {
        t.game->SelectGameType(type);
        // The table of titles begins with type 3, so type 5 reads entry 2.
        EXPECT_EQ(t.game->gameTypeLabel->text, texts::kGameTypeTitles[type - 3]);
    }
}

TEST_F(PlayerSetupOnScreen, SchemesCycleThroughTheThreeAndBackWithTheirPictureAndName) {
    for (int p = 0; p < 2; ++p) {
        const ControlScheme first = g().controlScheme[p];
        for (int i = 1; i <= 3; ++i) {
            g().CycleControlScheme(p);
            const int scheme = static_cast<int>(g().controlScheme[p]);
            // Starting from scheme 1 the three steps give 2, 0 and 1, so the third one is back at
            // the start.
            EXPECT_EQ(scheme, (static_cast<int>(first) + i) % 3);
            EXPECT_EQ(g().controlSchemeNames[p]->text, texts::kControlSchemeLabels[scheme]);
            EXPECT_EQ(g().controlSchemeIcons[p]->sprite, g().controlSchemePictures[scheme]);
        }
        EXPECT_EQ(g().controlScheme[p], first) << "player " << p;
    }
    // Both loops end where they began, so this is still the scheme player 1 started with.
    EXPECT_EQ(g().controlScheme[1], ControlScheme::Drag) << "the other player's scheme is its own";
    // The value 5 lies outside the three schemes. Cycling must bring it back into range, because
    // the result indexes the labels and the pictures.
    g().controlScheme[0] = static_cast<ControlScheme>(5);  // damaged in memory
    g().CycleControlScheme(0);
    EXPECT_EQ(g().controlScheme[0], ControlScheme::PowerSlider);
}

TEST_F(PlayerSetupOnScreen, HandednessMirrorsTheSchemePictureExactly) {
    eng::Transform& icon = g().controlSchemeIcons[1]->transform();
    // The odd start value shows that x is set and not negated: flipping the sign of -0.4 would
    // give 0.4, while exactly -1 is wanted. The 2 and 3 show that y and z are left alone.
    icon.setLocalScale({-0.4f, 2.f, 3.f});  // whatever it was before
    g().ToggleHandedness(1);
    EXPECT_EQ(g().handedness[1], Handedness::Left);
    EXPECT_EQ(icon.localScale(), eng::Vector3(-1.f, 2.f, 3.f));
    EXPECT_EQ(g().handednessTexts[1]->text,
              std::string(texts::kHandednessNames[1]) + std::string(texts::kHandednessSuffix));
    // The same check for the way back, where a change of sign would turn 0.3 into -0.3 instead of
    // 1.
    icon.setLocalScale({0.3f, 2.f, 3.f});
    g().ToggleHandedness(1);
    EXPECT_EQ(g().handedness[1], Handedness::Right);
    EXPECT_EQ(icon.localScale(), eng::Vector3(1.f, 2.f, 3.f));
    EXPECT_EQ(g().handednessTexts[1]->text,
              std::string(texts::kHandednessNames[0]) + std::string(texts::kHandednessSuffix));
    EXPECT_EQ(g().handedness[0], Handedness::Right);
}

TEST_F(PlayerSetupOnScreen, EditingAPlayerStoresWhatWasTypedAndTitlesTheChooser) {
    Players(1, 2, 5);
    // Plain spaces in front, a no-break space and an em space behind: trimming has to know more
    // than the ASCII blank to arrive at the bare name.
    g().nameFields[0]->setText("  Mira\u00a0\u2003");
    g().nameFields[1]->setText("\u00a0\u00a0\u3000");  // spaces of other kinds only: no name at all
    g().EditPlayer(0);
    EXPECT_EQ(g().editedPlayer, 0);
    EXPECT_EQ(g().playerNames[0], "Mira");
    EXPECT_EQ(g().playerNames[1], "");
    EXPECT_EQ(g().singleNameField->text(), "Mira");
    EXPECT_EQ(eng::PlayerPrefs::GetString(prefs::kPlayerName[0], "?"), "Mira");
    // The fallback "?" tells a stored empty name from a key that was never written. Opening the
    // editor for player 0 saves player 1 as well.
    EXPECT_EQ(eng::PlayerPrefs::GetString(prefs::kPlayerName[1], "?"), "");
    EXPECT_EQ(eng::PlayerPrefs::GetInt(prefs::kAvatar[1], -1), 5);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(prefs::kCue[0], -1), g().cueChoice[0]);
    EXPECT_EQ(g().avatarScreenTitle->text,
              std::string(texts::kAvatarTitleLead) + "Mira" + std::string(texts::kChooserTitleClosing));
    EXPECT_EQ(target(), screen(names::kAvatarScreen));
}

TEST_F(PlayerSetupOnScreen, EditingTheOnePlayerLeavesTheSecondName) {
    Players(2, 2, 5);
    // In the one-player mode this field is the source of the name. The text on the second card is
    // there to be ignored, and player 1 keeps the default name of avatar 5.
    g().singleNameField->setText(" Solo ");
    g().nameFields[1]->setText("typed on the other card");
    g().EditPlayer(0);
    EXPECT_EQ(g().playerNames[0], "Solo");
    // The trimmed name is also copied to player 0's field on the two-player card, so the two
    // screens agree.
    EXPECT_EQ(g().nameFields[0]->text(), "Solo");
    EXPECT_EQ(g().playerNames[1], g().defaultNames[5]);
    EXPECT_EQ(eng::PlayerPrefs::GetString(prefs::kPlayerName[1], "?"), g().defaultNames[5]);
}

TEST_F(PlayerSetupOnScreen, AnAvatarHeldByTheOtherSideIsRefused) {
    struct Case {
        int mode, held, other, chosen;
        bool allowed;
    };
    // With two sides, in modes 0 and 1, avatar 7 is refused because the other side holds it.
    // Having no avatar is not exclusive, so both may choose that. Mode 2 has no other side, which
    // makes the same 7 free, and avatar 3 is held by nobody.
    for (const Case c :
         {Case{1, 2, 7, 7, false}, Case{0, 2, 7, 7, false}, Case{1, kNoAvatar, kNoAvatar, kNoAvatar, true},
          Case{2, 2, 7, 7, true}, Case{1, 2, 7, 3, true}}) {
        Players(c.mode, c.held, c.other);
        g().editedPlayer = 0;
        // Message and target are cleared for each case; otherwise a refusal left over from the
        // previous one would pass for this one, or spoil an allowed choice.
        MessageDialog::message.clear();
        g().targetScreen.clear();
        g().ChooseAvatar(c.chosen);
        const std::string what = "mode " + std::to_string(c.mode) + " avatar " + std::to_string(c.chosen);
        if (c.allowed) {
            EXPECT_EQ(GameController::avatarIndex[0], c.chosen) << what;
            EXPECT_NE(target(), screen(names::kDialogScreen)) << what;
        } else {
            EXPECT_EQ(MessageDialog::message, texts::kAvatarTakenMessage) << what;
            EXPECT_EQ(target(), screen(names::kDialogScreen)) << what;
            // A refusal must change nothing: player 0 keeps both the avatar held before and the
            // name that goes with it.
            EXPECT_EQ(GameController::avatarIndex[0], c.held) << what;
            EXPECT_EQ(g().playerNames[0], g().defaultNames[c.held]) << what;
        }
        EXPECT_EQ(GameController::avatarIndex[1], c.other) << what;
        EXPECT_EQ(g().playerNames[1], g().defaultNames[c.other]) << what;
    }
}

TEST_F(PlayerSetupOnScreen, TheNameFollowsTheAvatarOnlyWhileItIsTheBuiltInOne) {
    struct Case {
        std::string name;  // what player e is called before choosing avatar 6
        bool follows;
    };
    for (int e : {0, 1}) {
        // The text "built-in" is only a marker. It is replaced below by the default name of the
        // avatar the player holds, which is 1 for player 0 and 3 for player 1.
        for (const Case& c : {Case{"", true}, Case{"built-in", true}, Case{"Quinn", false}, Case{"Bruno", false}}) {
            // Sets both sides anew for each case, because the case before left avatar 6 and
            // perhaps another name behind.
            Players(1, 1, 3);
            g().editedPlayer = e;
            // "Bruno" is avatar 1's built-in name: for player 1 (avatar 3) it was typed.
            const std::string before = c.name == "built-in" ? g().defaultNames[GameController::avatarIndex[e]] : c.name;
            if (e == 0 && c.name == "Bruno") continue;  // for player 0 that is the built-in case above
            g().playerNames[e] = before;
            g().nameFields[e]->setText(before);
            if (e == 0) g().singleNameField->setText(before);  // as the last save left them
            g().ChooseAvatar(6);
            const std::string expected = c.follows ? g().defaultNames[6] : before;
            EXPECT_EQ(g().playerNames[e], expected) << e << " '" << c.name << "'";
            EXPECT_EQ(g().nameFields[e]->text(), expected) << e << " '" << c.name << "'";
            EXPECT_EQ(g().avatarImages[e]->sprite, GameController::avatarSprites[6]);
            // Player 1's card also stands on the one-player screen; player 2's does not.
            EXPECT_EQ(g().singleAvatarImage->sprite, GameController::avatarSprites[e == 0 ? 6 : 1]);
            // For player 1 the one-player card must still show what Players put there, the name
            // and picture of avatar 1.
            EXPECT_EQ(g().singleNameField->text(), e == 0 ? expected : g().defaultNames[1]);
            EXPECT_EQ(target(), screen(names::kMatchSetupScreen));
        }
    }
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(prefs::kAvatar[0])) << "choosing stores nothing";
}

TEST_F(PlayerSetupOnScreen, OnePlayersAvatarShowsOnBothCards) {
    Players(2, 4, 8);
    g().editedPlayer = 0;
    // Avatar 8 is also player 1's, which would be refused with two sides; alone it is accepted,
    // and the game returns to the one-player set-up screen.
    g().ChooseAvatar(8);
    EXPECT_EQ(GameController::avatarIndex[0], 8);
    EXPECT_EQ(g().playerNames[0], g().defaultNames[8]);
    EXPECT_EQ(g().singleNameField->text(), g().defaultNames[8]);
    EXPECT_EQ(g().nameFields[0]->text(), g().defaultNames[8]);
    EXPECT_EQ(g().singleAvatarImage->sprite, GameController::avatarSprites[8]);
    EXPECT_EQ(g().avatarImages[0]->sprite, GameController::avatarSprites[8]);
    EXPECT_EQ(target(), screen(names::kSoloSetupScreen));
}

TEST_F(PlayerSetupOnScreen, TheCueChooserMarksTheHeldCueAndStoresTheNewOneAtOnce) {
    struct Case {
        int mode;
        bool paused;
        int back;
    };
    // The screen to return to depends on the pause first and on the mode second: a paused game
    // goes back to the pause menu in mode 1 as well as in mode 2, and only otherwise does the mode
    // pick the set-up screen.
    for (const Case c : {Case{1, false, names::kMatchSetupScreen}, Case{0, false, names::kMatchSetupScreen},
                         Case{2, false, names::kSoloSetupScreen}, Case{1, true, names::kPauseScreen},
                         Case{2, true, names::kPauseScreen}}) {
        g().SelectPlayerMode(c.mode);
        g().paused = c.paused;
        // Two different cues, so that marking or changing the wrong player's shows: the marker
        // must sit on slot 4, and after the choice player 0 must still hold 1.
        g().cueChoice = {1, 4};
        g().playerNames[1] = "Ode";
        // The chooser opens for whoever this names, so both the title and the marked slot must be
        // player 1's.
        GameController::currentPlayer = 1;
        g().OpenCueChooserForCurrent();
        EXPECT_EQ(g().cueChooserPlayer, 1);
        EXPECT_EQ(target(), screen(names::kCueChooserScreen));
        EXPECT_EQ(g().cueScreenTitle->text,
                  std::string(texts::kCueTitleLead) + "Ode" + std::string(texts::kChooserTitleClosing));
        EXPECT_EQ(g().cueChoiceMarker->parent(), g().cueChoiceSlots[4].get());
        g().ChooseCue(5);
        EXPECT_EQ(g().cueChoice[1], 5);
        EXPECT_EQ(g().cueChoice[0], 1);
        // Read back straight after the choice, with no other save in between; the cue of the
        // player who did not choose is expected in the preferences too.
        EXPECT_EQ(eng::PlayerPrefs::GetInt(prefs::kCue[0], -1), 1);
        EXPECT_EQ(eng::PlayerPrefs::GetInt(prefs::kCue[1], -1), 5);
        EXPECT_EQ(target(), screen(c.back)) << "mode " << c.mode << (c.paused ? " paused" : "");
    }
    // Player 0 still holds cue 1, so the marker has to move off the slot it took for player 1.
    g().OpenCueChooser(0);
    EXPECT_EQ(g().cueChoiceMarker->parent(), g().cueChoiceSlots[1].get());
}

}  // namespace
}  // namespace feltline

namespace feltline {
namespace {

TEST(PlayerSetup, TheMatchSetUpNamesTheTwoSidedGameChosen) {
    TestGame t;
    t.LoadAndSettle();
    // Type 1 comes last on purpose: the check after the loop expects its title to be still there.
    for (int type : {2, 0, 1}) {
        t.game->SelectGameType(type);
        EXPECT_EQ(t.game->matchTypeLabel->text,
                  std::string(texts::captions::kGameTypeNames[type]) + std::string(texts::captions::kMatchTitleSuffix));
    }
    // Type 4 must leave this label alone, so it keeps the text of type 1 from the last pass of the
    // loop.
    t.game->SelectGameType(4);  // a game played alone has its own screen and title
    EXPECT_EQ(t.game->matchTypeLabel->text,
              std::string(texts::captions::kGameTypeNames[1]) + std::string(texts::captions::kMatchTitleSuffix));
}

}  // namespace
}  // namespace feltline
