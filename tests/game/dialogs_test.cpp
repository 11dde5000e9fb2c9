// The dialog screen (questions and notices) and the zoom popup.
#include <gtest/gtest.h>

#include <set>

#include "content/vocabulary/names.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/message_dialog.h"
#include "game/screens/zoom_popup.h"
#include "tests/game/test_scene.h"

namespace feltline {
namespace {

namespace n = names;
using testing::EnableCounter;
using testing::TestGame;

// StartSecondarySlide stands in for a dialog's method: it is called by name and leaves slideTarget at 1.
constexpr const char* kProbe = "StartSecondarySlide";

// Starts each test on the play menu, which is the screen every dialog here has to lead back to.
// The dialog pointer belongs to the scene in t and is good as long as t is.
class Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        t.LoadAndSettle();
        Open(n::kPlayMenuScreen);
        dialog = t.Object("DialogText").GetComponent<MessageDialog>();
    }
    GameController& g() { return *t.game; }
    // Asks for a screen and then waits for it, since the change takes several frames. Settle is
    // the waiting half alone, for changes that a dialog call has already started.
    void Open(int screen) {
        g().GoToScreen(t.ScreenName(screen));
        ASSERT_TRUE(t.SettleOn(t.ScreenName(screen)));
    }
    void Settle(int screen) { ASSERT_TRUE(t.SettleOn(t.ScreenName(screen))) << t.ScreenName(screen); }
    bool Shown(std::string_view name) { return t.Object(name).activeSelf(); }
    // Exact comparison is fine, as the probe assigns 1. A test that looks more than once has to
    // put slideTarget back to 0 in between.
    bool ProbeCalled() { return g().slideTarget == 1.f; }
    std::array<std::string, 2> Labels() { return {"Keep", "Drop"}; }

    TestGame t;
    MessageDialog* dialog = nullptr;
};

TEST_F(Dialogs, AQuestionShowsItsTwoLabelledButtonsAndANoticeOnlyOk) {
    // The two names are the cancel method and then the confirm method. Cancel is empty here, so
    // the cancelling below must leave the probe uncalled.
    g().ShowConfirmDialog("Drop it?", "", kProbe, Labels());
    Settle(n::kDialogScreen);
    EXPECT_TRUE(Shown(n::kDialogFirstButton));
    EXPECT_TRUE(Shown(n::kDialogSecondButton));
    EXPECT_FALSE(Shown(n::kDialogOkButton));
    EXPECT_EQ(dialog->firstCaption->text, "Keep");
    EXPECT_EQ(dialog->secondCaption->text, "Drop");
    EXPECT_EQ(dialog->text->text, "Drop it?");
    g().OnDialogCancel();
    Settle(n::kPlayMenuScreen);
    EXPECT_FALSE(ProbeCalled());

    // The notice leaves the question's confirm method in place, but nothing reaches it.
    g().ShowMessageDialog("Noted.", "");
    Settle(n::kDialogScreen);
    EXPECT_EQ(MessageDialog::confirmAction, kProbe);
    EXPECT_FALSE(Shown(n::kDialogFirstButton));
    EXPECT_FALSE(Shown(n::kDialogSecondButton));
    EXPECT_TRUE(Shown(n::kDialogOkButton));
    EXPECT_EQ(dialog->text->text, "Noted.");
    g().OnDialogCancel();  // the OK button's handler
    Settle(n::kPlayMenuScreen);
    // Gives a call that might come late the time to arrive, so that the check after it means
    // something.
    t.RunFor(0.5f);
    EXPECT_FALSE(ProbeCalled());
}

