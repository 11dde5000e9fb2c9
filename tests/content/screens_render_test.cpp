// Pictures of every screen, of the in-game display in three states and of the overlays, drawn offscreen
// at 1136x640 and 1024x768 over a lit table, and written to <build>/screenshots for a person to look at.
// The checks: each picture shows its screen (it differs from the bare table), and no two screens look
// the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/screens/pictures.h"
#include "content/vocabulary/asset_names.h"
#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "tests/content/screens_fixture.h"
#include "tests/support/test_window.h"

namespace {

namespace fs = std::filesystem;
using namespace feltline;
using eng::Color;
using eng::GameObject;
using screens_test::BuiltScreens;

// The program's own path comes from the /proc link, and the pictures go beside the folder that
// holds the program: /b/tests/run gives /b/screenshots. The error_code form of read_symlink does
// not throw when the link cannot be read; ec is set instead and the folder goes under the current
// directory.
fs::path ShotFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return (ec ? fs::current_path() : exe.parent_path().parent_path()) / "screenshots";
}

// The table the screens float over: felt, a wooden frame and a few balls under a lamp.
void Table(eng::Scene& scene) {
    using namespace eng;
    // From height 11, tilted down by 38 degrees, the centre of the view meets height 0 about 14.1
    // ahead (11 / tan 38), at z near -0.9, so the table's middle sits close to the picture's
    // middle.
    GameObject& camera = scene.CreateObject("ShotCamera");
    camera.tag = "MainCamera";
    camera.transform().setPosition({0.f, 11.f, -15.f});
    camera.transform().setEulerAngles({38.f, 0.f, 0.f});
    auto& c = camera.AddComponent<Camera>();
    c.fieldOfView = 50.f;
    c.backgroundColor = Color::From255(30, 22, 16);
    GameObject& lamp = scene.CreateObject("ShotLight");
    lamp.transform().setEulerAngles({55.f, 20.f, 0.f});
    lamp.AddComponent<Light>().intensity = 0.9f;
    // Each call makes a material of its own, so the colour given belongs to that one object.
    auto add = [&](const char* name, std::shared_ptr<Mesh> mesh, Color color, Vector3 position) {
        GameObject& go = scene.CreateObject(name);
        go.transform().setPosition(position);
        go.AddComponent<MeshFilter>().mesh = std::move(mesh);
        go.AddComponent<MeshRenderer>().setSharedMaterial(std::make_shared<Material>(color));
    };
    // The box is 1 high and centred at -0.6, so its top lies at -0.1, just under the cloth at
    // height 0; at the same height the two surfaces would flicker through each other. At 24 by 14
    // against 22 by 12, a rim of 1 shows on every side.
    add("ShotWood", Mesh::Box({24.f, 1.f, 14.f}), Color::From255(92, 56, 30), {0.f, -0.6f, 0.f});
    add("ShotCloth", Mesh::Plane(22.f, 12.f), Color::From255(24, 110, 60), {});
    const Color balls[] = {Color::white(), Color::From255(245, 192, 0), Color::From255(28, 63, 168),
                           Color::From255(212, 30, 38), Color::From255(20, 20, 20)};
    // The balls stand 1.6 apart and alternate between two rows: ball 0 at x -3, z 2 and ball 3 at
    // x 1.8, z 3.
    for (int i = 0; i < 5; ++i)
        add("ShotBall", Mesh::Sphere(0.5f), balls[i], {-3.f + 1.6f * i, 0.5f, 2.f + static_cast<float>(i % 2)});
}

// The screen's own state for the picture: what the game would have filled in by then.
using Stage = std::function<void(BuiltScreens&)>;

// Stages address objects by name, so a name that matches nothing throws with that name in the
// message, which gtest reports as a failure of the test. The helpers below all go through here and
// need no null check for the object.
GameObject& Find(BuiltScreens& b, std::string_view name) {
    GameObject* go = b.scene->FindAny(name);
    if (!go) throw std::runtime_error("no object " + std::string(name));
    return *go;
}
// The name must be that of the object holding the Text itself, not of its parent: the component is
// looked up on that very object and used at once.
void SetText(BuiltScreens& b, std::string_view name, std::string text) {
    Find(b, name).GetComponent<eng::Text>()->text = std::move(text);
}
void Show(BuiltScreens& b, std::string_view name, bool on) { Find(b, name).SetActive(on); }
// As with SetText, the Image must sit on the named object itself.
void Picture(BuiltScreens& b, std::string_view name, const std::string& sprite) {
    Find(b, name).GetComponent<eng::Image>()->sprite = content::LoadPicture(sprite);
}
std::string Avatar(int i) { return assets::Numbered(assets::kAvatarPrefix, i); }
std::string BallIcon(int number) { return assets::Numbered(assets::kBallIconPrefix, number); }

