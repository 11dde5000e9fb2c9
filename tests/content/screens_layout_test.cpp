// The layout of the screens at the four screen shapes the game meets: every control and text on the
// screen (or wholly off it, for a page out of view), controls big enough to touch and not on top of one
// another, texts that fit their boxes with the longest content they get; and the in-game display
// mirrored for the left hand and halved on 4:3 screens as the game lays it out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "game/match/game_controller.h"
#include "tests/content/screens_fixture.h"

namespace {

using namespace feltline;
using eng::GameObject;
using eng::Rect;
using eng::RectTransform;
using eng::Vector2;
using screens_test::BuiltScreens;
using screens_test::FourThree;
using screens_test::HandLayout;
using screens_test::LayOut;

struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{1136, 640}, {960, 640}, {1024, 768}, {1280, 720}};
constexpr float kMinTouchPixels = 44.f;
constexpr float kEdge = 0.5f;  // pixels of rounding allowed at the screen's edge

class ScreensLayout : public ::testing::TestWithParam<Size> {
protected:
    static void SetUpTestSuite() { built = new BuiltScreens(); }
    static void TearDownTestSuite() {
        delete built;
        built = nullptr;
    }
    void SetUp() override { Resize(GetParam()); }
    static void Resize(Size s) {
        eng::Screen::SetSize(s.width, s.height);
        built->content.canvas->UpdateLayout();
    }
    static BuiltScreens* built;
};
BuiltScreens* ScreensLayout::built = nullptr;

bool IsControl(const GameObject& go) {
    return go.GetComponent<eng::Button>() || go.GetComponent<eng::Slider>() || go.GetComponent<eng::Toggle>() ||
           go.GetComponent<eng::InputField>();
}

Rect ScreenArea() {
    return {0.f, 0.f, static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())};
}

bool Inside(const Rect& r, const Rect& area) {
    return r.xMin() >= area.xMin() - kEdge && r.yMin() >= area.yMin() - kEdge && r.xMax() <= area.xMax() + kEdge &&
           r.yMax() <= area.yMax() + kEdge;
}

bool Outside(const Rect& r, const Rect& area) {
    return r.xMax() <= area.xMin() + kEdge || r.xMin() >= area.xMax() - kEdge || r.yMax() <= area.yMin() + kEdge ||
           r.yMin() >= area.yMax() - kEdge;
}

bool Overlap(const Rect& a, const Rect& b) {
    const float x = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
    const float y = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
    return x > 1.f && y > 1.f;
}

// Subtrees that are never on show together: the two schemes' controls, the two set-up cards, the two
// main result buttons, the dialog's one button against its two, and the pages of a tab row.
std::vector<std::set<std::string>> ExclusiveGroups() {
    using namespace names;
    std::vector<std::set<std::string>> groups = {
        {std::string(kPowerSliderControls), std::string(kStrokeSliderControls)},
        {std::string(kModeObjectA), std::string(kModeObjectB)},
        {Numbered(kResultButtonPrefix, 0), Numbered(kResultButtonPrefix, 1)},
        {std::string(kDialogOkButton), std::string(kDialogFirstButton)},
        {std::string(kDialogOkButton), std::string(kDialogSecondButton)},
        // The aim's corner buttons are away while the cue ball is in hand.
        {std::string(kAimControlsSecondary), std::string(kBallInHandPanel)},
    };
    std::set<std::string> pagesA, pagesB;
    for (int i = 0; i < 4; ++i) pagesA.insert(Numbered(kPageRowAPrefix, i));
    for (int i = 0; i < 5; ++i) pagesB.insert(Numbered(kPageRowBPrefix, i));
    groups.push_back(pagesA);
    groups.push_back(pagesB);
    return groups;
}

// The member of `group` that `go` lies under, or "".
std::string MemberAbove(const GameObject& go, const std::set<std::string>& group) {
    for (const eng::Transform* t = &go.transform(); t; t = t->parent())
        if (group.count(t->gameObject().name())) return t->gameObject().name();
    return "";
}

bool NeverTogether(const GameObject& a, const GameObject& b) {
    for (const auto& group : ExclusiveGroups()) {
        const std::string ma = MemberAbove(a, group), mb = MemberAbove(b, group);
        if (!ma.empty() && !mb.empty() && ma != mb) return true;
    }
    return false;
}