TEST_F(Dialogs, EachWayOutCallsOnlyItsOwnMethodAndReturnsToTheOpener) {
    enum Way { kCancel, kConfirm, kBackKey };
    struct Case {
        const char* what;
        Way way;
        std::string cancel, confirm;
        bool called;
    };
    // Each row puts the probe on one side and leaves the other empty. Where the way out and the
    // probe are on different sides, called is false, which catches a dialog that runs the wrong
    // method.
    const Case cases[] = {
        {"confirm", kConfirm, "", kProbe, true},
        {"confirm with no method", kConfirm, kProbe, "", false},
        {"cancel with no method", kCancel, "", kProbe, false},
        {"cancel", kCancel, kProbe, "", true},
        {"back key, no cancel method", kBackKey, "", kProbe, false},
        {"back key is cancel", kBackKey, kProbe, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the probe's mark, or one successful row would make all later ones look called.
        g().slideTarget = 0.f;
        g().ShowConfirmDialog("?", c.cancel, c.confirm, Labels());
        Settle(n::kDialogScreen);
        if (c.way == kConfirm) g().OnDialogConfirm();
        else if (c.way == kCancel) g().OnDialogCancel();
        else g().OnBackKey();
        Settle(n::kPlayMenuScreen);
        EXPECT_EQ(ProbeCalled(), c.called);
    }
}

// No flow opens a dialog over the dialog, but if one did, closing it must not lead back to the dialog.
TEST_F(Dialogs, ADialogOpenedOverTheDialogStillReturnsToTheOpener) {
    // Counts how often the dialog's screen object is enabled. The second dialog uses the same
    // screen, so its name alone could not tell whether it was opened anew.
    auto& counter =
        *t.Object(std::string(n::kScreenPrefix) + t.ScreenName(n::kDialogScreen)).GetComponent<EnableCounter>();
    g().ShowMessageDialog("First.", "");
    Settle(n::kDialogScreen);
    const int enables = counter.enables;
    g().ShowConfirmDialog("Second?", "", "", Labels());
    Settle(n::kDialogScreen);
    EXPECT_EQ(counter.enables, enables + 1) << "filled again";
    EXPECT_EQ(dialog->text->text, "Second?");
    EXPECT_TRUE(Shown(n::kDialogSecondButton));
    g().OnDialogConfirm();
    Settle(n::kPlayMenuScreen);
}

TEST_F(Dialogs, TheTextsHeightIsTakenOnceTheFrameHasLaidItOut) {
    g().ShowMessageDialog("Short.", "");
    Settle(n::kDialogScreen);
    const float shortHeight = dialog->layout->preferredHeight;
    EXPECT_GT(shortHeight, 0.f);
    g().OnDialogCancel();
    Settle(n::kPlayMenuScreen);

    g().ShowMessageDialog("A notice\nof several\nlines\nthat needs\nroom.", "");
    // An impossible height, planted before the dialog comes on, so that the value found later must
    // have been measured for this text.
    dialog->layout->preferredHeight = -1.f;
    // Ticks frame by frame instead of settling, to stop in the very frame that switches the dialog
    // on. The limit of 300 keeps a dialog that does not open from hanging the test.
    for (int i = 0; i < 300 && !dialog->gameObject().activeInHierarchy(); ++i) t.Tick();
    // The frame in which the dialog came on: its text is in, its height measured at the frame's end.
    EXPECT_EQ(dialog->text->text, MessageDialog::message);
    EXPECT_EQ(dialog->layout->preferredHeight, dialog->text->preferredHeight());
    // Five lines against one: the factor of 3 proves that the longer text was measured without
    // depending on exact line spacing.
    EXPECT_GT(dialog->layout->preferredHeight, 3.f * shortHeight);
}

// The two resets are called by name only: a wrong name here would make their Yes do nothing.
TEST_F(Dialogs, TheFourQuestionsNameTheirMethods) {
    struct Case {
        void (GameController::*ask)();
        const char* confirm;
    };
    const Case cases[] = {{&GameController::AskConfirmationA, "ResetStatistics"},
                          {&GameController::AskConfirmationB, "RestartMatch"},
                          {&GameController::AskConfirmationC, "QuitMatch"},
                          {&GameController::AskConfirmationD, "ResetAllData"}};
    std::set<std::string> questions;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.confirm);
        // A leftover from some earlier dialog. Each question has to clear it, or its No would call
        // that method.
        MessageDialog::cancelAction = "stale";
        (g().*c.ask)();
        EXPECT_EQ(MessageDialog::mode, 1);
        EXPECT_TRUE(MessageDialog::cancelAction.empty());
        EXPECT_EQ(MessageDialog::confirmAction, c.confirm);
        // A set drops duplicates, so a size of 4 at the end means that no two questions share a
        // text.
        questions.insert(MessageDialog::message);
        Settle(n::kDialogScreen);
        // Leaves by cancel, so none of the named methods runs and every row starts from the same
        // menu.
        g().OnDialogCancel();
        Settle(n::kPlayMenuScreen);
    }
    EXPECT_EQ(questions.size(), 4u) << "each asks its own question";
}