// Only page `page` of a tab row, with the marker on its tab.
void ShowPage(BuiltScreens& b, std::string_view pagePrefix, std::string_view tabPrefix, std::string_view marker,
              int count, int page) {
    // `page` must be below `count`. With count 4 and page 1, page 1 is switched on and pages 0, 2
    // and 3 off, whatever was on before.
    for (int i = 0; i < count; ++i) Show(b, names::Numbered(pagePrefix, i), i == page);
    Find(b, marker).transform().SetParent(&Find(b, names::Numbered(tabPrefix, page)).transform(), false);
    // The order among siblings belongs to the parent, so this has to follow the move to the new
    // tab. As first child the marker comes before the tab's own caption and does not cover it.
    Find(b, marker).transform().SetAsFirstSibling();
}

// Fills the fields of both players and the single player's field as well, so one call serves the
// two match set-up pictures and the solo one; the stage then hides whatever card it does not want.
void Players(BuiltScreens& b) {
    for (int p = 0; p < kPlayerCount; ++p) {
        Find(b, names::Numbered(names::kNameFieldPrefix, p))
            .GetComponent<eng::InputField>()
            ->setText(std::string(texts::kDefaultNames[p]));
        Picture(b, names::Numbered(names::kAvatarImagePrefix, p), Avatar(p));
    }
    // The single field repeats player 0's name and avatar, so the set-up pictures agree with one
    // another.
    Find(b, names::kSingleNameField).GetComponent<eng::InputField>()->setText(std::string(texts::kDefaultNames[0]));
    Picture(b, names::kSingleAvatarImage, Avatar(0));
}

// The in-game display for an eight-ball frame: the breaker's banner, the ball-on icon, the power slider.
void EightBall(BuiltScreens& b) {
    // Of the two picture sizes only 1024x768 is 4:3 (1136 / 640 is 1.775), so the same stage gives
    // the halved display in one run and the full one in the other.
    screens_test::LayOut(b, {false, screens_test::FourThree()});
    // Takes away what belongs to the other games and to the stroke scheme. Nothing has to be
    // switched on again afterwards, because Draw builds new screens for every picture.
    for (auto name :
         {names::kScoreText, names::kClockText, names::kScorePanel, names::kBallLabels, names::kStrokeSliderControls,
          names::kMessagePanel, names::kBallInHandPanel, names::kPowerHighlight, names::kDragHint})
        Show(b, name, false);
    Show(b, "PotIconRow", false);
    Show(b, "SpinPanelHolder", false);
    Picture(b, names::kHudPanel, BallIcon(3));
    // No game runs here to link the caption with the slider, so the two figures must be kept in
    // step by hand: 64 in the text, 0.64 on the slider.
    SetText(b, names::kPowerText, "64" + std::string(texts::kPowerSuffix));
    Find(b, names::kPowerSlider).GetComponent<eng::Slider>()->setValue(0.64f);
    SetText(b, names::kBannerText,
            std::string(texts::kFramePrefix) + "1" + std::string(texts::kFrameMiddle) + "Ada" +
                std::string(texts::kBreakSuffix));
    // The banner has two markers and names one breaker, so the first gets the avatar and the
    // second is hidden.
    Picture(b, names::Numbered(names::kBannerMarkerPrefix, 0), Avatar(0));
    Show(b, names::Numbered(names::kBannerMarkerPrefix, 1), false);
}

