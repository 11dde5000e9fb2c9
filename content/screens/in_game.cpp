// The in-game display (screen 8), laid out for a right-handed player; the game lays it out again for
// the hand of the player at the table.
//
// The hand side: the aim controls' side panel (a power or stroke slider in a narrow column) hangs from
// HudRoot, a 63-unit strip just beyond the screen's edge on the hand side, so that the panel's two
// resting places (x = -130 and +13 from the strip's centre, or -70 and +7 on 4:3 screens, where the
// strip is halved) are fully on and fully off the screen. The camera button (corner A, top) and the
// spin button (corner C, bottom) sit in the corners of the hand side, the pause button (corner B) on
// the other side, the spin panel opens on the other side too. Read-outs run along the top centre; the
// banner slides down from beyond the top edge; notes and the ball-in-hand button sit at the bottom.
#include <string>

#include "content/screens/builders.h"
#include "content/vocabulary/asset_names.h"
#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "game/match/game_controller.h"
#include "game/screens/fade_panel.h"
#include "game/screens/message_banner.h"
#include "game/screens/side_panel_slider.h"

namespace feltline::content {

namespace cap = texts::captions;
using eng::GameObject;
using eng::PointerEventType;
using eng::TextAnchor;

namespace {

constexpr float kHudStripWidth = 63.f;
constexpr float kSidePanelX = -130.f;  // the side panel's shown place, from the strip's centre
constexpr float kSidePanelWidth = 77.f, kSidePanelHeight = 380.f;
constexpr float kSliderThickness = 60.f;
constexpr float kCornerB = 100.f;  // corner B's inner edge, from the screen edge opposite the hand
constexpr float kStrokeHintTop = -40.f;
constexpr Vector2 kSpinPanelClosed{50.f, 245.f};  // the spin panel's place at scale 0
constexpr float kSpinPanelSize = 260.f, kSpinFace = 236.f;
constexpr float kBannerWidth = 640.f, kBannerBaseY = -210.f, kBannerHeight = 116.f, kBannerTextInset = 32.f;
constexpr Vector2 kOffScreen{-200.f, -200.f};  // where the game-placed markers wait

void SidePanel(Kit& kit, eng::Transform& screen) {
    // The strip: right hand anchors and pivot (1, 1, 0); the layout mirrors them for the left hand.
    GameObject& strip = kit.Node(std::string(names::kHudRoot), screen,
                                 {{1.f, 0.f}, {1.f, 1.f}, {0.f, 0.5f}, {0.f, 0.f}, {kHudStripWidth, 0.f}});
    GameObject& primary = kit.Node(std::string(names::kAimControlsPrimary), strip.transform(), Fill());
    GameObject& panel = kit.Node("AimSidePanel", primary.transform(),
                                 At(0.5f, 0.5f, {kSidePanelX, 0.f}, {kSidePanelWidth, kSidePanelHeight}));
    panel.AddComponent<SidePanelSlider>();

    // The power read-out on a pill of its own at the top, shown only while a power control is held (the
    // power slider, or a drag on the cue), so no lone "0%" waits at the edge of the screen.
    constexpr float kReadoutHeight = 44.f;
    GameObject& highlight =
        kit.Node(std::string(names::kPowerHighlight), panel.transform(), TopBand(kReadoutHeight + 12.f, -6.f));
    kit.Picture(highlight, assets::kPanelSprite, Color(look::kBrass.r, look::kBrass.g, look::kBrass.b, 0.6f));
    GameObject& readout = kit.Node("PowerReadout", highlight.transform(), Fill(0.f, 6.f, 0.f, 6.f));
    kit.Picture(readout, assets::kPanelSprite, look::kGlass);
    kit.TextNode(std::string(names::kPowerText), readout.transform(), Fill(),
                 std::string("0") + std::string(texts::kPowerSuffix), look::kBodySize);

    // The sliders take touches across the panel's whole width.
    const Place controls = Fill(0.f, 0.f, 0.f, kReadoutHeight + 8.f);
    // Scheme 0: set the power, let go to strike.
    GameObject& power = kit.Node(std::string(names::kPowerSliderControls), panel.transform(), controls);
    kit.Picture(power, assets::kPanelSprite, look::kGlass);
    eng::Slider& powerSlider = kit.SliderNode(std::string(names::kPowerSlider), power.transform(), Fill(),
                                              kSliderThickness, eng::SliderDirection::BottomToTop, 0.f, 1.f, 0.f);
    kit.OnValue(powerSlider, "OnPowerChanged");
    kit.OnPointer(powerSlider.gameObject(), PointerEventType::PointerDown, "OnPowerPressed");
    kit.OnPointer(powerSlider.gameObject(), PointerEventType::PointerUp, "OnPowerSliderUp");
    kit.OnPointer(powerSlider.gameObject(), PointerEventType::PointerUp, "OnPowerReleased");

    // Scheme 1: pull down from the top, push back home to strike. At rest the value is exactly 0.
    GameObject& stroke = kit.Node(std::string(names::kStrokeSliderControls), panel.transform(), controls);
    kit.Picture(stroke, assets::kPanelSprite, look::kGlass);
    eng::Slider& strokeSlider = kit.SliderNode("StrokeSlider", stroke.transform(), Fill(), kSliderThickness,
                                               eng::SliderDirection::TopToBottom, 0.f, 1.f, 0.f);
    kit.OnValue(strokeSlider, "OnStrokeSliderChanged");
    kit.OnPointer(strokeSlider.gameObject(), PointerEventType::PointerDown, "LockTouchAim");
    kit.OnPointer(strokeSlider.gameObject(), PointerEventType::PointerUp, "OnPowerSliderUp");
    // The first-use hint: a fingertip that the game slides from 40 to 290 units below the top.
    GameObject& hint = kit.Node(std::string(names::kStrokeHint), stroke.transform(),
                                At(0.5f, 1.f, {0.f, kStrokeHintTop}, {64.f, 64.f}));
    eng::RectOf(hint)->setPivot({0.5f, 0.5f});
    kit.Picture(hint, assets::kTouchHintSprite, look::kBrass);
}

void Corners(Kit& kit, eng::Transform& screen) {
    GameObject& secondary = kit.Node(std::string(names::kAimControlsSecondary), screen, Fill());
    // A: top corner of the hand side; C: bottom corner. Anchored x 0, so they mirror with the hand.
    GameObject& cornerA = kit.Node(std::string(names::kHudCornerA), secondary.transform(),
                                   {{1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f}, {0.f, 0.f}, {120.f, 120.f}});
    eng::Button& view = kit.IconButton("ViewButton", cornerA.transform(), At(0.5f, 0.5f, {}, {88.f, 88.f}),
                                       cap::kViewGlyph, cap::kView);
    kit.Click(view, "CycleCameraView");
    GameObject& cornerC = kit.Node(std::string(names::kHudCornerC), secondary.transform(),
                                   {{1.f, 0.f}, {1.f, 0.f}, {1.f, 0.f}, {0.f, 0.f}, {136.f, 136.f}});
    GameObject& spin = kit.Node("SpinButton", cornerC.transform(), At(0.5f, 0.5f, {0.f, 6.f}, {100.f, 100.f}));
    kit.Picture(spin, assets::kSpinBallSprite);
    kit.Click(kit.MakeButton(spin), "ToggleSpinPanel");
    // The tip's offset on the button's ball, a sixth of the knob's.
    GameObject& indicator =
        kit.Node(std::string(names::kSpinIndicator), spin.transform(), At(0.5f, 0.5f, {}, {18.f, 18.f}));
    kit.Picture(indicator, assets::kCircleSprite, look::kWarning);
    kit.TextNode("SpinCaption", cornerC.transform(), BottomBand(22.f, 2.f), cap::kSpin, look::kSmallSize - 4,
                 look::kCream);

    // B: the side opposite the hand, 100 units in from that edge (right hand: anchors 0, pivot 1, x 100).
    GameObject& cornerB = kit.Node(std::string(names::kHudCornerB), screen,
                                   {{0.f, 1.f}, {0.f, 1.f}, {1.f, 1.f}, {kCornerB, 0.f}, {kCornerB, 120.f}});
    eng::Button& pause = kit.IconButton("PauseButton", cornerB.transform(), At(0.5f, 0.5f, {}, {80.f, 80.f}),
                                        cap::kPauseGlyph, cap::kPause);
    kit.Click(pause, "OpenPauseMenu");
}

void ReadOuts(Kit& kit, eng::Transform& screen) {
    // Two-sided games: the ball or group to play; the object is the icon.
    GameObject& ballOn = kit.Node(std::string(names::kHudPanel), screen, At(0.5f, 1.f, {0.f, -14.f}, {76.f, 76.f}));
    kit.Picture(ballOn, assets::Numbered(assets::kBallIconPrefix, assets::kBallIconEmpty));

    // Games played alone: the score with the game's label and the multiplier beside it, the clock (or
    // the lives) under it.
    GameObject& score = kit.Node(std::string(names::kScoreText), screen, At(0.5f, 1.f, {0.f, -6.f}, {180.f, 60.f}));
    kit.Label(score, "0", look::kScoreSize);
    kit.TextNode(std::string(names::kModeLabel), score.transform(),
                 {{0.f, 0.5f}, {0.f, 0.5f}, {1.f, 0.5f}, {-8.f, 0.f}, {220.f, 36.f}}, texts::kTimedLabel,
                 look::kSmallSize, look::kBrass, TextAnchor::MiddleRight);
    kit.TextNode(std::string(names::kMultiplierText), score.transform(),
                 {{1.f, 0.5f}, {1.f, 0.5f}, {0.f, 0.5f}, {8.f, 0.f}, {120.f, 40.f}},
                 std::string(texts::kMultiplierPrefix) + "1", look::kHeadingSize, look::kBrass, TextAnchor::MiddleLeft);
    // A second row, still above the table's far cushion in the top view (the band above it is about 88
    // units high at every aspect), and inside the corners' reach (+-306 units at 4:3): the clock or the
    // lives at its left, then the timed game's run or the order game's cells.
    constexpr float kRowTop = -52.f, kRowHeight = 34.f, kRowLeft = -291.f, kRunLeft = -176.f;
    kit.TextNode(std::string(names::kClockText), screen,
                 {{0.5f, 1.f}, {0.5f, 1.f}, {1.f, 1.f}, {kRunLeft - 10.f, kRowTop + 4.f}, {96.f, 42.f}}, "4:00",
                 look::kHeadingSize, look::kCream, TextAnchor::MiddleRight);

    // Timed game: the run of pots, six slots.
    constexpr float kIcon = 32.f, kIconGap = 4.f;
    GameObject& run =
        kit.Node("PotIconRow", screen,
                 {{0.5f, 1.f}, {0.5f, 1.f}, {0.f, 1.f}, {kRunLeft, kRowTop}, {6 * kIcon + 5 * kIconGap, kIcon}});
    for (int i = 0; i < 6; ++i) {
        GameObject& icon = kit.Node(names::Numbered(names::kPotIconPrefix, i), run.transform(),
                                    At(0.f, 0.5f, {i * (kIcon + kIconGap), 0.f}, {kIcon, kIcon}));
        kit.Picture(icon, assets::Numbered(assets::kBallIconPrefix, assets::kBallIconEmpty));
    }

    // Order game: fifteen cells for the balls in the order they went down, the lives caption before the
    // lives, and the number labels' switches in the bottom corner away from the spin button.
    constexpr float kCell = 28.f, kCellGap = 3.f;
    const float cellsWidth = kBallCount * kCell + (kBallCount - 1) * kCellGap;
    // The panel the game switches on for the order game covers the screen; its parts place themselves.
    GameObject& panel = kit.Node(std::string(names::kScorePanel), screen, Fill());
    GameObject& cells = kit.Node("OrderCells", panel.transform(),
                                 {{0.5f, 1.f}, {0.5f, 1.f}, {0.f, 1.f}, {kRunLeft, kRowTop}, {cellsWidth, kRowHeight}});
    for (int i = 0; i < kBallCount; ++i) {
        const std::string name = names::Numbered(names::kOrderCellPrefix, i);
        GameObject& cell =
            kit.Node(name, cells.transform(), At(0.f, 1.f, {i * (kCell + kCellGap), 0.f}, {kCell, kCell}));
        kit.Picture(cell, assets::kCircleSprite, look::kCellEmpty);
        kit.TextNode(name + std::string(names::kOrderCellTextSuffix), cell.transform(), Fill(), "",
                     look::kSmallSize - 4, look::kInk);
    }
    kit.TextNode("LivesCaption", cells.transform(),
                 {{0.f, 0.5f}, {0.f, 0.5f}, {1.f, 0.5f}, {kRowLeft - kRunLeft + 64.f, 2.f}, {64.f, 30.f}}, cap::kLives,
                 look::kSmallSize, look::kCreamDim, TextAnchor::MiddleRight);
    // The game moves the holder to the bottom corner away from the hand, clear of the spin button.
    GameObject& switches =
        kit.Node(std::string(names::kNumberSwitches), panel.transform(), At(0.f, 0.f, {}, {148.f, 104.f}));
    eng::Button& on = kit.ButtonNode("NumbersOnButton", switches.transform(), At(0.5f, 1.f, {0.f, -6.f}, {136.f, 44.f}),
                                     cap::kShowNumbers, ButtonLook::Quiet, look::kSmallSize - 4);
    kit.Click(on, "ShowBallLabels");
    eng::Button& off =
        kit.ButtonNode("NumbersOffButton", switches.transform(), At(0.5f, 0.f, {0.f, 6.f}, {136.f, 44.f}),
                       cap::kHideNumbers, ButtonLook::Quiet, look::kSmallSize - 4);
    kit.Click(off, "HideBallLabels");
}

void SpinPanel(Kit& kit, eng::Transform& screen) {
    // The fade panel switches its parent on and off: this holder, which covers the canvas.
    GameObject& holder = kit.Node("SpinPanelHolder", screen, Fill());
    GameObject& panel =
        kit.Node(std::string(names::kSpinPanel), holder.transform(),
                 {{0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.5f}, kSpinPanelClosed, {kSpinPanelSize, kSpinPanelSize}});
    kit.Picture(panel, assets::kCircleSprite, look::kGlass);
    auto& group = panel.AddComponent<eng::CanvasGroup>();
    group.alpha = 0.f;
    panel.transform().setLocalScale({0.f, 0.f, 1.f});
    auto& fade = panel.AddComponent<FadePanel>();
    fade.mode = 0;
    GameObject& face = kit.Node("SpinFace", panel.transform(), At(0.5f, 0.5f, {}, {kSpinFace, kSpinFace}));
    kit.Picture(face, assets::kSpinBallSprite);
    GameObject& knob = kit.Node(std::string(names::kSpinKnob), panel.transform(), At(0.5f, 0.5f, {}, {44.f, 44.f}));
    kit.Picture(knob, assets::kKnobSprite, look::kWarning);
    kit.TextNode("SpinPanelCaption", panel.transform(),
                 {{0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 0.f}, {0.f, 4.f}, {200.f, 32.f}}, cap::kSpin, look::kBodySize);
}

void Banner(Kit& kit, eng::Transform& screen) {
    // Rests with its lower edge 210 units below the top, under the ball-on icon, and slides up beyond the top
    // to hide; it grows upwards with its text.
    GameObject& banner = kit.Node(std::string(names::kMessageBanner), screen,
                                  {{0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 0.f}, {0.f, kBannerBaseY}, {kBannerWidth, 0.f}});
    GameObject& strip = kit.Node(std::string(names::kBannerText), banner.transform(),
                                 {{0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {}, {0.f, kBannerHeight}});
    // The strip's picture and its text share the object, so the strip is as tall as the text needs.
    kit.Picture(strip, assets::kBannerSprite, Color(look::kFeltDeep.r, look::kFeltDeep.g, look::kFeltDeep.b, 0.96f));
    eng::Text& text = kit.Label(strip, "", look::kButtonTextSize);
    text.raycastTarget = false;
    text.padding = {kBannerTextInset, 0.f};  // clear of the strip's rounded ends
    strip.AddComponent<eng::LayoutElement>().preferredHeight = kBannerHeight;
    strip.AddComponent<eng::ContentSizeFitter>();
    for (int p = 0; p < kPlayerCount; ++p) {
        // Player 0's avatar outside the strip's left end, player 1's outside its right end.
        const float side = p == 0 ? 0.f : 1.f;
        GameObject& marker =
            kit.Node(names::Numbered(names::kBannerMarkerPrefix, p), banner.transform(),
                     {{side, 0.f}, {side, 0.f}, {1.f - side, 0.f}, {p == 0 ? -8.f : 8.f, 14.f}, {88.f, 88.f}});
        kit.Picture(marker, assets::Numbered(assets::kAvatarPrefix, assets::kNoAvatar));
    }
    banner.AddComponent<MessageBanner>();
}

void Notes(Kit& kit, eng::Transform& screen) {
    GameObject& notes = kit.Node(std::string(names::kMessagePanel), screen, At(0.5f, 0.f, {0.f, 16.f}, {560.f, 56.f}));
    kit.Picture(notes, assets::kPanelSprite, look::kGlass);
    kit.TextNode(std::string(names::kMessageText), notes.transform(), Fill(18.f, 0.f, 18.f, 0.f), "",
                 look::kBodySize - 2);
    // Below the table's near cushion in the top view, beside the notes even at 4:3; the spin button
    // that has this corner otherwise is hidden while the cue ball is in hand.
    GameObject& inHand = kit.Node(std::string(names::kBallInHandPanel), screen, At(1.f, 0.f, {}, {152.f, 84.f}));
    eng::Button& done = kit.ButtonNode(std::string(names::kBallInHandDoneButton), inHand.transform(),
                                       Fill(10.f, 10.f, 10.f, 10.f), cap::kDone, ButtonLook::Main);
    kit.Click(done, "EndBallInHand");
}

void Markers(Kit& kit, eng::Transform& screen) {
    // The order game's numbers over the balls: the game places each label's bottom centre at the
    // ball's point on the canvas, so they hang from its bottom-left corner.
    GameObject& labels = kit.Node(std::string(names::kBallLabels), screen, Fill());
    for (int i = 0; i < kBallCount; ++i) {
        GameObject& label = kit.Node(names::Numbered(names::kBallLabelPrefix, i), labels.transform(),
                                     {{0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.f}, kOffScreen, {40.f, 40.f}});
        kit.Picture(label, assets::kCircleSprite, Color(look::kCream.r, look::kCream.g, look::kCream.b, 0.9f));
        kit.TextNode("Number", label.transform(), Fill(), std::to_string(i + 1), look::kSmallSize, look::kInk);
    }
    // The drag scheme's hint follows a point of the scene, placed the same way.
    GameObject& hints = kit.Node("HintLayer", screen, Fill());
    GameObject& drag = kit.Node(std::string(names::kDragHint), hints.transform(),
                                {{0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.5f}, kOffScreen, {96.f, 96.f}});
    kit.Picture(drag, assets::kTouchHintSprite, look::kBrass);
}

}  // namespace

void BuildInGame(Kit& kit, eng::Transform& canvas) {
    GameObject& screen = ScreenObject(kit, canvas, names::kInGameScreen);
    eng::Transform& t = screen.transform();
    Markers(kit, t);
    ReadOuts(kit, t);
    SidePanel(kit, t);
    Corners(kit, t);
    SpinPanel(kit, t);
    Notes(kit, t);
    Banner(kit, t);
    // Start-up hides it; nothing shows it again.
    kit.Node(std::string(names::kHiddenAtStartObject), t, Fill());
}

}  // namespace feltline::content
