// Over every screen: the promotion panel (over the main menu), the rating popup, the notice that settings
// are not being saved, and the hidden frame-rate readout.
#include <string>

#include "content/screens/builders.h"
#include "content/vocabulary/asset_names.h"
#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/ui/canvas.h"
#include "game/match/game_controller.h"
#include "game/screens/frame_rate_display.h"
#include "game/screens/leaderboard_view.h"
#include "game/screens/spin_pulse.h"
#include "game/screens/timed_notice.h"
#include "game/screens/zoom_popup.h"

namespace feltline::content {

namespace cap = texts::captions;
using eng::GameObject;

namespace {

constexpr Vector2 kPromoImageSize{720.f, 480.f};
constexpr float kSpinnerTurn = -40.f;  // times 7: degrees per second, clockwise

eng::Button& CloseButton(Kit& kit, std::string name, eng::Transform& parent, const Place& place) {
    return kit.IconButton(std::move(name), parent, place, cap::kCloseGlyph, "");
}

void Promotion(Kit& kit, eng::Transform& canvas) {
    // Loading: a spinner on a card; if a download fails the error line takes the spinner's place.
    GameObject& loading = kit.Node(std::string(names::kPromoLoadingPanel), canvas, Fill());
    kit.Tint(loading, look::kShade);
    GameObject& card = kit.Panel("PromoCard", loading.transform(), At(0.5f, 0.5f, {}, {440.f, 240.f}));
    // The spinner with its caption; the turning picture is a child, so the caption stays still.
    GameObject& spinner = kit.Node(std::string(names::kPromoSpinner), card.transform(), Fill());
    GameObject& wheel = kit.Node("PromoSpinnerWheel", spinner.transform(), At(0.5f, 0.5f, {0.f, 24.f}, {96.f, 96.f}));
    kit.Picture(wheel, assets::kSpinnerSprite, look::kBrass);
    wheel.AddComponent<SpinPulse>().axis = {0.f, 0.f, kSpinnerTurn};
    kit.TextNode("PromoLoadingText", spinner.transform(), At(0.5f, 0.f, {0.f, 24.f}, {380.f, 40.f}), cap::kLoading,
                 look::kBodySize, look::kCreamDim);
    kit.TextNode(std::string(names::kPromoErrorObject), card.transform(), Fill(30.f, 30.f, 30.f, 30.f),
                 cap::kLoadFailed, look::kBodySize);
    // The loading card's own way out, for a download that fails.
    kit.Click(CloseButton(kit, "PromoCardClose", card.transform(), At(1.f, 1.f, {16.f, 16.f}, {64.f, 64.f})),
              "ClosePromotion");

    GameObject& panel = kit.Node(std::string(names::kPromoPanel), canvas, Fill());
    kit.Tint(panel, look::kShade);
    GameObject& image =
        kit.Node(std::string(names::kPromoImage), panel.transform(), At(0.5f, 0.5f, {}, kPromoImageSize));
    image.AddComponent<eng::RawImage>();
    kit.Click(kit.MakeButton(image), "OpenPromotionLink");

    eng::Button& close = CloseButton(kit, std::string(names::kPromoCloseButton), canvas,
                                     At(0.5f, 0.5f, kPromoImageSize * 0.5f, {72.f, 72.f}));
    kit.Click(close, "ClosePromotion");
}

void RatingPopup(Kit& kit, eng::Transform& canvas) {
    GameObject& popup = kit.Node(std::string(names::kRatingPopup), canvas, Fill());
    kit.Tint(popup, look::kShade);
    popup.AddComponent<eng::CanvasGroup>();
    auto& zoom = popup.AddComponent<ZoomPopup>();
    GameObject& content =
        kit.Panel(std::string(names::kPopupContent), popup.transform(), At(0.5f, 0.5f, {}, {580.f, 320.f}));
    kit.TextNode("PopupStars", content.transform(), At(0.5f, 1.f, {0.f, -18.f}, {400.f, 48.f}),
                 "\u2605\u2605\u2605\u2605\u2605", look::kTitleSize, look::kBrass);
    eng::Button& rate = kit.ButtonNode("PopupRateButton", content.transform(),
                                       At(0.5f, 0.f, {130.f, 28.f}, {240.f, 76.f}), cap::kRateNow, ButtonLook::Main);
    kit.Click(rate, "RateGame");
    eng::Button& later = kit.ButtonNode("PopupLaterButton", content.transform(),
                                        At(0.5f, 0.f, {-130.f, 28.f}, {240.f, 76.f}), cap::kNotNow, ButtonLook::Quiet);
    kit.Click(later, zoom, "ZoomPopup", "Hide");
    // The message is the popup's own child; it fades with the popup, over the middle of the card.
    kit.TextNode(
        std::string(names::kPopupText), popup.transform(), At(0.5f, 0.5f, {0.f, 20.f}, {520.f, 130.f}),
        std::string(texts::kPopupOpening) + std::string(texts::kPopupMessage) + std::string(texts::kPopupClosing),
        look::kBodySize);
}

// Told once when the store cannot write: a strip at the foot of every screen, clear of the corner buttons.
void StoreNotice(Kit& kit, eng::Transform& canvas) {
    GameObject& strip = kit.Node(std::string(names::kStoreNotice), canvas, At(0.5f, 0.f, {0.f, 12.f}, {840.f, 56.f}));
    kit.Tint(strip, Color(look::kFeltDeep.r, look::kFeltDeep.g, look::kFeltDeep.b, 0.92f));
    kit.TextNode("StoreNoticeText", strip.transform(), Fill(16.f, 0.f, 16.f, 0.f), texts::kSettingsNotKept,
                 look::kSmallSize, look::kBrass);
    strip.AddComponent<TimedNotice>();
}

// The game service's own view: the best of each leaderboard, shown while the service has it open.
void LeaderboardOverlay(Kit& kit, eng::Transform& canvas) {
    GameObject& root = kit.Node(std::string(names::kLeaderboardView), canvas, Fill());
    auto& view = root.AddComponent<LeaderboardView>();
    GameObject& panel = kit.Node(std::string(names::kLeaderboardPanel), root.transform(), Fill());
    kit.Tint(panel, look::kShade);
    constexpr float kBoardRow = 64.f, kWidth = 700.f;
    constexpr int kBoards = LeaderboardView::kBoards;
    GameObject& card =
        kit.Panel("LeaderboardCard", panel.transform(), At(0.5f, 0.5f, {}, {kWidth, 120.f + kBoards * kBoardRow}));
    kit.TextNode("LeaderboardTitle", card.transform(), At(0.5f, 1.f, {0.f, -20.f}, {kWidth - 200.f, 64.f}),
                 cap::kLeaderboards, look::kTitleSize);
    for (int i = 0; i < kBoards; ++i) {
        const float y = -96.f - i * kBoardRow;  // the row's top
        kit.TextNode("LeaderboardName" + std::to_string(i), card.transform(),
                     At(0.f, 1.f, {40.f, y}, {440.f, kBoardRow}), cap::kLeaderboardTitles[i], look::kBodySize,
                     look::kCreamDim, eng::TextAnchor::MiddleLeft);
        view.valueTexts[i] = &kit.TextNode(names::Numbered(names::kLeaderboardValuePrefix, i), card.transform(),
                                           At(1.f, 1.f, {-40.f, y}, {180.f, kBoardRow}), cap::kNoScoreYet,
                                           look::kHeadingSize, look::kBrass, eng::TextAnchor::MiddleRight);
        view.boardIds[i] = std::string(texts::kLeaderboardIds[i]);
    }
    kit.Click(CloseButton(kit, "LeaderboardClose", card.transform(), At(1.f, 1.f, {-16.f, -16.f}, {64.f, 64.f})), view,
              "LeaderboardView", "Close");
    view.durationBoard = GameController::kPlayTimeBoard;
    view.noValueText = std::string(cap::kNoScoreYet);
    view.panel = &panel;
    panel.SetActive(false);
}

void HiddenDisplay(Kit& kit, eng::Transform& canvas) {
    // Revealed by ten taps on the logo: the switch enables both components.
    eng::Text& readout =
        kit.TextNode(std::string(names::kHiddenDisplay), canvas, At(0.f, 1.f, {12.f, -8.f}, {220.f, 32.f}),
                     texts::kFrameRateLabel, look::kSmallSize, look::kBrass, eng::TextAnchor::UpperLeft);
    readout.setEnabled(false);
    readout.gameObject().AddComponent<FrameRateDisplay>().setEnabled(false);
}

}  // namespace

void BuildOverlays(Kit& kit, eng::Transform& canvas) {
    Promotion(kit, canvas);
    RatingPopup(kit, canvas);
    StoreNotice(kit, canvas);
    LeaderboardOverlay(kit, canvas);
    HiddenDisplay(kit, canvas);
}

}  // namespace feltline::content
