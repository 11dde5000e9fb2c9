// The back key on every screen, and the intro's tap.
#include <gtest/gtest.h>

#include "content/vocabulary/names.h"
#include "engine/platform/application.h"
#include "engine/ui/event_system.h"
#include "game/screens/message_dialog.h"
#include "tests/game/test_scene.h"

namespace feltline {
namespace {

namespace n = names;
using testing::TestGame;

// Tests call OnBackKey directly and read the requested move from targetScreen. SettleOn then lets
// the move finish, so a test can check the request and the arrival separately.
class BackKey : public ::testing::Test {
protected:
    void SetUp() override { t.LoadAndSettle(); }

    // A real move onto the screen, so that the registry and the fade are where play leaves them.
    void Reach(int screen) {
        // The settings are entered through OpenSettings, the other screens by name through
        // GoToScreen.
        if (screen == n::kSettingsScreen) g().OpenSettings();
        else g().GoToScreen(t.ScreenName(screen));
        // A failed ASSERT here returns from Reach only; the calling test carries on, so later
        // failures in the same trace may just follow from this one.
        ASSERT_TRUE(t.SettleOn(t.ScreenName(screen))) << t.ScreenName(screen);
    }
    GameController& g() { return *t.game; }

    TestGame t;
    // Declared after t because it is built from t.engine; members are destroyed in reverse order,
    // so it also goes before the engine does.
    eng::EventSystem events{t.engine};
};

TEST_F(BackKey, EachScreenLeadsWhereItsTableSays) {
    // Negative so that it can't be mistaken for a screen index; the check below turns it into
    // kNoScreen, meaning no move was requested.
    constexpr int kStays = -1;  // the back key does nothing
    struct Case {
        int screen;
        int expect;
        bool slideReset = false;  // slideTarget back to 0
        bool paused = false;
        int playerMode = 1;
        std::string_view focus = {};  // the object with the input focus
        bool fromSetup = false;       // the settings were opened from the set-up screen
    };
    // Unnamed trailing fields keep their defaults. The same screen recurs where the answer depends
    // on state: the avatar screen leads to the solo set-up in mode 2 but to the match set-up in
    // modes 0 and 1, and for the settings a pause outranks fromSetup.
    const Case cases[] = {
        {n::kPlayMenuScreen, n::kMainMenuScreen},
        {n::kMoreMenuScreen, n::kMainMenuScreen},
        {n::kInfoMenuScreen, n::kMainMenuScreen, true},
        {n::kSoloSetupScreen, n::kMainMenuScreen, true},
        {n::kStatisticsScreen, n::kMainMenuScreen, true},
        {n::kStatisticsScreen, n::kPauseScreen, false, true},
        {n::kMatchSetupScreen, n::kPlayMenuScreen, true},
        {n::kMatchSetupScreen, kStays, false, false, 1, "NameField0"},
        {n::kMatchSetupScreen, kStays, false, false, 1, "NameField1"},
        {n::kMatchSetupScreen, n::kPlayMenuScreen, true, false, 1, n::kSingleNameField},
        {n::kAvatarScreen, n::kSoloSetupScreen, false, false, 2},
        {n::kAvatarScreen, n::kMatchSetupScreen, false, false, 1},
        {n::kAvatarScreen, n::kMatchSetupScreen, false, false, 0},
        {n::kCueChooserScreen, n::kSoloSetupScreen, false, false, 2},
        {n::kCueChooserScreen, n::kMatchSetupScreen, false, false, 0},
        {n::kCueChooserScreen, n::kPauseScreen, false, true, 2},
        {n::kSettingsScreen, n::kMainMenuScreen, true},
        {n::kSettingsScreen, n::kPauseScreen, false, true},
        {n::kSettingsScreen, n::kMatchSetupScreen, false, false, 1, {}, true},
        {n::kSettingsScreen, n::kPauseScreen, false, true, 1, {}, true},
        {n::kInGameScreen, n::kPauseScreen},
        {n::kPauseScreen, n::kInGameScreen, false, true},
        {n::kMatchResultScreen, n::kMainMenuScreen, true},
        {n::kSoloResultScreen, n::kMainMenuScreen, true},
        {n::kIntroScreen, n::kInGameScreen},
        {n::kIntroScreen, n::kPauseScreen, false, true},
        {n::kMainMenuScreen, n::kDialogScreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(t.ScreenName(c.screen) + (c.paused ? " paused" : "") + " mode " + std::to_string(c.playerMode) +
                     " focus '" + std::string(c.focus) + "'" + (c.fromSetup ? " from set-up" : ""));
        // The cases share one game, so pause, scheduled calls and time scale are put back before
        // the next move; otherwise one row could affect the next.
        g().paused = false;
        g().CancelInvoke();
        eng::Time::setTimeScale(1.f);
        Reach(c.screen);
        // State is set only after arrival, so that the move onto the screen can't overwrite it and
        // the key press sees exactly what the row says.
        g().paused = c.paused;
        g().playerMode = static_cast<PlayerMode>(c.playerMode);
        g().settingsFromMenu = c.fromSetup;
        // Starting from 1 makes a reset visible: a row with slideReset must end at 0, and the
        // others must still read 1.
        g().slideTarget = 1.f;
        events.SetSelectedGameObject(c.focus.empty() ? nullptr : &t.Object(c.focus));
        g().OnBackKey();
        // Focus is dropped before the moves that follow, so a name field selected for one row
        // doesn't block the key in the next.
        events.SetSelectedGameObject(nullptr);
        EXPECT_EQ(g().targetScreen, c.expect == kStays ? std::string(n::kNoScreen) : t.ScreenName(c.expect));
        EXPECT_EQ(g().slideTarget, c.slideReset ? 0.f : 1.f);
        if (c.screen == n::kSettingsScreen) {
            EXPECT_FALSE(g().settingsSceneObject->activeSelf()) << "the settings backdrop goes in every case";
            // Only the way back to the set-up screen uses up the mark; a pause keeps it.
            EXPECT_EQ(g().settingsFromMenu, c.fromSetup && c.paused);
        }
        // A kStays row has no move to wait for; the others must really arrive, which also leaves
        // the next row a finished transition to start from.
        if (c.expect != kStays) {
            ASSERT_TRUE(t.SettleOn(t.ScreenName(c.expect)));
        }
        g().settingsFromMenu = false;
    }
}

TEST_F(BackKey, DoesNothingBeforeTheRegistryOrOnAScreenWithoutAnEntry) {
    // The empty name stands for the time before the registry, the other for a screen with no
    // entry.
    for (const std::string& screen : {std::string(), std::string("NoSuchScreen")}) {
        g().currentScreen = screen;
        g().OnBackKey();
        EXPECT_EQ(g().targetScreen, std::string(n::kNoScreen)) << "'" << screen << "'";
        // A target still at 0 shows that no fade was begun either.
        EXPECT_EQ(g().fadeTarget, 0.f);
    }
}

TEST_F(BackKey, OnTheMainMenuAsksBeforeQuitting) {
    g().OnBackKey();
    EXPECT_EQ(MessageDialog::mode, 1);
    // The empty cancel action is what lets the second key press below return to the menu without
    // calling anything.
    EXPECT_TRUE(MessageDialog::cancelAction.empty());
    EXPECT_EQ(MessageDialog::confirmAction, "QuitApplication");
    ASSERT_TRUE(t.SettleOn(t.ScreenName(n::kDialogScreen)));
    // The back key on the question is its cancel: back to the menu, nothing called.
    g().OnBackKey();
    ASSERT_TRUE(t.SettleOn(t.ScreenName(n::kMainMenuScreen)));
    EXPECT_FALSE(eng::Application::quitRequested());
}

TEST_F(BackKey, LeavingTheIntroAnnouncesTheBreakerOnceAndOnlyBeforeTheBreak) {
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running ? "frame running" : "before the break");
        // Set again on each pass, because leaving the intro clears it.
        g().showIntroScreen = true;
        g().frameRunning = running;
        Reach(n::kIntroScreen);
        g().OnBackKey();
        EXPECT_FALSE(g().showIntroScreen) << "later racks skip the intro";
        // Expected true on the first pass, where frameRunning is false, and false on the second.
        EXPECT_EQ(g().IsInvoking("AnnounceBreaker"), !running);
        g().OnBackKey();  // a second tap while the move is under way changes nothing
        ASSERT_TRUE(t.SettleOn(t.ScreenName(n::kInGameScreen)));
        // Drops the announcement scheduled in the first pass; left pending, it would make the
        // second pass's IsInvoking check fail.
        g().CancelInvoke();
    }
}

// The tap that leaves the intro is read by the frame loop, as is the back key on any screen.
TEST_F(BackKey, TheFrameLoopReadsTheBackKeyAndTheIntrosTap) {
    g().GoToScreen(t.ScreenName(n::kPlayMenuScreen));
    ASSERT_TRUE(t.SettleOn(t.ScreenName(n::kPlayMenuScreen)));
    // Press and release are given as separate input frames, and nothing calls OnBackKey here: the
    // move has to come from the loop that SettleOn waits on.
    t.input.Frame().KeyDown(eng::KeyCode::Escape);
    t.input.Frame().KeyUp(eng::KeyCode::Escape);
    ASSERT_TRUE(t.SettleOn(t.ScreenName(n::kMainMenuScreen)));

    g().showIntroScreen = true;
    Reach(n::kIntroScreen);
    // The tap is a mouse press and release at one point, with no key involved.
    t.input.Frame().MouseDown(0, {300.f, 300.f});
    t.input.Frame().MouseUp(0, {300.f, 300.f});
    ASSERT_TRUE(t.SettleOn(t.ScreenName(n::kInGameScreen)));
    EXPECT_FALSE(g().showIntroScreen);
}

}  // namespace
}  // namespace feltline