// The timed game with the stroke slider and the spin panel open.
void TimedGame(BuiltScreens& b) {
    // The counterpart of EightBall: here the power slider's controls go and the stroke slider's
    // stay, and the spin panel's holder is left on because the panel is to be seen open.
    screens_test::LayOut(b, {false, screens_test::FourThree()});
    for (auto name :
         {names::kHudPanel, names::kScorePanel, names::kBallLabels, names::kPowerSliderControls, names::kMessageBanner,
          names::kMessagePanel, names::kBallInHandPanel, names::kDragHint, names::kPowerHighlight})
        Show(b, name, false);
    SetText(b, names::kScoreText, "1240");
    SetText(b, names::kMultiplierText, std::string(texts::kMultiplierPrefix) + "2.5");
    SetText(b, names::kClockText, "3:07");
    // The icons show balls 4, 6 and 8 (2 * i + 4).
    for (int i = 0; i < 3; ++i) Picture(b, names::Numbered(names::kPotIconPrefix, i), BallIcon(2 * i + 4));
    SetText(b, names::kPowerText, "0" + std::string(texts::kPowerSuffix));
    GameObject& spin = Find(b, names::kSpinPanel);
    // Scale and opacity are both set to full, so the panel shows open whatever state it was built
    // in; no animation runs to open it.
    spin.transform().setLocalScale({1.f, 1.f, 1.f});
    spin.GetComponent<eng::CanvasGroup>()->alpha = 1.f;
    eng::RectOf(spin)->setAnchoredPosition({290.f, 285.f});
    // The knob on the open panel and the small indicator must point the same way. The indicator
    // has about a sixth of the knob's offset: -30 / 6 is -5, and -55 / 6 is rounded to -9.
    eng::RectOf(Find(b, names::kSpinKnob))->setAnchoredPosition({-30.f, -55.f});
    eng::RectOf(Find(b, names::kSpinIndicator))->setAnchoredPosition({-5.f, -9.f});
}

// The order game, left-handed, with the drag scheme and ball in hand.
void OrderGameLeftHanded(BuiltScreens& b) {
    // The first flag asks for the left-handed layout; the other two in-game stages pass false.
    screens_test::LayOut(b, {true, screens_test::FourThree()});
    Show(b, "SpinPanelHolder", false);
    // Dragging needs neither slider, so the controls of both schemes go, while the drag hint and
    // the ball-in-hand panel stay on.
    for (auto name : {names::kHudPanel, names::kMultiplierText, names::kPowerSliderControls,
                      names::kStrokeSliderControls, names::kMessageBanner})
        Show(b, name, false);
    Show(b, "PotIconRow", false);
    SetText(b, names::kScoreText, "36");
    SetText(b, names::kModeLabel, std::string(texts::kOrderLabel));
    SetText(b, names::kClockText, "1");
    SetText(b, names::kPowerText, "0" + std::string(texts::kPowerSuffix));
    const int potted[] = {2, 5, 9, 12};
    // A cell stands for a place in the order of potting, not for a ball's number: cell 2 shows
    // ball 9. The cells after the fourth keep the look they were built with.
    for (int i = 0; i < 4; ++i) {
        // The number is a separate object whose name is the cell's name plus a suffix, so the
        // cell's colour and its text are reached through two names.
        const std::string cell = names::Numbered(names::kOrderCellPrefix, i);
        Find(b, cell).GetComponent<eng::Image>()->color = Color::white();
        SetText(b, cell + std::string(names::kOrderCellTextSuffix), std::to_string(potted[i]));
    }
    // A few labels over the balls of the picture's table.
    const float canvasWidth = b.content.canvas->size().x;
    for (int i = 0; i < kBallCount; ++i) {
        GameObject& label = Find(b, names::Numbered(names::kBallLabelPrefix, i));
        // Places are shares of the canvas width, so the labels spread alike at both sizes: 0.33,
        // 0.43, 0.53 and 0.63 of it. The other labels are parked at -200, -200, outside the
        // picture.
        eng::RectOf(label)->setAnchoredPosition(i < 4 ? eng::Vector2{canvasWidth * (0.33f + 0.1f * i), 330.f}
                                                      : eng::Vector2{-200.f, -200.f});
    }
    eng::RectOf(Find(b, names::kDragHint))->setAnchoredPosition({canvasWidth * 0.55f, 220.f});
    SetText(b, names::kMessageText, std::string(texts::kBallInHandNote));
}

