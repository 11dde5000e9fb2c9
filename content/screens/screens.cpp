/*
 * Builds the canvas of the game scene and supplies the pieces that screens share: a screen's root,
 * title bar, body, shade, choice marker and tabbed pages. BuildScreens sets up one Kit over the
 * scene, the controller and the content record, then hands it with the canvas root to one builder
 * after another. The settings and set-up builders start from ScreenObject and hang the other
 * pieces under the object it returns. The record goes back to the caller once the last builder has
 * run.
 */
#include "content/screens/screens.h"

#include <algorithm>

#include "content/screens/builders.h"
#include "content/vocabulary/asset_names.h"
#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/ui/canvas.h"
#include "game/match/game_controller.h"
#include "game/screens/grow_in.h"

namespace feltline::content {

using eng::GameObject;

// `index` picks the entry of kScreenNames and is not checked here, so pass one of the screen
// constants.
GameObject& ScreenObject(Kit& kit, eng::Transform& canvas, int index) {
    GameObject& screen =
        kit.Node(std::string(names::kScreenPrefix) + std::string(names::kScreenNames[index]), canvas, Fill());
    // Everything on a screen fades out and in as the screens change.
    kit.Follows(screen, {.fade = true});
    return screen;
}

// Returns the bar so that a caller can hang more on it, as the match set-up does with its settings
// button.
GameObject& TitleBar(Kit& kit, eng::Transform& screen, std::string_view title, bool backButton,
                     std::string_view titleName, int titleSize) {
    // Hangs below the top edge by its height, so that moving it towards the anchor line takes it out.
    const Place place{{0.f, 1.f}, {1.f, 1.f}, {0.5f, 0.f}, {0.f, -look::kTitleBarHeight}, {0.f, look::kTitleBarHeight}};
    GameObject& bar = kit.Node(std::string(screen.gameObject().name()) + "Title", screen, place);
    kit.Tint(bar, Color(look::kFeltDeep.r, look::kFeltDeep.g, look::kFeltDeep.b, 0.94f));
    kit.Tint(kit.Node("TitleRule", bar.transform(), BottomBand(3.f)), look::kBrass);
    kit.Follows(bar, {.moveY = true});
    // The title's box keeps 120 units free at both ends, which leaves room for a button on either
    // side.
    kit.TextNode(std::string(titleName), bar.transform(), Fill(120.f, 0.f, 120.f, 0.f), title, titleSize);
    if (backButton) {
        eng::Button& back = kit.IconButton("BackButton", bar.transform(),
                                           At(0.f, 0.5f, {look::kMargin, 0.f}, {look::kIconButton, look::kIconButton}),
                                           texts::captions::kBackGlyph, "");
        kit.Click(back, "OnBackKey");
    }
    return bar;
}

GameObject& Body(Kit& kit, eng::Transform& screen, std::string_view name, bool underTitle) {
    return kit.Node(std::string(name), screen, Fill(0.f, 0.f, 0.f, underTitle ? look::kTitleBarHeight : 0.f));
}

void Shade(Kit& kit, eng::Transform& screen, Color color) { kit.Tint(kit.Node("Shade", screen, Fill()), color); }

GameObject& ChoiceMarker(Kit& kit, std::string name, eng::Transform& parent, bool growIn) {
    GameObject& marker = kit.Node(std::move(name), parent, Fill(-3.f, -3.f, -3.f, -3.f));
    kit.Picture(marker, assets::kPanelSprite, look::kFeltBright);
    GameObject& rule = kit.Node("MarkerRule", marker.transform(), BottomBand(5.f, 7.f));
    // A negative width on a stretched rectangle is taken off the parent's: the rule is 28 units
    // shorter than the marker.
    eng::RectOf(rule)->setSizeDelta({-28.f, 5.f});
    kit.Tint(rule, look::kBrass);
    // Later siblings are drawn over earlier ones. The marker is added last, so without this it
    // would cover the caption of the control it marks.
    marker.transform().SetAsFirstSibling();
    if (growIn) marker.AddComponent<GrowIn>();
    return marker;
}

// Tab i and page i belong together: a click on the tab calls `method` with i, and the pages come
// back in the order of the captions. The pages all fill the same area under the row, and nothing
// here hides any of them.
std::vector<eng::Transform*> TabbedPages(Kit& kit, eng::Transform& body, std::span<const std::string_view> captions,
                                         std::string_view tabPrefix, std::string_view pagePrefix,
                                         std::string_view markerName, std::string_view method) {
    constexpr float kTabHeight = 64.f, kTabGap = 12.f, kTabTop = 14.f;
    const auto count = static_cast<int>(captions.size());
    // Tabs get narrower than 190 units when the row would not fit the narrowest canvas. With 800
    // units between the margins, four tabs get min(190, 800 / 4 - 12) = 188, and the row is 4 *
    // 188 + 3 * 12 = 788 wide.
    const float tabWidth = std::min(190.f, (look::kNarrowestWidth - 2.f * look::kMargin) / count - kTabGap);
    const float rowWidth = count * tabWidth + (count - 1) * kTabGap;
    GameObject& row = kit.Node("TabRow", body, At(0.5f, 1.f, {0.f, -kTabTop}, {rowWidth, kTabHeight}));
    std::vector<eng::Transform*> pages;
    for (int i = 0; i < count; ++i) {
        eng::Button& tab = kit.ButtonNode(names::Numbered(tabPrefix, i), row.transform(),
                                          At(0.f, 0.5f, {i * (tabWidth + kTabGap), 0.f}, {tabWidth, kTabHeight}),
                                          captions[i], ButtonLook::Quiet, look::kBodySize);
        kit.Click(tab, method, i);
        if (i == 0) ChoiceMarker(kit, std::string(markerName), tab.transform(), true);
    }
    for (int i = 0; i < count; ++i)
        pages.push_back(&kit.Node(names::Numbered(pagePrefix, i), body,
                                  Fill(look::kMargin, look::kMargin, look::kMargin, kTabTop + kTabHeight + look::kGap))
                             .transform());
    return pages;
}

ScreenContent BuildScreens(eng::Scene& scene, GameController& controller) {
    ScreenContent content;
    Kit kit(scene, controller, content);

    GameObject& canvasObject = scene.CreateObjectWith<eng::RectTransform>(std::string(names::kCanvas));
    auto& canvas = canvasObject.AddComponent<eng::Canvas>();
    // The canvas is always 640 units high; its width follows the screen's shape (853 at 4:3,
    // 1136 at 16:9). At 1136x640 one unit is one pixel.
    canvas.scaleMode = eng::CanvasScaleMode::ScaleWithScreenSize;
    // With the match set to height alone, the reference width has no effect on the scale: a
    // 1920x1080 window gets 1080 / 640 = 1.6875 pixels per unit and is about 1138 units wide.
    canvas.referenceResolution = {look::kReferenceWidth, look::kReferenceHeight};
    canvas.matchWidthOrHeight = 1.f;
    content.canvas = &canvas;
    eng::Transform& root = canvasObject.transform();

    BuildMainMenu(kit, root);
    BuildPlayMenu(kit, root);
    BuildMatchSetup(kit, root);
    BuildSoloSetup(kit, root);
    BuildAvatarChooser(kit, root);
    BuildMoreMenu(kit, root);
    BuildSettings(kit, root);
    BuildInfoMenu(kit, root);
    BuildInGame(kit, root);
    BuildPause(kit, root);
    BuildMatchResult(kit, root);
    BuildSoloResult(kit, root);
    BuildDialog(kit, root);
    BuildIntro(kit, root);
    BuildStatistics(kit, root);
    BuildCueChooser(kit, root);
    // Children of the canvas are drawn in their order, so the overlays are built last to lie above
    // the screens.
    BuildOverlays(kit, root);
    return content;
}

}  // namespace feltline::content
