// The screens around a match: the pause menu, the two result screens, the dialog and the intro.
#include <string>

#include "content/screens/builders.h"
#include "content/vocabulary/asset_names.h"
#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "game/match/game_controller.h"
#include "game/screens/canvas_alpha_pulse.h"
#include "game/screens/message_dialog.h"

namespace feltline::content {

namespace cap = texts::captions;
using eng::GameObject;
using eng::TextAnchor;

// Stacks a live status line over a grid of six buttons, two across and three down, whose handlers
// all belong to the controller.
void BuildPause(Kit& kit, eng::Transform& canvas) {
    GameObject& screen = ScreenObject(kit, canvas, names::kPauseScreen);
    Shade(kit, screen.transform());
    TitleBar(kit, screen.transform(), cap::kPaused, true);
    GameObject& body = Body(kit, screen.transform(), "PauseBody");
    // Covers 20 to 120 units below the top of the body, which leaves 30 units before the first row
    // of buttons at 150.
    kit.FieldLabel("PauseStatus", body.transform(), At(0.5f, 1.f, {0.f, -20.f}, {760.f, 100.f}),
                   names::fields::kStatusText, look::kBodySize, look::kCream, TextAnchor::MiddleCenter);

    struct Entry {
        std::string_view caption;
        const char* method;
        ButtonLook look;
    };
    // Resume does what the back key does here: back to the table, play resuming halfway through the move.
    const Entry entries[6] = {{cap::kResume, "OnBackKey", ButtonLook::Main},
                              {cap::kSettings, "OpenSettings", ButtonLook::Plain},
                              {cap::kChangeCue, "OpenCueChooserForCurrent", ButtonLook::Plain},
                              {cap::kStatistics, "GoToScreen", ButtonLook::Plain},
                              {cap::kRestart, "AskConfirmationB", ButtonLook::Plain},
                              {cap::kQuitMatch, "AskConfirmationC", ButtonLook::Danger}};
    constexpr float kWidth = 320.f, kHeight = 76.f;
    for (int i = 0; i < 6; ++i) {
        // Even entries go left and odd ones right, each half a button and half a gap from the
        // centre, so one full gap separates the columns.
        const float x = (i % 2 == 0 ? -1.f : 1.f) * (kWidth + look::kGap) * 0.5f;
        // The integer division gives the row: entries 0 and 1 are in row 0, 2 and 3 in row 1, 4
        // and 5 in row 2. The value is the button's top edge, since At puts the pivot there.
        const float y = -150.f - (i / 2) * (kHeight + look::kGap);
        eng::Button& b = kit.ButtonNode(std::string("PauseButton") + std::to_string(i), body.transform(),
                                        At(0.5f, 1.f, {x, y}, {kWidth, kHeight}), entries[i].caption, entries[i].look);
        // The one entry whose handler takes an argument. The method is a C string, so it is
        // wrapped in a string_view to compare the characters and not the pointers.
        if (std::string_view(entries[i].method) == "GoToScreen")
            kit.Click(b, entries[i].method, std::string(names::kScreenNames[names::kStatisticsScreen]));
        else kit.Click(b, entries[i].method);
    }
}

// Lays out both players, the score and the buttons with starting values. Parts whose names come
// from the names vocabulary can be found again by those names, so changing one here affects
// whoever looks it up.
void BuildMatchResult(Kit& kit, eng::Transform& canvas) {
    GameObject& screen = ScreenObject(kit, canvas, names::kMatchResultScreen);
    Shade(kit, screen.transform());
    TitleBar(kit, screen.transform(), texts::kMatchOverTitle, false, names::kResultTitle);
    GameObject& body = Body(kit, screen.transform(), "ResultBody");
    constexpr float kPlate = 150.f, kPlateX = 220.f;
    // The players and the score on one pane of glass, so they read over the table.
    kit.Panel("ResultCard", body.transform(), At(0.5f, 1.f, {0.f, -34.f}, {800.f, 296.f}), look::kGlass);
    for (int p = 0; p < kPlayerCount; ++p) {
        const float x = (p == 0 ? -1.f : 1.f) * kPlateX;
        // The plate reaches from 90 to 240 below the top of the body, and the name below it from
        // 250 to 294, both within the glass card, which ends at 330.
        GameObject& plate = kit.Node(names::Numbered(names::kResultPlatePrefix, p), body.transform(),
                                     At(0.5f, 1.f, {x, -90.f}, {kPlate, kPlate}));
        kit.Picture(plate, assets::Numbered(assets::kAvatarPrefix, assets::kNoAvatar));
        kit.TextNode(names::Numbered(names::kResultNamePrefix, p), body.transform(),
                     At(0.5f, 1.f, {x, -90.f - kPlate - 10.f}, {380.f, 44.f}), texts::kDefaultNames[p],
                     look::kButtonTextSize);
        // Made once, as a child of the first plate, so its place is relative to whichever plate is
        // its parent. Its pivot is at its foot: it stands 2 units above the plate and, 72 tall,
        // rises 18 units over the card's top edge.
        if (p == 0) {
            // Goes with the winner's plate, above the picture.
            GameObject& crown = kit.Node(std::string(names::kWinnerMarker), plate.transform(),
                                         {{0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 0.f}, {0.f, 2.f}, {90.f, 72.f}});
            kit.Label(crown, cap::kWinner, 56, look::kBrass);
        }
    }
    // Spans 125 to 205 below the top, so its middle, 165, is level with the middle of the plates.
    // The first piece is made a std::string so that the others can be joined to it.
    kit.TextNode(std::string(names::kResultScore), body.transform(), At(0.5f, 1.f, {0.f, -125.f}, {240.f, 80.f}),
                 std::string("1") + std::string(texts::kScoreSeparator) + "0", 64, look::kBrass);

    // The main button: "new match" once the match is decided ([0]) or "next frame" while it goes on
    // ([1]), one at a time in the same place; both lead on. Its caption lies over both.
    const Place mainPlace = At(0.5f, 0.f, {170.f, 32.f}, {300.f, 84.f});
    // An empty caption keeps ButtonNode from adding a text of its own, since one shared caption
    // serves this button and the next.
    kit.Click(kit.ButtonNode(names::Numbered(names::kResultButtonPrefix, 0), body.transform(), mainPlace, "",
                             ButtonLook::Main),
              "NextFrameOrNewMatch");
    kit.Click(kit.ButtonNode(names::Numbered(names::kResultButtonPrefix, 1), body.transform(), mainPlace, "",
                             ButtonLook::Main),
              "NextFrameOrNewMatch");
    // A child of the body and not of either button, so hiding one button does not hide the
    // caption. It is created after both, and as a Label it lets taps through to the button under
    // it. Ink is also the caption colour ButtonNode uses for the Main look.
    kit.TextNode(names::Numbered(names::kResultButtonTextPrefix, 0), body.transform(), mainPlace,
                 texts::kMatchDecidedCaptions[0], look::kButtonTextSize, look::kInk);
    // The second button leaves the match.
    eng::Button& leave = kit.ButtonNode("ResultLeaveButton", body.transform(),
                                        At(0.5f, 0.f, {-170.f, 32.f}, {300.f, 84.f}), "", ButtonLook::Quiet);
    // Added by hand to give the caption a vocabulary name; the margins are the ones ButtonNode
    // uses.
    kit.TextNode(names::Numbered(names::kResultButtonTextPrefix, 1), leave.transform(), Fill(12.f, 4.f, 12.f, 4.f),
                 texts::kMatchDecidedCaptions[1], look::kButtonTextSize);
    kit.Click(leave, "QuitMatch");
}

// The solo counterpart of the match result: one score card over two buttons, which call the same
// two handlers as there.
void BuildSoloResult(Kit& kit, eng::Transform& canvas) {
    GameObject& screen = ScreenObject(kit, canvas, names::kSoloResultScreen);
    Shade(kit, screen.transform());
    TitleBar(kit, screen.transform(), texts::kSoloResultTitle, false, names::kSoloResultTitle);
    GameObject& body = Body(kit, screen.transform(), "SoloResultBody");
    // The card is 280 tall. From its top, the caption takes 20 to 56, the score 60 to 180 and the
    // best score 212 to 256, so the three lines stay clear of each other.
    GameObject& card =
        kit.Panel("SoloScoreCard", body.transform(), At(0.5f, 1.f, {0.f, -40.f}, {460.f, 280.f}), look::kGlass);
    kit.TextNode("ScoreCaption", card.transform(), At(0.5f, 1.f, {0.f, -20.f}, {400.f, 36.f}), cap::kScore,
                 look::kBodySize, look::kCreamDim);
    kit.TextNode(std::string(names::kSoloScoreText), card.transform(), At(0.5f, 1.f, {0.f, -60.f}, {420.f, 120.f}), "0",
                 96, look::kBrass);
    kit.TextNode(std::string(names::kSoloBestText), card.transform(), At(0.5f, 0.f, {0.f, 24.f}, {420.f, 44.f}),
                 std::string(texts::kBestScoreText) + "0", look::kHeadingSize);
    // At 300 wide and 170 off centre, this button covers 20 to 320 on the right. The menu button
    // mirrors it, which leaves 40 units between them.
    eng::Button& again = kit.ButtonNode("SoloAgainButton", body.transform(),
                                        At(0.5f, 0.f, {170.f, 32.f}, {300.f, 84.f}), cap::kPlayAgain, ButtonLook::Main);
    kit.Click(again, "NextFrameOrNewMatch");
    eng::Button& menu = kit.ButtonNode("SoloMenuButton", body.transform(), At(0.5f, 0.f, {-170.f, 32.f}, {300.f, 84.f}),
                                       cap::kMenu, ButtonLook::Quiet);
    kit.Click(menu, "QuitMatch");
}

// Builds one card that serves both questions and notices: two choice buttons and a single OK
// button lie in the same row.
void BuildDialog(Kit& kit, eng::Transform& canvas) {
    GameObject& screen = ScreenObject(kit, canvas, names::kDialogScreen);
    Shade(kit, screen.transform(), Color(0.f, 0.f, 0.f, 0.65f));
    // A card that takes the height its message needs: the layout stacks the text over the buttons.
    GameObject& card = kit.Panel("DialogCard", screen.transform(), At(0.5f, 0.5f, {}, {620.f, 240.f}));
    auto& stack = card.AddComponent<eng::VerticalLayoutGroup>();
    stack.padding = {40.f, 40.f, 40.f, 30.f};
    stack.spacing = 30.f;
    // The fitter sizes the card from its content, so the height of 240 given above is just a
    // starting value.
    card.AddComponent<eng::ContentSizeFitter>();

    GameObject& message = kit.Node("DialogText", card.transform(), At(0.5f, 1.f, {}, {540.f, 60.f}));
    // Starts empty. The text is put on the object before MessageDialog, so it is already there
    // when that component is added.
    kit.Label(message, "", look::kHeadingSize - 2);
    message.AddComponent<eng::LayoutElement>();
    message.AddComponent<MessageDialog>();

    GameObject& buttons = kit.Node("DialogButtons", card.transform(), At(0.5f, 1.f, {}, {540.f, 80.f}));
    // The row has no layout group to report a height for its buttons, so it states one: 80 holds
    // the 76-unit buttons with 2 to spare above and below.
    buttons.AddComponent<eng::LayoutElement>().preferredHeight = 80.f;
    struct Choice {
        std::string_view button, caption, text, method;
        float x;
        ButtonLook look;
    };
    // Cancel is on the left and confirm on the right. At 136 off centre and 250 wide they cover 11
    // to 261 on each side, inside the row's half width of 270.
    const Choice choices[2] = {{names::kDialogFirstButton, names::kDialogFirstCaption, texts::kDialogLabels[0],
                                "OnDialogCancel", -136.f, ButtonLook::Plain},
                               {names::kDialogSecondButton, names::kDialogSecondCaption, texts::kDialogLabels[1],
                                "OnDialogConfirm", 136.f, ButtonLook::Main}};
    for (const Choice& c : choices) {
        eng::Button& b = kit.ButtonNode(std::string(c.button), buttons.transform(),
                                        At(0.5f, 0.5f, {c.x, 0.f}, {250.f, 76.f}), "", c.look);
        // With its own text node the button skips ButtonNode's colour choice, so the same rule is
        // repeated here: ink on the Main face, cream on the others.
        kit.TextNode(std::string(c.caption), b.transform(), Fill(12.f, 4.f, 12.f, 4.f), c.text, look::kButtonTextSize,
                     c.look == ButtonLook::Main ? look::kInk : look::kCream);
        kit.Click(b, c.method);
    }
    // The single button of a notice; it closes through the cancel handler, which holds a notice's action.
    eng::Button& ok = kit.ButtonNode(std::string(names::kDialogOkButton), buttons.transform(),
                                     At(0.5f, 0.5f, {}, {250.f, 76.f}), cap::kOk, ButtonLook::Main);
    // This button covers 125 units to each side of the centre and so overlaps both choices, which
    // is why it has to be shown instead of them and not beside them.
    kit.Click(ok, "OnDialogCancel");
}

// Shows three numbered cards side by side and a prompt below them.
void BuildIntro(Kit& kit, eng::Transform& canvas) {
    GameObject& screen = ScreenObject(kit, canvas, names::kIntroScreen);
    Shade(kit, screen.transform(), Color(0.f, 0.f, 0.f, 0.6f));
    TitleBar(kit, screen.transform(), cap::kIntroTitle, false);
    GameObject& body = Body(kit, screen.transform(), "IntroSteps");
    // Picture i belongs to caption i of kIntroSteps, so the two lists have to be reordered
    // together.
    const std::string pictures[3] = {assets::Numbered(assets::kGuideModePicturePrefix, 1),
                                     assets::Numbered(assets::kControlSchemePicturePrefix, 0),
                                     std::string(assets::kSpinBallSprite)};
    constexpr float kCard = 250.f;
    for (int i = 0; i < 3; ++i) {
        // The factor i - 1 gives -1, 0 and 1, which centres the middle card. It relies on there
        // being three cards.
        const float x = (i - 1) * (kCard + look::kGap);
        GameObject& card = kit.Panel(std::string("IntroStep") + std::to_string(i), body.transform(),
                                     At(0.5f, 1.f, {x, -40.f}, {kCard, 320.f}), look::kGlass);
        // The children have the same names in each card, so a search for one has to start from its
        // card.
        kit.TextNode("StepNumber", card.transform(), At(0.5f, 1.f, {0.f, -12.f}, {60.f, 40.f}), std::to_string(i + 1),
                     look::kHeadingSize, look::kBrass);
        // The last picture gets a square frame and the others a wider one. The height is 150 for
        // all three, so the texts below line up: the picture ends 210 down the card and the text
        // starts at 222.
        const Vector2 size = i == 2 ? Vector2{150.f, 150.f} : Vector2{200.f, 150.f};
        kit.Picture(kit.Node("StepPicture", card.transform(), At(0.5f, 1.f, {0.f, -60.f}, size)), pictures[i]);
        kit.TextNode("StepText", card.transform(), At(0.5f, 0.f, {0.f, 18.f}, {kCard - 30.f, 80.f}),
                     cap::kIntroSteps[i], look::kBodySize);
    }
    // Any tap leaves the intro, so it holds no buttons.
    GameObject& prompt = kit.Node("TapPrompt", body.transform(), At(0.5f, 0.f, {0.f, 40.f}, {600.f, 48.f}));
    kit.Label(prompt, cap::kTapToStart, look::kHeadingSize, look::kBrass);
    // The group sits on the prompt alone, so a change of its alpha leaves the cards as they are.
    prompt.AddComponent<eng::CanvasGroup>();
    prompt.AddComponent<CanvasAlphaPulse>();
}

}  // namespace feltline::content