// One picture to take. Draw reads the screen, the overlay and then the stage.
struct Shot {
    // Serves as the file's name, the trace in failures and the key of the test's map of frames, so
    // it must be unique: a second shot with the same name would replace the first, and the first
    // would drop out of the comparison.
    std::string file;
    int screen;           // the screen on show (-1: none)
    // Has to be one of the names Draw goes through; it switches on none but those.
    std::string overlay;  // an overlay shown over it, or ""
    // May be empty, for a screen that is shown as it was built; Draw tests it before the call.
    Stage stage;
};

// The stages hold no objects, only what to do with the screens passed to them, so the list can be
// made before any screen exists.
std::vector<Shot> Shots() {
    using names::Numbered;
    // The stages that use this name run after Shots has returned, so they capture it by value; a
    // reference would point at a string already destroyed.
    const std::string longName = "Konstantinos";
    return {
        {"00_main_menu", names::kMainMenuScreen, "", {}},
        {"00_main_menu_games", names::kMainMenuScreen, "",
         [](BuiltScreens& b) {
             // The far end of the menu's slide: the resting x times 1 - 1.1, so a rest at 500
             // would go to -50. The place is worked out from the resting one, which holds because
             // the screens are newly built.
             auto& pager = *eng::RectOf(Find(b, "MenuPages"));
             pager.setAnchoredPosition({pager.anchoredPosition().x * (1.f - 1.1f), 0.f});
         }},
        {"01_play_menu", names::kPlayMenuScreen, "", {}},
        {"02_match_setup_two_players", names::kMatchSetupScreen, "",
         [](BuiltScreens& b) {
             // The two set-up cards are alternatives: this picture hides card B and the next one
             // hides card A.
             Players(b);
             Show(b, names::kModeObjectB, false);
         }},
        {"02_match_setup_computer", names::kMatchSetupScreen, "",
         [](BuiltScreens& b) {
             Players(b);
             Show(b, names::kModeObjectA, false);
             auto& marker = Find(b, names::kFrameOptionMarker).transform();
             // The marker moves to the option with index 1, then to the front of the children
             // there, the same two steps in the same order as in ShowPage.
             marker.SetParent(&Find(b, Numbered(names::kFrameOptionPrefix, 1)).transform(), false);
             marker.SetAsFirstSibling();
         }},
        {"03_solo_setup", names::kSoloSetupScreen, "",
         [](BuiltScreens& b) {
             Players(b);
             SetText(b, names::kGameTypeLabel, std::string(texts::kGameTypeTitles[1]));
         }},
        {"04_avatar_chooser", names::kAvatarScreen, "",
         [longName](BuiltScreens& b) {
             SetText(b, names::kAvatarScreenTitle,
                     std::string(texts::kAvatarTitleLead) + longName + std::string(texts::kChooserTitleClosing));
         }},
        {"05_more", names::kMoreMenuScreen, "", {}},
        {"06_settings_sound", names::kSettingsScreen, "",
         [](BuiltScreens& b) { ShowPage(b, names::kPageRowAPrefix, names::kTabRowAPrefix, names::kTabMarkerA, 4, 0); }},
        {"06_settings_controls", names::kSettingsScreen, "",
         [](BuiltScreens& b) {
             // Player 1 is shown as a left-hander with scheme 0: the picture, its mirroring, the
             // scheme's name and the handedness text are four separate settings and must be
             // changed together.
             ShowPage(b, names::kPageRowAPrefix, names::kTabRowAPrefix, names::kTabMarkerA, 4, 1);
             Picture(b, Numbered(names::kControlSchemeIconPrefix, 1),
                     assets::Numbered(assets::kControlSchemePicturePrefix, 0));
             // An x scale of -1 turns the picture over about its own pivot, so one image serves
             // both hands.
             Find(b, Numbered(names::kControlSchemeIconPrefix, 1)).transform().setLocalScale({-1.f, 1.f, 1.f});
             SetText(b, Numbered(names::kControlSchemeNamePrefix, 1), std::string(texts::kControlSchemeLabels[0]));
             SetText(b, Numbered(names::kHandednessTextPrefix, 1),
                     std::string(texts::kHandednessNames[1]) + std::string(texts::kHandednessSuffix));
         }},
        {"06_settings_table", names::kSettingsScreen, "",
         [](BuiltScreens& b) { ShowPage(b, names::kPageRowAPrefix, names::kTabRowAPrefix, names::kTabMarkerA, 4, 2); }},
        {"06_settings_options", names::kSettingsScreen, "",
         [](BuiltScreens& b) { ShowPage(b, names::kPageRowAPrefix, names::kTabRowAPrefix, names::kTabMarkerA, 4, 3); }},
        {"07_how_to_play", names::kInfoMenuScreen, "",
         [](BuiltScreens& b) { ShowPage(b, names::kPageRowBPrefix, names::kTabRowBPrefix, names::kTabMarkerB, 5, 0); }},
        {"07_how_to_play_rules", names::kInfoMenuScreen, "",
         [](BuiltScreens& b) { ShowPage(b, names::kPageRowBPrefix, names::kTabRowBPrefix, names::kTabMarkerB, 5, 3); }},
        {"08_in_game_eight_ball", names::kInGameScreen, "", EightBall},
        {"08_in_game_timed_spin", names::kInGameScreen, "", TimedGame},
        {"08_in_game_order_left_hand", names::kInGameScreen, "", OrderGameLeftHanded},
        {"09_pause", names::kPauseScreen, "",
         [](BuiltScreens& b) {
             SetText(b, "PauseStatus",
                     std::string(texts::kStatusFrameText) + "2" + std::string(texts::kStatusSeparator) +
                         std::string(texts::kStatusTurnText) + "Bruno" + std::string(texts::kGroupLineOpening) +
                         std::string(texts::kGroupTexts[0][1]));
         }},
        {"10_match_result", names::kMatchResultScreen, "",
         [](BuiltScreens& b) {
             SetText(b, names::kResultTitle,
                     std::string(texts::kFrameFinishedOpening) + "2" + std::string(texts::kFrameFinishedClosing));
             for (int p = 0; p < kPlayerCount; ++p) {
                 // Avatar and name use the same index, 3 * p + 1, so they match: 1 for player 0
                 // and 4 for player 1. Only player 1 gets the computer's suffix.
                 Picture(b, Numbered(names::kResultPlatePrefix, p), Avatar(3 * p + 1));
                 SetText(b, Numbered(names::kResultNamePrefix, p),
                         std::string(texts::kDefaultNames[3 * p + 1]) +
                             (p == 1 ? std::string(texts::kComputerSuffix) : ""));
             }
             SetText(b, names::kResultScore, "1" + std::string(texts::kScoreSeparator) + "1");
             SetText(b, Numbered(names::kResultButtonTextPrefix, 0), std::string(texts::kMatchGoesOnCaptions[0]));
             SetText(b, Numbered(names::kResultButtonTextPrefix, 1), std::string(texts::kMatchGoesOnCaptions[1]));
             // The two main buttons share a place, so one has to go; of the two captions set
             // above, only that of button 1 is seen.
             Show(b, Numbered(names::kResultButtonPrefix, 0), false);
         }},
        {"11_solo_result", names::kSoloResultScreen, "",
         [](BuiltScreens& b) {
             SetText(b, names::kSoloScoreText, "1240");
             // A new record is the score just made, so both texts carry the same 1240.
             SetText(b, names::kSoloBestText, std::string(texts::kNewRecordText) + "1240");
         }},
        {"12_dialog", names::kDialogScreen, "",
         [](BuiltScreens& b) {
             // The question keeps its two answer buttons and loses the OK button; the notice in
             // the next shot does the opposite.
             SetText(b, "DialogText", std::string(texts::kQuitMatchQuestion));
             Show(b, names::kDialogOkButton, false);
         }},
        {"12_dialog_notice", names::kDialogScreen, "",
         [](BuiltScreens& b) {
             SetText(b, "DialogText",
                     std::string(texts::kEmptyNameOpening) + std::string(texts::kSecondsUnit) +
                         std::string(texts::kEmptyNameClosing));
             Show(b, names::kDialogFirstButton, false);
             Show(b, names::kDialogSecondButton, false);
         }},
        {"13_intro", names::kIntroScreen, "", {}},
        {"14_statistics", names::kStatisticsScreen, "",
         [](BuiltScreens& b) {
             const std::pair<std::string_view, const char*> values[] = {{names::fields::kGamesWonVsComputer, "7"},
                                                                        {names::fields::kGamesFinished, "23"},
                                                                        {names::fields::kPottedTotal, "412"},
                                                                        {names::fields::kPlayTimeText, "2h 14m 9s"}};
             // Each value's object is named "StatValue" followed by the field's own name, so a
             // renamed field needs its object renamed too.
             for (const auto& [field, value] : values) SetText(b, "StatValue" + std::string(field), value);
             Show(b, names::kFirstPageButton, false);
         }},
        {"15_cue_chooser", names::kCueChooserScreen, "",
         [longName](BuiltScreens& b) {
             SetText(b, names::kCueScreenTitle,
                     std::string(texts::kCueTitleLead) + longName + std::string(texts::kChooserTitleClosing));
             auto& marker = Find(b, names::kCueChoiceMarker).transform();
             // Unlike the tab and frame markers, this one is not made the first child of its new
             // parent.
             marker.SetParent(&Find(b, Numbered(names::kCueChoiceSlotPrefix, 3)).transform(), false);
         }},
        {"20_rating_popup", names::kMainMenuScreen, std::string(names::kRatingPopup), {}},
        {"21_promotion_loading", names::kMainMenuScreen, std::string(names::kPromoLoadingPanel),
         [](BuiltScreens& b) { Show(b, names::kPromoErrorObject, false); }},
        {"22_promotion_failed", names::kMainMenuScreen, std::string(names::kPromoLoadingPanel),
         [](BuiltScreens& b) { Show(b, names::kPromoSpinner, false); }},
        {"23_leaderboards", names::kMoreMenuScreen, std::string(names::kLeaderboardPanel),
         [](BuiltScreens& b) {
             // One text for each of the five rows; the last is an en dash, for a row without a
             // figure.
             const char* values[] = {"12", "1870", "31h 2m 5s", "4250", "\u2013"};
             for (int i = 0; i < 5; ++i) SetText(b, Numbered(names::kLeaderboardValuePrefix, i), values[i]);
         }},
    };
}