// ------------------------------------------------------------------------------------------ zoom popup

class Popup : public ::testing::Test {
protected:
    void SetUp() override {
        t.LoadAndSettle();
        popup = t.game->ratingPopup.get();
        content = eng::RectOf(t.Object(n::kPopupContent));
    }
    float Scale() { return content->localScale().x; }

    TestGame t;
    ZoomPopup* popup = nullptr;
    eng::RectTransform* content = nullptr;
};

TEST_F(Popup, GrowsInShrinksOutAndSwitchesItselfOffOnlyWhileClosing) {
    ASSERT_FALSE(popup->gameObject().activeSelf()) << "off from the start";
    popup->Show();
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_EQ(Scale(), 0.f);
    EXPECT_EQ(popup->group->alpha, 0.f);
    // Searches for the message instead of comparing the whole text, which may hold more around it.
    EXPECT_NE(t.Object(n::kPopupText).GetComponent<eng::Text>()->text.find(GameController::popupMessage),
              std::string::npos);
    t.Tick();  // below the closing threshold, but opening
    EXPECT_TRUE(popup->gameObject().activeSelf());
    // After one frame the value is still small. Were the closing test, below 0.05, applied while
    // opening, the popup could switch itself off right here.
    EXPECT_LT(popup->value, 0.05f + 0.1f);
    t.RunFor(1.f);
    EXPECT_NEAR(popup->value, 1.f, 0.01f);
    EXPECT_FLOAT_EQ(Scale(), popup->value);
    EXPECT_FLOAT_EQ(popup->group->alpha, popup->value);
    // x follows the value, while z stays at 1 throughout.
    EXPECT_EQ(content->localScale().z, 1.f);

    popup->Hide();
    // Two looks at the closing: after 0.2 s the object is still on, after 0.7 s in all it has
    // switched itself off.
    t.RunFor(0.2f);
    EXPECT_TRUE(popup->gameObject().activeSelf()) << "still closing";
    t.RunFor(0.5f);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_LT(popup->value, 0.05f);
}

TEST_F(Popup, StandsStillWhileTheGameIsPausedAndShowStartsAgainFromClosed) {
    popup->Show();
    t.RunFor(0.1f);
    const float part = popup->value;
    ASSERT_GT(part, 0.f);
    // The popup moves on scaled time, so a scale of 0 holds it where it is. The scale is global
    // and has to go back to 1 before the test continues.
    eng::Time::setTimeScale(0.f);
    t.RunFor(0.5f);
    EXPECT_EQ(popup->value, part);
    eng::Time::setTimeScale(1.f);
    t.RunFor(1.f);
    popup->Show();
    EXPECT_EQ(popup->value, 0.f);
    EXPECT_EQ(Scale(), 0.f);
    t.Tick();
    EXPECT_GT(popup->value, 0.f);
    // One frame's growth is less than what 0.1 s gave, so the popup really began from 0 and did
    // not go on from its open state.
    EXPECT_LT(popup->value, part);

    // Shown again while it is closing: it opens, and does not take the closing for its own.
    t.RunFor(1.f);
    popup->Hide();
    t.RunFor(0.15f);
    // Makes sure the closing is under way. Show then sets the value to 0, under the closing
    // threshold, so a downward movement left over from Hide would switch the popup off instead of
    // opening it.
    ASSERT_LT(popup->velocity, 0.f);
    popup->Show();
    t.RunFor(1.f);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_NEAR(popup->value, 1.f, 0.01f);
}

}  // namespace
}  // namespace feltline