struct View {
    std::string name;
    GameObject* root;
    std::set<std::string> offPages;  // holders whose content lies wholly off the screen in this view
};

// Every screen, the main menu in both places of its slide, and the overlays.
std::vector<View> Views(BuiltScreens& b) {
    std::vector<View> views;
    for (int i = 0; i < kScreenCount; ++i)
        views.push_back({std::string(names::kScreenNames[i]), &b.Screen(i), {std::string(names::kSecondPage)}});
    views[names::kMainMenuScreen].offPages.insert("MenuGameTypes");
    // The number labels wait off the screen until the game places them over the balls.
    views[names::kInGameScreen].offPages.insert(std::string(names::kBallLabels));
    for (std::string_view overlay : {names::kPromoLoadingPanel, names::kPromoPanel, names::kRatingPopup})
        views.push_back({std::string(overlay), b.scene->FindAny(overlay), {}});
    return views;
}

void CheckView(const View& view) {
    SCOPED_TRACE(view.name);
    ASSERT_NE(view.root, nullptr);
    const Rect area = ScreenArea();
    std::vector<GameObject*> controls;
    BuiltScreens::Walk(*view.root, [&](GameObject& go) {
        RectTransform* rt = eng::RectOf(go);
        const bool control = IsControl(go);
        const auto* text = go.GetComponent<eng::Text>();
        if (!rt || (!control && !(text && !text->text.empty()))) return;
        const Rect r = rt->screenRect();
        const bool offPage = std::any_of(view.offPages.begin(), view.offPages.end(),
                                         [&](const std::string& page) { return MemberAbove(go, {page}) == page; });
        if (offPage) {
            EXPECT_TRUE(Outside(r, area)) << go.name() << " peeks in from a page out of view";
            return;
        }
        EXPECT_TRUE(Inside(r, area)) << go.name() << " reaches past the screen's edge: " << r.x << "," << r.y << " "
                                     << r.width << "x" << r.height;
        if (!control) return;
        EXPECT_GE(r.width, kMinTouchPixels - kEdge) << go.name() << " is too narrow to touch";
        EXPECT_GE(r.height, kMinTouchPixels - kEdge) << go.name() << " is too low to touch";
        controls.push_back(&go);
    });
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            if (NeverTogether(*controls[i], *controls[j])) continue;
            EXPECT_FALSE(Overlap(eng::RectOf(*controls[i])->screenRect(), eng::RectOf(*controls[j])->screenRect()))
                << controls[i]->name() << " overlaps " << controls[j]->name();
        }
}

TEST_P(ScreensLayout, ControlsAndTextsStayOnTheScreenApartAndBigEnough) {
    for (const View& view : Views(*built)) CheckView(view);
}

TEST_P(ScreensLayout, TheMainMenusSecondPageSlidesIntoView) {
    // The pages' holder at the far end of the slide: x = b (1 - 1.1).
    RectTransform& pager = *eng::RectOf(*built->scene->FindAny("MenuPages"));
    const Vector2 rest = pager.anchoredPosition();
    pager.setAnchoredPosition({rest.x * (1.f - 1.1f), rest.y});
    built->content.canvas->UpdateLayout();
    CheckView({"main menu, slid", &built->Screen(names::kMainMenuScreen), {"MenuHome"}});
    pager.setAnchoredPosition(rest);
    built->content.canvas->UpdateLayout();
}