// The unnamed namespace keeps this type apart from the struct of the same name in the layout
// tests.
struct Size {
    int width, height;
};

// Open is called once for a size and Draw once for each picture. The fixture itself holds nothing
// between pictures; what lasts is the window, engine and renderer that the Drawing points to.
class ScreensRender : public ::testing::TestWithParam<Size> {
protected:
    // An engine drawing into a window of the size, made current as it opens (a resized offscreen window
    // keeps its first surface, so each size has its own). Both stay to the end of the program: Mesa keeps
    // a little of every closed context and of every texture deleted after drawing, which the sanitizer
    // build would report. Plain static storage, so that the leak checker still sees them at exit.
    struct Drawing {
        // Null means that opening failed, and the test checks it before using the other two.
        eng::Window* window = nullptr;
        eng::Engine* engine = nullptr;
        eng::RenderSystem* renderer = nullptr;
    };
    static Drawing Open(Size size) {
        // Every call takes a new slot, even for a size opened before, and a slot is used up even
        // if its window fails to open. With two sizes, eight slots last for four rounds of the
        // tests in one process; after that Open returns an empty Drawing.
        static Drawing open[8];
        static int count = 0;
        if (count == 8) return {};
        Drawing& d = open[count++];
        // The window comes first because it brings the GL context, current from then on, that the
        // renderer is built on.
        d.window = testsupport::HiddenWindow(size.width, size.height);
        if (!d.window) return {};
        d.engine = new eng::Engine();
        d.renderer = new eng::RenderSystem(*d.engine, d.window);
        return d;
    }

