// The settings screen: four pages behind a tab row. The pages are see-through glass, and the table's
// page keeps to the right, so the cloth swatch that the scene shows low on the left stays in view.
#include <string>

#include "content/screens/builders.h"
#include "content/vocabulary/asset_names.h"
#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "game/match/game_controller.h"

namespace feltline::content {

namespace cap = texts::captions;
using eng::GameObject;
using eng::TextAnchor;

namespace {

constexpr float kSliderThickness = 52.f;
// Shared by the rows of the table's page and the glass behind them. The glass is 40 wider and the
// rows stand 20 in from the right edge, which leaves 20 on the left as well.
constexpr float kTableRowWidth = 470.f;

// A caption on the left and a slider filling the rest of a row.
eng::Slider& SliderRow(Kit& kit, eng::Transform& page, std::string rowName, std::string sliderName, float y,
                       std::string_view caption, float minValue, float maxValue, float value) {
    // `y` is the row's top edge, counted down from the top of the page and therefore negative. The
    // width of -48 leaves 24 units free on each side. The caption's box ends at 8 + 300 = 308 and
    // the slider starts at 320.
    GameObject& row =
        kit.Node(std::move(rowName), page, {{0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, y}, {-48.f, look::kRowHeight}});
    // Inset like a setting toggle's caption, so that the captions of a page line up.
    kit.TextNode("RowCaption", row.transform(), {{0.f, 0.f}, {0.f, 1.f}, {0.f, 0.5f}, {8.f, 0.f}, {300.f, 0.f}},
                 caption, look::kBodySize, look::kCream, TextAnchor::MiddleLeft);
    return kit.SliderNode(std::move(sliderName), row.transform(), Fill(320.f, 10.f, 0.f, 10.f), kSliderThickness,
                          eng::SliderDirection::LeftToRight, minValue, maxValue, value);
}

// A whole-row button: a caption on the left, the current value (a looked-up text) and an arrow.
void CycleRow(Kit& kit, eng::Transform& page, std::string rowName, const Place& place, std::string_view caption,
              std::string valueName, std::string_view value, std::string_view method) {
    // The button's own caption stays empty, because the row carries three texts of its own.
    eng::Button& row = kit.ButtonNode(std::move(rowName), page, place, "", ButtonLook::Quiet);
    kit.TextNode("RowCaption", row.transform(), Fill(20.f, 0.f, 0.f, 0.f), caption, look::kBodySize, look::kCreamDim,
                 TextAnchor::MiddleLeft);
    // The arrow takes the strip from 52 to 16 units before the right edge. The value's box ends 64
    // before it, so 12 units remain between them however long the value is set.
    kit.TextNode(std::move(valueName), row.transform(), Fill(150.f, 0.f, 64.f, 0.f), value, look::kBodySize,
                 look::kCream, TextAnchor::MiddleRight);
    kit.TextNode("RowArrow", row.transform(), At(1.f, 0.5f, {-16.f, 0.f}, {36.f, 48.f}), cap::kNextGlyph,
                 look::kBodySize, look::kBrass);
    kit.Click(row, method);
}

// Rows follow each other every 96 units: their tops are at -40, -136 and -232. The handlers are
// given by method name, which the compiler can't check. A name that the game never registers
// leaves its control without effect.
void SoundPage(Kit& kit, eng::Transform& page) {
    kit.OnValue(SliderRow(kit, page, "MusicRow", std::string(names::kMusicVolumeSlider), -40.f, cap::kMusicVolume, 0.f,
                          1.f, 0.75f),
                "SetMusicVolume");
    kit.OnValue(SliderRow(kit, page, "MatchMusicRow", std::string(names::kMatchMusicSlider), -40.f - 96.f,
                          cap::kMatchMusic, 0.f, 1.f, 0.5f),
                "SetMatchMusicFactor");
    eng::Toggle& effects =
        kit.SettingRow("EffectsToggle", page,
                       {{0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, -40.f - 2.f * 96.f}, {-48.f, look::kRowHeight}},
                       cap::kSoundEffects, names::fields::kEffectsOn, true);
    // OnValue hands the control's current value to the handler, whereas Click passes a fixed
    // argument or none.
    kit.OnValue(effects, "SetSoundEffectsOn");
}

// One column per player above a slider that both share. A column starts at -16 and is 270 high, so
// it ends at -286, 14 units above the sensitivity row at -300. Making the column's contents taller
// means moving that row too.
void ControlsPage(Kit& kit, eng::Transform& page) {
    constexpr float kColumn = 340.f;
    for (int p = 0; p < kPlayerCount; ++p) {
        // Player 0 goes left of the middle and any other player right, so the layout has room for
        // two columns. Their inner edges are kGap apart.
        const float x = (p == 0 ? -1.f : 1.f) * (kColumn + look::kGap) * 0.5f;
        // The 270 units are used up exactly: the heading takes 0 to 36, the scheme button 44 to
        // 194 and the hand button 206 to 270.
        GameObject& column = kit.Node(std::string("PlayerControls") + std::to_string(p), page,
                                      At(0.5f, 1.f, {x, -16.f}, {kColumn, 270.f}));
        kit.TextNode("PlayerHeading", column.transform(), At(0.5f, 1.f, {0.f, 0.f}, {kColumn, 36.f}),
                     cap::kPlayerHeadings[p], look::kHeadingSize, look::kBrass);
        // The scheme: its picture and name on one button that steps to the next scheme.
        eng::Button& scheme = kit.ButtonNode(std::string("SchemeButton") + std::to_string(p), column.transform(),
                                             At(0.5f, 1.f, {0.f, -44.f}, {kColumn, 150.f}), "", ButtonLook::Quiet);
        // The player's index is the fixed argument, so one handler serves both columns.
        kit.Click(scheme, "CycleControlScheme", p);
        // With the pivot in the middle, the position includes half the width: 14 + 80 puts the
        // left edge at 14 and the right edge at 174. The texts beside it start at 184.
        GameObject& icon = kit.Node(names::Numbered(names::kControlSchemeIconPrefix, p), scheme.transform(),
                                    // Pivot at its centre: a left-handed player's picture is
                                    // mirrored in place.
                                    {{0.f, 0.5f}, {0.f, 0.5f}, {0.5f, 0.5f}, {14.f + 80.f, 0.f}, {160.f, 120.f}});
        // The picture and the label below use the same index, 2, so that they agree from the
        // start. Change them together.
        kit.Picture(icon, assets::Numbered(assets::kControlSchemePicturePrefix, 2));
        kit.TextNode(names::Numbered(names::kControlSchemeNamePrefix, p), scheme.transform(),
                     Fill(184.f, 44.f, 10.f, 20.f), texts::kControlSchemeLabels[2], look::kBodySize);
        kit.TextNode("SchemeChange", scheme.transform(), Fill(184.f, 14.f, 10.f, 96.f), cap::kChange, look::kSmallSize,
                     look::kCreamDim);
        // The hand it is laid out for.
        eng::Button& hand = kit.ButtonNode(std::string("HandButton") + std::to_string(p), column.transform(),
                                           At(0.5f, 1.f, {0.f, -206.f}, {kColumn, 64.f}), "", ButtonLook::Quiet);
        kit.Click(hand, "ToggleHandedness", p);
        kit.TextNode(names::Numbered(names::kHandednessTextPrefix, p), hand.transform(), Fill(12.f, 0.f, 12.f, 0.f),
                     std::string(texts::kHandednessNames[0]) + std::string(texts::kHandednessSuffix), look::kBodySize);
    }
    // The range is not centred on the starting value: 1 lies (1 - 0.5) / (2 - 0.5) = one third of
    // the way along the slider.
    eng::Slider& sensitivity = SliderRow(kit, page, "SensitivityRow", std::string(names::kSensitivitySlider), -300.f,
                                         cap::kSensitivity, 0.5f, 2.f, 1.f);
    kit.OnValue(sensitivity, "SetAimSensitivity");
    // Its ends, under the slider.
    eng::Transform& area = sensitivity.transform();
    // Both end labels are children of the slider, pinned to its lower corners, so they keep to its
    // ends when the page's width changes. They hang from 2 to 26 units below it. The slider stops
    // 10 above the row's lower edge, so the labels reach 16 units past the row.
    kit.TextNode("SlowEnd", area, {{0.f, 0.f}, {0.f, 0.f}, {0.f, 1.f}, {0.f, -2.f}, {120.f, 24.f}}, cap::kSlow,
                 look::kSmallSize - 2, look::kCreamDim, TextAnchor::UpperLeft);
    kit.TextNode("FastEnd", area, {{1.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, -2.f}, {120.f, 24.f}}, cap::kFast,
                 look::kSmallSize - 2, look::kCreamDim, TextAnchor::UpperRight);
}

void TablePage(Kit& kit, eng::Transform& page) {
    // Places a row by its top right corner, 20 units in from the page's right edge. From the top,
    // the rows cover 16 to 80, 92 to 156 and 168 to 308, and the toggle starts at 324. A change in
    // one height moves the offsets of the rows below it.
    auto row = [&](float y, float height) {
        return Place{{1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f}, {-20.f, y}, {kTableRowWidth, height}};
    };
    CycleRow(kit, page, "ClothRow", row(-16.f, 64.f), cap::kCloth, std::string(names::kClothName),
             texts::kClothNames[0], "NextClothColor");
    CycleRow(kit, page, "PatternRow", row(-92.f, 64.f), cap::kPattern, std::string(names::kClothPatternName),
             texts::kNoPatternText, "NextClothOverlay");
    // Built by hand instead of with CycleRow, because it is 140 high and shows a picture. The
    // caption has the upper 70 units and the mode's name the lower part.
    eng::Button& guide = kit.ButtonNode("GuideRow", page, row(-168.f, 140.f), "", ButtonLook::Quiet);
    kit.Click(guide, "CycleGuideMode");
    kit.TextNode("RowCaption", guide.transform(), Fill(20.f, 70.f, 0.f, 0.f), cap::kGuide, look::kBodySize,
                 look::kCreamDim, TextAnchor::MiddleLeft);
    kit.TextNode(std::string(names::kGuideModeName), guide.transform(), Fill(20.f, 10.f, 180.f, 70.f),
                 texts::kGuideModeLabels[2], look::kBodySize, look::kCream, TextAnchor::MiddleLeft);
    GameObject& preview =
        kit.Node(std::string(names::kGuideModePreview), guide.transform(), At(1.f, 0.5f, {-44.f, 0.f}, {160.f, 120.f}));
    // The same index as the mode's label above, so that picture and name match. The picture's
    // right edge, 44 units in, meets the left edge of the arrow, which covers 44 to 8.
    kit.Picture(preview, assets::Numbered(assets::kGuideModePicturePrefix, 2));
    kit.TextNode("RowArrow", guide.transform(), At(1.f, 0.5f, {-8.f, 0.f}, {36.f, 48.f}), cap::kNextGlyph,
                 look::kBodySize, look::kBrass);
    eng::Toggle& variant = kit.SettingRow("SceneVariantToggle", page, row(-324.f, look::kRowHeight), cap::kSceneVariant,
                                          names::fields::kSceneVariant, false);
    kit.OnValue(variant, "SetSceneVariant");
}

void OptionsPage(Kit& kit, eng::Transform& page) {
    // Ties a toggle's object name and caption to the controller's field that it reads and the
    // method that it calls. Field and method have to belong to the same setting, or the toggle
    // would show one thing and change another.
    struct Option {
        const char* name;
        std::string_view caption, field;
        const char* method;
    };
    const Option options[3] = {
        {"WrongBallToggle", cap::kWrongBallWarning, names::fields::kWrongBallWarning, "SetWrongBallWarning"},
        {"PinchZoomToggle", cap::kPinchZoom, names::fields::kPinchZoomOn, "SetPinchZoom"},
        {"KeepViewToggle", cap::kKeepView, names::fields::kKeepViewInPlacement, "SetKeepViewInHand"}};
    // The rows' tops are at -20, -104 and -188.
    for (int i = 0; i < 3; ++i) {
        eng::Toggle& toggle =
            kit.SettingRow(options[i].name, page,
                           {{0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, -20.f - i * 84.f}, {-48.f, look::kRowHeight}},
                           options[i].caption, options[i].field, true);
        kit.OnValue(toggle, options[i].method);
    }
    // The two buttons are centred 160 units either side of the middle. At 290 wide each, they have
    // 30 units between them.
    eng::Button& resetStatistics =
        kit.ButtonNode("ResetStatisticsButton", page, At(0.5f, 0.f, {-160.f, 24.f}, {290.f, 64.f}),
                       cap::kResetStatistics, ButtonLook::Plain, look::kBodySize);
    kit.Click(resetStatistics, "AskConfirmationA");
    eng::Button& resetAll = kit.ButtonNode("ResetAllButton", page, At(0.5f, 0.f, {160.f, 24.f}, {290.f, 64.f}),
                                           cap::kResetAll, ButtonLook::Danger, look::kBodySize);
    kit.Click(resetAll, "AskConfirmationD");
}

}  // namespace

// Builds from the outside in: screen, title bar, body, tab row with empty pages, then the glass
// and the controls of each page. The order of kSettingsTabs must match the calls at the end, since
// a page is known here by its index alone.
void BuildSettings(Kit& kit, eng::Transform& canvas) {
    GameObject& screen = ScreenObject(kit, canvas, names::kSettingsScreen);
    TitleBar(kit, screen.transform(), cap::kSettings, true);
    GameObject& body = Body(kit, screen.transform(), "SettingsBody");
    const std::vector<eng::Transform*> pages =
        TabbedPages(kit, body.transform(), cap::kSettingsTabs, names::kTabRowAPrefix, names::kPageRowAPrefix,
                    names::kTabMarkerA, "SelectSettingsTab");
    // The glass goes in before the controls, so that it lies behind them. The loop and the calls
    // below count on four pages, hence on four captions in kSettingsTabs.
    for (int i = 0; i < 4; ++i) {
        // The table's page holds its rows on the right only; its glass covers just them.
        const Place glass =
            i == 2 ? Place{{1.f, 0.f}, {1.f, 1.f}, {1.f, 0.5f}, {}, {kTableRowWidth + 40.f, 0.f}} : Fill();
        kit.Panel("PageGlass", *pages[i], glass, look::kGlass);
    }
    SoundPage(kit, *pages[0]);
    ControlsPage(kit, *pages[1]);
    TablePage(kit, *pages[2]);
    OptionsPage(kit, *pages[3]);
}

}  // namespace feltline::content