// Texts that the game fills, with the longest content each gets.
std::map<std::string, std::string> LongestContents() {
    using namespace names;
    const std::string longName = "Konstantinos";  // as long as a name field takes
    const std::string computer = longName + std::string(texts::kComputerSuffix);
    std::map<std::string, std::string> c = {
        {std::string(kPowerText), "100" + std::string(texts::kPowerSuffix)},
        {std::string(kMessageText), std::string(texts::kBallInHandNote)},
        {std::string(kScoreText), "99999"},
        {std::string(kMultiplierText), std::string(texts::kMultiplierPrefix) + "3.5"},
        {std::string(kClockText), "10:00"},
        {std::string(kModeLabel), std::string(texts::kTimedLabel)},
        {std::string(kClothName), std::string(texts::kClothNames[0])},
        {std::string(kClothPatternName), std::string(texts::kPatternLabel) + "10"},
        {std::string(kGuideModeName), std::string(texts::kGuideModeLabels[3])},
        {std::string(kGameTypeLabel), std::string(texts::kGameTypeTitles[0])},
        {std::string(kComputerNameText), computer},
        {std::string(kAvatarScreenTitle),
         std::string(texts::kAvatarTitleLead) + longName + std::string(texts::kChooserTitleClosing)},
        {std::string(kCueScreenTitle),
         std::string(texts::kCueTitleLead) + longName + std::string(texts::kChooserTitleClosing)},
        {std::string(kResultTitle),
         std::string(texts::kFrameFinishedOpening) + "5" + std::string(texts::kFrameFinishedClosing)},
        {std::string(kResultScore), "3" + std::string(texts::kScoreSeparator) + "2"},
        {std::string(kSoloResultTitle), std::string(texts::kSoloResultTitle)},
        {std::string(kSoloScoreText), "99999"},
        {std::string(kSoloBestText), std::string(texts::kNewRecordText) + "99999"},
        {std::string(kDialogFirstCaption), std::string(texts::kRackClearedQuitLabel)},
        {std::string(kDialogSecondCaption), std::string(texts::kDialogLabels[1])},
        {std::string(kHiddenDisplay), std::string(texts::kFrameRateLabel) + "120.0"},
        {"PauseStatus", std::string(texts::kStatusFrameText) + "5" + std::string(texts::kStatusSeparator) +
                            std::string(texts::kStatusTurnText) + computer + std::string(texts::kGroupLineOpening) +
                            std::string(texts::kGroupTexts[0][1])},
    };
    for (int p = 0; p < kPlayerCount; ++p) {
        c[Numbered(kResultNamePrefix, p)] = computer;
        c[Numbered(kControlSchemeNamePrefix, p)] = std::string(texts::kControlSchemeLabels[1]);
        c[Numbered(kHandednessTextPrefix, p)] =
            std::string(texts::kHandednessNames[1]) + std::string(texts::kHandednessSuffix);
        c[Numbered(kNameFieldPrefix, p) + "Text"] = longName;
    }
    c[Numbered(kResultButtonTextPrefix, 0)] = std::string(texts::kMatchGoesOnCaptions[0]);
    c[Numbered(kResultButtonTextPrefix, 1)] = std::string(texts::kMatchGoesOnCaptions[1]);
    c[std::string(kSingleNameField) + "Text"] = longName;
    c[Numbered(kOrderCellPrefix, 14) + std::string(kOrderCellTextSuffix)] = "15";
    return c;
}

bool GrowsWithItsText(const GameObject& go) {
    // The banner and the dialog take the height their text needs.
    return go.GetComponent<eng::LayoutElement>() != nullptr;
}

TEST_P(ScreensLayout, TextsFitTheirBoxes) {
    const std::map<std::string, std::string> longest = LongestContents();
    std::map<eng::Text*, std::string> saved;
    for (const auto& [name, content] : longest) {
        GameObject* go = built->scene->FindAny(name);
        ASSERT_NE(go, nullptr) << name;
        auto* text = go->GetComponent<eng::Text>();
        ASSERT_NE(text, nullptr) << name;
        saved[text] = text->text;
        text->text = content;
    }
    for (const auto& go : built->scene->objects()) {
        auto* text = go->GetComponent<eng::Text>();
        if (!text || text->text.empty() || GrowsWithItsText(*go)) continue;
        SCOPED_TRACE(go->name() + ": " + text->text);
        EXPECT_GE(text->fontSize, 14) << "too small to read";
        const Rect r = eng::RectOf(*go)->rect();
        if (text->wrap) {
            EXPECT_LE(text->preferredHeight(), r.height + 1.f) << "the text needs more lines than its box holds";
            // A single word wider than the box would run out of it whatever the wrapping.
            EXPECT_LE(text->Layout().size.x, r.width + 1.f);
        } else {
            EXPECT_LE(text->preferredWidth(), r.width + 1.f);
        }
    }
    for (auto& [text, content] : saved) text->text = content;
}

// The elements the layout places by hand, and what hangs from them.
constexpr std::string_view kHanded[] = {names::kHudRoot,        names::kHudCornerA, names::kHudCornerB,
                                        names::kHudCornerC,     names::kSpinPanel,  names::kNumberSwitches,
                                        names::kBallInHandPanel};

