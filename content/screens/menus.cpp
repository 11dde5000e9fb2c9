// The menu screens: the main menu with its game choice, the player-mode choice, the links, the guide
// to playing and the statistics.
#include <string>

#include "content/screens/builders.h"
#include "content/vocabulary/asset_names.h"
#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "game/match/game_controller.h"
#include "game/screens/bobbing_arrow.h"
#include "game/screens/two_page_slider.h"

namespace feltline::content {

namespace cap = texts::captions;
using eng::GameObject;
using eng::TextAnchor;

namespace {

// Turns a screen index into the name that GoToScreen takes as its argument. The index isn't
// checked, so it must be a valid position in kScreenNames; the -1 that HomePage uses as a marker
// must never reach this call.
std::string ScreenName(int index) { return std::string(names::kScreenNames[index]); }

// Distance between the two pages of the main menu, canvas units: more than the widest canvas, so the
// page that is not chosen lies off the screen, also in a window resized to 2.5:1 (1600 units wide).
constexpr float kMenuPageSpan = 1600.f;
// The pages' holder follows the secondary slide: x = b (1 - 1.1 s). With b = span / 1.1 a slide of 1
// moves it exactly one page span, so page 0 (at -b in the holder) shows at s = 0 and page 1 at s = 1.
constexpr float kMenuSlideBase = kMenuPageSpan / 1.1f;

// Everything here is placed relative to the page, so it travels with the page when the holder
// slides. Play stays on the main menu screen and only brings the other page in, while the smaller
// buttons lead elsewhere.
void HomePage(Kit& kit, eng::Transform& page) {
    GameObject& logo = kit.Node("Logo", page, At(0.5f, 1.f, {0.f, -26.f}, {440.f, 220.f}));
    kit.Picture(logo, assets::kLogoSprite);
    // Ten taps on the logo reveal the frame-rate readout.
    kit.Click(kit.MakeButton(logo), "CountHiddenTaps");

    eng::Button& play = kit.ButtonNode("PlayButton", page, At(0.5f, 0.f, {0.f, 256.f}, {340.f, 88.f}), cap::kPlay,
                                       ButtonLook::Main, look::kHeadingSize);
    kit.Click(play, "StartSecondarySlide");
    // The secondary slide only moves while a screen move runs: moving to this same screen lets it play.
    kit.Click(play, "GoToScreen", ScreenName(names::kMainMenuScreen));
    GameObject& arrow =
        kit.Node("PlayArrow", play.transform(), {{1.f, 0.5f}, {1.f, 0.5f}, {0.5f, 0.5f}, {45.f, 0.f}, {44.f, 44.f}});
    kit.Picture(arrow, assets::kArrowSprite, look::kBrass);
    arrow.transform().setLocalEulerAngles({0.f, 0.f, 180.f});  // points back at the button
    arrow.AddComponent<BobbingArrow>();

    // One row per small button. A negative screen marks a method that is called without an
    // argument; otherwise the index becomes the screen name passed to the method.
    struct Entry {
        std::string_view caption;
        const char* method;
        int screen;
    };
    const Entry entries[4] = {{cap::kSettings, "OpenSettings", -1},
                              {cap::kStatistics, "GoToScreen", names::kStatisticsScreen},
                              {cap::kHowToPlay, "GoToScreen", names::kInfoMenuScreen},
                              {cap::kMore, "GoToScreen", names::kMoreMenuScreen}};
    // The rows are 88 units apart and the buttons 72 high, which leaves 16 between them, the same
    // as look::kGap between the columns.
    constexpr float kWidth = 260.f, kRowY[2] = {164.f, 76.f};
    for (int i = 0; i < 4; ++i) {
        // Even entries go left and odd ones right: (260 + 16) * 0.5 puts the column centres at
        // -138 and 138. Together with i / 2 for the row, entry 2 lands at the left of the second
        // row.
        const float x = (i % 2 == 0 ? -1.f : 1.f) * (kWidth + look::kGap) * 0.5f;
        eng::Button& b = kit.ButtonNode(std::string("MenuButton") + std::to_string(i), page,
                                        At(0.5f, 0.f, {x, kRowY[i / 2]}, {kWidth, 72.f}), entries[i].caption);
        // This branch must come before ScreenName is used, since -1 would index in front of the
        // name table.
        if (entries[i].screen < 0) kit.Click(b, entries[i].method);
        else kit.Click(b, entries[i].method, ScreenName(entries[i].screen));
    }
    // The promotion shows only over the main menu, so its button lives here.
    eng::Button& news = kit.IconButton("NewsButton", page, At(1.f, 0.f, {-look::kMargin, look::kMargin}, {96.f, 96.f}),
                                       "\u2605", cap::kNews);
    kit.Click(news, "OpenPromotion");
}

// Builds six cards in two rows of three: two-sided games above, solo games below. The row decides
// not only the look of a card but also which screen follows and whether the player mode is already
// settled here.
void GameTypePage(Kit& kit, eng::Transform& page) {
    kit.TextNode("ChooseGameTitle", page, At(0.5f, 1.f, {0.f, -36.f}, {700.f, 56.f}), cap::kChooseGame,
                 look::kTitleSize);
    eng::Button& back = kit.IconButton(
        "GameTypeBack", page, At(0.f, 1.f, {look::kMargin, -look::kMargin}, {look::kIconButton, look::kIconButton}),
        cap::kBackGlyph, "");
    kit.Click(back, "ResetSecondarySlide");
    // The target is the screen already showing. As with the play button, the move is needed so
    // that the slide back to the home page has something to run in.
    kit.Click(back, "GoToScreen", ScreenName(names::kMainMenuScreen));

    constexpr float kCardWidth = 256.f, kCardHeight = 124.f;
    // Offsets down from the top of the page. The first heading is at -124 and its cards start 44
    // lower, at -168; being 124 high they end at -292, which leaves 40 units before the second
    // heading at -332.
    const float sectionY[2] = {-124.f, -332.f};
    const std::string_view headings[2] = {cap::kTwoSidesHeading, cap::kSoloHeading};
    for (int row = 0; row < 2; ++row) {
        kit.TextNode(std::string("GameTypeHeading") + std::to_string(row), page,
                     At(0.5f, 1.f, {0.f, sectionY[row]}, {800.f, 36.f}), headings[row], look::kBodySize,
                     look::kCreamDim);
        for (int column = 0; column < 3; ++column) {
            // Numbers the cards 0 to 5 in reading order, so row 1, column 2 is type 5. The same
            // number picks the name and the hint and is sent to SelectGameType, so both text
            // tables must keep the order of the game types.
            const int type = row * 3 + column;
            // Column 1 is the middle one, so the three cards stand at -272, 0 and 272.
            const float x = (column - 1) * (kCardWidth + look::kGap);
            eng::Button& card = kit.ButtonNode(std::string("GameType") + std::to_string(type), page,
                                               At(0.5f, 1.f, {x, sectionY[row] - 44.f}, {kCardWidth, kCardHeight}), "",
                                               row == 0 ? ButtonLook::Plain : ButtonLook::Quiet);
            // The insets share out the card's 124 units of height: 124 - 50 - 12 leaves 62 for the
            // name, and 124 - 14 - 78 leaves 32 for the hint below, so the two texts don't
            // overlap.
            kit.TextNode("GameTypeName", card.transform(), Fill(10.f, 50.f, 10.f, 12.f), cap::kGameTypeNames[type],
                         look::kHeadingSize);
            kit.TextNode("GameTypeHint", card.transform(), Fill(10.f, 14.f, 10.f, 78.f), cap::kGameTypeHints[type],
                         look::kSmallSize - 2, look::kCreamDim);
            kit.Click(card, "SelectGameType", type);
            // Two-sided games still have to ask who plays, so their cards lead to the player-mode
            // screen.
            if (row == 0) {
                kit.Click(card, "GoToScreen", ScreenName(names::kPlayMenuScreen));
            } else {
                // Solo games skip the player-mode screen, so the mode must be set here. The cards
                // of that screen send 0 or 1; 2 is used only for this path.
                kit.Click(card, "SelectPlayerMode", 2);
                kit.Click(card, "GoToScreen", ScreenName(names::kSoloSetupScreen));
            }
        }
    }
}

}  // namespace

// Both pages belong to one screen and hang side by side from one holder, so moving the holder
// swaps them. That is why the game choice has no screen name of its own and its back button names
// the main menu.
void BuildMainMenu(Kit& kit, eng::Transform& canvas) {
    GameObject& screen = ScreenObject(kit, canvas, names::kMainMenuScreen);
    GameObject& pager = kit.Node("MenuPages", screen.transform(), Fill());
    // The holder starts where the slide formula puts it for s = 0, about 1454.5 units to the
    // right.
    eng::RectOf(pager)->setAnchoredPosition({kMenuSlideBase, 0.f});
    kit.Follows(pager, {.moveXBySlide = true, .fade = true});
    GameObject& home = kit.Node("MenuHome", pager.transform(), Fill());
    // Cancels the holder's starting offset, so the home page is centred while the slide is 0.
    eng::RectOf(home)->setAnchoredPosition({-kMenuSlideBase, 0.f});
    HomePage(kit, home.transform());
    GameObject& types = kit.Node("MenuGameTypes", pager.transform(), Fill());
    // About 145.5 in the holder. At s = 0 the page is at 1454.5 + 145.5 = 1600, off the screen; at
    // s = 1 the holder is at -145.5 and the page is centred. Changing one of these offsets alone
    // would leave a page off centre.
    eng::RectOf(types)->setAnchoredPosition({kMenuPageSpan - kMenuSlideBase, 0.f});
    GameTypePage(kit, types.transform());
}

// The step between choosing a two-sided game and setting up the match. Both cards lead to the same
// setup screen and differ only in the mode they select on the way.
void BuildPlayMenu(Kit& kit, eng::Transform& canvas) {
    GameObject& screen = ScreenObject(kit, canvas, names::kPlayMenuScreen);
    Shade(kit, screen.transform());
    TitleBar(kit, screen.transform(), cap::kWhoPlays, true);
    GameObject& body = Body(kit, screen.transform(), "PlayModes");
    struct Mode {
        std::string_view caption, hint;
        // Held as a string of its own, so the numbered name built for the row lives as long as the
        // row; the captions are only views of constant text.
        std::string picture;
        int mode;
    };
    const Mode modes[2] = {{cap::kAgainstComputer, cap::kAgainstComputerHint,
                            assets::Numbered(assets::kBallIconPrefix, assets::kBallIconEightBall), 0},
                           {cap::kTwoPlayers, cap::kTwoPlayersHint, assets::Numbered(assets::kAvatarPrefix, 0), 1}};
    for (int i = 0; i < 2; ++i) {
        // The centres are 400 units apart and the cards 380 wide, which leaves 20 between them.
        const float x = (i == 0 ? -1.f : 1.f) * 200.f;
        eng::Button& card = kit.ButtonNode(std::string("PlayMode") + std::to_string(i), body.transform(),
                                           At(0.5f, 0.5f, {x, 0.f}, {380.f, 300.f}), "");
        // The card's own caption is empty; its content is stacked from the top edge instead. The
        // picture covers 28 to 156, the name 168 to 212 and the hint 214 to 278, all within the
        // card's height of 300.
        kit.Picture(kit.Node("PlayModePicture", card.transform(), At(0.5f, 1.f, {0.f, -28.f}, {128.f, 128.f})),
                    modes[i].picture);
        kit.TextNode("PlayModeName", card.transform(), At(0.5f, 1.f, {0.f, -168.f}, {340.f, 44.f}), modes[i].caption,
                     look::kHeadingSize);
        kit.TextNode("PlayModeHint", card.transform(), At(0.5f, 1.f, {0.f, -214.f}, {330.f, 64.f}), modes[i].hint,
                     look::kSmallSize, look::kCreamDim);
        kit.Click(card, "SelectPlayerMode", modes[i].mode);
        kit.Click(card, "GoToScreen", ScreenName(names::kMatchSetupScreen));
    }
}

// All seven buttons share one grid of two columns and four rows, filled by slot number: the links
// take slots 0 to 4, rating takes 5 and the leaderboards 6.
void BuildMoreMenu(Kit& kit, eng::Transform& canvas) {
    GameObject& screen = ScreenObject(kit, canvas, names::kMoreMenuScreen);
    Shade(kit, screen.transform());
    TitleBar(kit, screen.transform(), cap::kMore, true);
    GameObject& body = Body(kit, screen.transform(), "MoreLinks");
    constexpr float kWidth = 360.f, kHeight = 68.f;
    // Paired by index with cap::kLinkPages, so a change of order in one list needs the same change
    // in the other.
    const char* pageLinks[5] = {"OpenLinkA", "OpenLinkB", "OpenLinkC", "OpenLinkD", "OpenLinkE"};
    // Slot to position. A row step is 68 + 16 = 84, so the rows lie at 126, 42, -42 and -126,
    // centred on the body. The division i / 2 is meant to drop the remainder: slots 4 and 5 share
    // the third row.
    auto place = [&](int i) {
        const float x = (i % 2 == 0 ? -1.f : 1.f) * (kWidth + look::kGap) * 0.5f;
        const float y = 1.5f * (kHeight + look::kGap) - (i / 2) * (kHeight + look::kGap);
        return At(0.5f, 0.5f, {x, y}, {kWidth, kHeight});
    };
    for (int i = 0; i < 5; ++i)
        kit.Click(kit.ButtonNode(std::string("LinkButton") + std::to_string(i), body.transform(), place(i),
                                 cap::kLinkPages[i]),
                  pageLinks[i]);
    kit.Click(kit.ButtonNode("RateButton", body.transform(), place(5), cap::kRateGame, ButtonLook::Main),
              "OpenDownloadedLink");
    kit.Click(kit.ButtonNode("LeaderboardButton", body.transform(), place(6), cap::kLeaderboards),
              "ShowGameServiceView");
}

// TabbedPages makes the tabs and their empty pages; the loop then fills each page with a panel, a
// picture and a text. Tabs, pictures and texts are matched by index only.
void BuildInfoMenu(Kit& kit, eng::Transform& canvas) {
    GameObject& screen = ScreenObject(kit, canvas, names::kInfoMenuScreen);
    Shade(kit, screen.transform());
    TitleBar(kit, screen.transform(), cap::kHowToPlay, true);
    GameObject& body = Body(kit, screen.transform(), "HelpBody");
    const std::vector<eng::Transform*> pages = TabbedPages(kit, body.transform(), cap::kHelpTabs, names::kTabRowBPrefix,
                                                           names::kPageRowBPrefix, names::kTabMarkerB, "SelectMenuTab");
    // In the order of the help tabs and of cap::kHelpPages.
    const std::string pictures[5] = {
        assets::Numbered(assets::kGuideModePicturePrefix, 2), assets::Numbered(assets::kControlSchemePicturePrefix, 0),
        std::string(assets::kSpinBallSprite), assets::Numbered(assets::kBallIconPrefix, assets::kBallIconEightBall),
        assets::Numbered(assets::kBallIconPrefix, 1)};
    for (int i = 0; i < 5; ++i) {
        // The index isn't checked, so TabbedPages has to return at least five pages.
        eng::Transform& page = *pages[i];
        kit.Panel("HelpPanel", page, Fill(), look::kGlass);
        // The first two pictures are shown wide, 256 by 192, and the other three square.
        const bool square = i >= 2;
        kit.Picture(kit.Node("HelpPicture", page,
                             At(0.f, 0.5f, {32.f, 0.f}, square ? Vector2{200.f, 200.f} : Vector2{256.f, 192.f})),
                    pictures[i]);
        // The left inset of 312 is the picture's margin of 32, the wider picture's 256 and a gap
        // of 24. Square pictures keep the same inset, so the text starts at the same place on
        // every page.
        eng::Text& text = kit.TextNode("HelpText", page, Fill(312.f, 24.f, 32.f, 24.f), cap::kHelpPages[i],
                                       look::kBodySize, look::kCream, TextAnchor::MiddleLeft);
        text.lineSpacing = 1.15f;
    }
}

void BuildStatistics(Kit& kit, eng::Transform& canvas) {
    GameObject& screen = ScreenObject(kit, canvas, names::kStatisticsScreen);
    Shade(kit, screen.transform());
    TitleBar(kit, screen.transform(), cap::kStatistics, true);
    GameObject& body = Body(kit, screen.transform(), "StatisticsBody");

    // Two pages that glide sideways; the one not shown sits a thousand units off to the side.
    constexpr float kPageWidth = 720.f, kPageHeight = 320.f, kTwoPageOffset = 1000.f;
    GameObject& slider =
        kit.Node("StatisticsPages", body.transform(), At(0.5f, 1.f, {0.f, -24.f}, {kPageWidth, kPageHeight}));
    // Kept by reference because the two page buttons below need this component as the receiver of
    // their clicks.
    auto& pages = slider.AddComponent<TwoPageSlider>();
    // Joins a caption to the name of the field whose value stands beside it.
    struct Row {
        std::string_view caption, field;
    };
    const Row first[4] = {{cap::kFramesWonVsComputer, names::fields::kGamesWonVsComputer},
                          {cap::kGamesFinished, names::fields::kGamesFinished},
                          {cap::kBallsPotted, names::fields::kPottedTotal},
                          {cap::kTimePlayed, names::fields::kPlayTimeText}};
    const Row second[2] = {{cap::kBestTimed, names::fields::kBestTimedScore},
                           {cap::kBestOrder, names::fields::kBestOrderScore}};
    // Builds one page from a heading and its rows. Taking a span lets the same code serve the list
    // of four and the list of two.
    auto page = [&](std::string_view name, float x, std::string_view heading, std::span<const Row> rows) {
        GameObject& p = kit.Panel(std::string(name), slider.transform(),
                                  At(0.5f, 0.5f, {x, 0.f}, {kPageWidth, kPageHeight}), look::kGlass);
        kit.TextNode("PageHeading", p.transform(), At(0.5f, 1.f, {0.f, -18.f}, {kPageWidth - 48.f, 44.f}), heading,
                     look::kHeadingSize, look::kBrass);
        for (size_t i = 0; i < rows.size(); ++i) {
            // Rows start 80 below the page top and step by 58. The fourth starts at -254 and,
            // being 48 high, ends at -302, within the page's 320; a fifth would run over the edge.
            const float y = -80.f - static_cast<float>(i) * 58.f;
            kit.TextNode("StatCaption", p.transform(), At(0.f, 1.f, {32.f, y}, {440.f, 48.f}), rows[i].caption,
                         look::kBodySize, look::kCreamDim, TextAnchor::MiddleLeft);
            // The field name is part of the object's name, which keeps the value labels distinct,
            // while the captions all share one name.
            kit.FieldLabel(std::string("StatValue") + std::string(rows[i].field), p.transform(),
                           At(1.f, 1.f, {-32.f, y}, {220.f, 48.f}), rows[i].field, look::kHeadingSize, look::kCream,
                           TextAnchor::MiddleRight);
        }
    };
    page(names::kFirstPage, 0.f, cap::kYourGames, first);
    page(names::kSecondPage, kTwoPageOffset, cap::kBestScores, second);

    // -320 - 16 = -336 from the top of the slider, so the buttons hang just below the page area.
    // They are children of the slider rather than of a page.
    const float buttonY = -kPageHeight - look::kGap;
    eng::Button& toFirst = kit.ButtonNode(std::string(names::kFirstPageButton), slider.transform(),
                                          {{0.f, 1.f}, {0.f, 1.f}, {0.f, 1.f}, {0.f, buttonY}, {260.f, 64.f}},
                                          std::string(cap::kBackGlyph) + "  " + std::string(cap::kYourGames),
                                          ButtonLook::Quiet, look::kBodySize);
    kit.Click(toFirst, pages, "TwoPageSlider", "ShowFirstPage");
    // Mirrors the first button at the right edge. Each is 260 wide, so 200 of the 720 units stay
    // free between them.
    eng::Button& toSecond = kit.ButtonNode(std::string(names::kSecondPageButton), slider.transform(),
                                           {{1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f}, {0.f, buttonY}, {260.f, 64.f}},
                                           std::string(cap::kBestScores) + "  " + std::string(cap::kNextGlyph),
                                           ButtonLook::Quiet, look::kBodySize);
    kit.Click(toSecond, pages, "TwoPageSlider", "ShowSecondPage");

    eng::Button& reset =
        kit.ButtonNode("ResetStatisticsButton", body.transform(), At(0.5f, 0.f, {0.f, look::kMargin}, {280.f, 64.f}),
                       cap::kResetStatistics, ButtonLook::Danger, look::kBodySize);
    // The click leads to a confirmation request; the button doesn't call a reset directly.
    kit.Click(reset, "AskConfirmationA");
}

}  // namespace feltline::content