    // Draws the scene as staged; null when no frame could be drawn.
    static std::unique_ptr<eng::Texture2D> Draw(const Drawing& d, const Shot* shot) {
        // New screens and a new table for each picture: they are destroyed on return, so nothing a
        // stage hides, moves or writes carries over to the next one. The engine, window and
        // renderer are the parts that are used again.
        BuiltScreens b(d.engine, Table);
        // The size is global state that the stages and the layout depend on, so it is set before
        // either runs, and from the window's real pixels.
        eng::Screen::SetSize(d.window->drawableWidth(), d.window->drawableHeight());
        // Every screen is set one way or the other. With a null shot they are all off, which
        // leaves the bare table the test compares against.
        for (int i = 0; i < kScreenCount; ++i) b.Screen(i).SetActive(shot && i == shot->screen);
        for (auto overlay : {names::kPromoLoadingPanel, names::kPromoPanel, names::kPromoCloseButton,
                             names::kRatingPopup, names::kLeaderboardPanel})
            Show(b, overlay, shot && shot->overlay == overlay);
        // The stage runs after the switching, so what it hides stays hidden, and before the
        // layout, so that its texts, moved markers and places are in the frame drawn next.
        if (shot && shot->stage) shot->stage(b);
        b.content.canvas->UpdateLayout();
        d.renderer->DrawFrame();
        return d.renderer->ReadFrame();
    }
};