TEST_P(ScreensLayout, TheInGameDisplayWorksForBothHands) {
    const GameObject& screen = built->Screen(names::kInGameScreen);
    std::map<std::string, Rect> right;
    for (bool left : {false, true}) {
        SCOPED_TRACE(left ? "left hand" : "right hand");
        LayOut(*built, {left, FourThree()});
        CheckView({"in-game", &built->Screen(names::kInGameScreen), {std::string(names::kBallLabels)}});
        const Rect spin = eng::RectOf(*built->scene->FindAny(names::kSpinPanel))->screenRect();
        EXPECT_TRUE(Inside(spin, ScreenArea())) << "the open spin panel";
        // What the layout moves by hand sits where the other hand has it, mirrored; the rest stays.
        BuiltScreens::Walk(const_cast<GameObject&>(screen), [&](GameObject& go) {
            if (!IsControl(go) && go.name() != names::kSpinPanel) return;
            const Rect r = eng::RectOf(go)->screenRect();
            if (!left) {
                right[go.name()] = r;
                return;
            }
            const Rect& before = right[go.name()];
            const bool handed = std::any_of(std::begin(kHanded), std::end(kHanded), [&](std::string_view root) {
                return MemberAbove(go, {std::string(root)}) != "";
            });
            const float expected = handed ? eng::Screen::width() - before.xMax() : before.xMin();
            EXPECT_NEAR(r.xMin(), expected, 1.f) << go.name() << (handed ? " (mirrored)" : " (in place)");
            EXPECT_NEAR(r.yMin(), before.yMin(), 1.f) << go.name();
        });
        for (const char* control : {"ViewButton", "SpinButton", "PauseButton", "StrokeSlider"})
            EXPECT_FALSE(Overlap(eng::RectOf(*built->scene->FindAny(control))->screenRect(), spin)) << control;
    }
    LayOut(*built, {false, false});
}

TEST_P(ScreensLayout, TheSidePanelSlidesFullyInAndFullyOut) {
    // The halving of the display's root happens on 4:3 screens only.
    const bool fourThree = FourThree();
    for (bool left : {false, true}) {
        SCOPED_TRACE(std::string(left ? "left" : "right") + (fourThree ? ", 4:3" : ""));
        LayOut(*built, {left, fourThree});
        RectTransform& side = *eng::RectOf(*built->scene->FindAny("AimSidePanel"));
        EXPECT_TRUE(Inside(side.screenRect(), ScreenArea())) << "shown";
        for (std::string_view slider : {names::kPowerSlider, std::string_view("StrokeSlider")}) {
            const Rect r = eng::RectOf(*built->scene->FindAny(slider))->screenRect();
            EXPECT_GE(r.width, kMinTouchPixels - kEdge) << slider;
        }
        // Hidden, the panel rests a tenth of its travel beyond the strip's centre line.
        const float baseX = side.anchoredPosition().x;
        side.setAnchoredPosition({-0.1f * baseX, side.anchoredPosition().y});
        built->content.canvas->UpdateLayout();
        EXPECT_TRUE(Outside(side.screenRect(), ScreenArea())) << "hidden";
        side.setAnchoredPosition({baseX, side.anchoredPosition().y});
    }
    LayOut(*built, {false, false});
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, ScreensLayout, ::testing::ValuesIn(kSizes), [](const auto& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

TEST_P(ScreensLayout, ALeftHandersSchemePictureIsMirroredInPlace) {
    // The game mirrors the picture by its x scale; it must stay on its own button.
    for (int p = 0; p < kPlayerCount; ++p) {
        eng::Transform& icon = built->scene->FindAny(names::Numbered(names::kControlSchemeIconPrefix, p))->transform();
        const Rect button = eng::RectOf(icon.parent()->gameObject())->screenRect();
        const Rect before = eng::RectOf(icon.gameObject())->screenRect();
        icon.setLocalScale({-1.f, 1.f, 1.f});
        const Rect mirrored = eng::RectOf(icon.gameObject())->screenRect();
        icon.setLocalScale({1.f, 1.f, 1.f});
        EXPECT_NEAR(mirrored.x, before.x, 0.5f) << p;
        EXPECT_TRUE(Inside(mirrored, button)) << p;
    }
}

}  // namespace