// The share of pixels whose red, green and blue differences add up to more than 24; alpha is left
// out. Differences of 10, 8 and 5 make 23 and do not count, 10, 8 and 7 make 25 and do. Both
// frames must have the same size and not be empty. At 1136x640, or 727040 pixels, the test's
// limits of 0.03 and 0.002 stand for about 21811 and 1454 pixels.
double ChangedShare(const eng::Texture2D& a, const eng::Texture2D& b) {
    size_t changed = 0;
    const auto& pa = a.pixels();
    const auto& pb = b.pixels();
    for (size_t i = 0; i + 3 < pa.size(); i += 4)
        if (std::abs(pa[i] - pb[i]) + std::abs(pa[i + 1] - pb[i + 1]) + std::abs(pa[i + 2] - pb[i + 2]) > 24) ++changed;
    return static_cast<double>(changed) / static_cast<double>(pa.size() / 4);
}

// Draws the bare table once, then every shot, checking each against the table and saving it, and
// at the end compares all the shots with one another.
TEST_P(ScreensRender, EveryScreenIsDrawnAndWrittenAsAPicture) {
    const Size size = GetParam();
    const Drawing drawing = Open(size);
    ASSERT_NE(drawing.window, nullptr) << "no GL window (SDL_VIDEODRIVER=offscreen gives one without a display)";
    // The drawable size goes into the layout while the requested one goes into the file's name, so
    // the test stops if they differ.
    ASSERT_EQ(drawing.window->drawableWidth(), size.width);
    ASSERT_EQ(drawing.window->drawableHeight(), size.height);

    const auto table = Draw(drawing, nullptr);
    ASSERT_NE(table, nullptr);
    const fs::path folder = ShotFolder();
    // Does nothing if the folder is already there, and throws if it cannot be made.
    fs::create_directories(folder);
    std::map<std::string, std::unique_ptr<eng::Texture2D>> frames;
    for (const Shot& shot : Shots()) {
        SCOPED_TRACE(shot.file);
        // A missing frame ends the test for this size, since the comparisons read the pixels
        // through the pointer.
        auto frame = Draw(drawing, &shot);
        ASSERT_NE(frame, nullptr);
        // Every screen covers a good part of the table with something of its own.
        EXPECT_GT(ChangedShare(*frame, *table), 0.03);
        // For example 09_pause_1136x640.png; the size keeps the two runs from writing over each
        // other's pictures.
        const std::string file =
            shot.file + "_" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
        // A failed write is reported but does not stop the loop, so the remaining pictures are
        // still made.
        EXPECT_TRUE(frame->SavePNG((folder / file).string(), true));
        // Moved as the last use of the frame in this round. The map keeps every frame until the
        // end, where each pair is compared once: the inner loop starts just after the outer one's
        // entry.
        frames[shot.file] = std::move(frame);
    }
    // No two pictures are the same: each stage shows something the others do not.
    for (auto a = frames.begin(); a != frames.end(); ++a)
        for (auto b = std::next(a); b != frames.end(); ++b)
            EXPECT_GT(ChangedShare(*a->second, *b->second), 0.002) << a->first << " and " << b->first;
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, ScreensRender, ::testing::Values(Size{1136, 640}, Size{1024, 768}),
                         [](const auto& info) {
                             // Gives test names ending in 1136x640 or 1024x768. Googletest wants
                             // these endings unique and made of letters, digits and underscores,
                             // hence the plain x.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
