/*
 * Checks how canvas elements are placed, scaled, drawn and sized. Tests build a small scene
 * through the fixture's Build, keep raw pointers to the elements made in its callback, then
 * compare rects, draw lists or text sizes with figures worked out by hand. Scale, screen rects and
 * draw lists are read straight after a change, while sizes driven by layout groups need frames to
 * run first. Screen rects are in pixels with y upwards, and canvas rects are in canvas units
 * around a centred origin.
 */
#include "tests/engine/ui/ui_fixture.h"

namespace uitest {
namespace {

// The four sides are checked separately, so one failure still reports the others, and the trace
// adds the element's label to each message.
void ExpectRect(const Rect& got, const Rect& want, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

struct ScreenCase {
    int width, height;
    Rect canvas;              // canvas rect, canvas units
    Rect corner, bar, badge;  // screen rects, pixels
};

// Takes the running engine and canvas from the fixture and adds a parameter, so the test body runs
// once per screen size.
class AnchoredLayout : public UiFixture, public ::testing::WithParamInterface<ScreenCase> {};

// A box in the top-right corner, a bar stretched along the bottom with margins, and a badge scaled 2x in
// the bar's centre; the canvas scales with the screen height from 1136x640.
TEST_P(AnchoredLayout, ElementsLandWhereTheirAnchorsPutThem) {
    const ScreenCase& c = GetParam();
    // Replaces the 1136x640 that SetUp chose. The canvas matches height, so the scale is height /
    // 640: 768 gives 1.2 and 720 gives 1.125.
    Screen::SetSize(c.width, c.height);
    RectTransform *corner = nullptr, *bar = nullptr, *badge = nullptr;
    Build([&](Scene& s, RectTransform& root) {
        corner = RectOf(Element(s, "Corner", root, {1.f, 1.f}, {-20.f, -10.f}, {200.f, 80.f}));
        // With the pivot on the corner itself, the offset is the gap to the screen's edges. At
        // scale 1.2 the right edge is 1024 - 24 = 1000 and the top 768 - 12 = 756; a 240x96 box
        // then starts at (760, 660).
        corner->setPivot({1.f, 1.f});
        GameObject& b = s.CreateObjectWith<RectTransform>("Bar", &root);
        bar = RectOf(b);
        bar->SetAnchors({0.f, 0.f}, {1.f, 0.f});
        bar->setPivot({0.5f, 0.f});
        bar->setAnchoredPosition({0.f, 30.f});
        // Between stretched anchors the size delta is added to the parent's width, so -40 leaves
        // 20 units free at each end: 1136 - 40 = 1096. Vertically the anchors coincide, so 100 is
        // the plain height.
        bar->setSizeDelta({-40.f, 100.f});
        badge = RectOf(Element(s, "Badge", *bar, {0.5f, 0.5f}, {0.f, 0.f}, {50.f, 50.f}));
        // Scaling works about the pivot, here the centre, so the badge doubles without leaving the
        // bar's middle. At 1024x768 it measures 50 * 2 * 1.2 = 120 pixels around (512, 96).
        badge->setLocalScale({2.f, 2.f, 1.f});
    });
    ExpectRect(RectOf(*canvasObject)->rect(), c.canvas, "canvas");
    ExpectRect(corner->screenRect(), c.corner, "corner");
    ExpectRect(bar->screenRect(), c.bar, "bar");
    ExpectRect(badge->screenRect(), c.badge, "badge");

    // After the layout pass the transform's position is the pivot in pixels.
    Frame();
    Vector3 p = badge->position();
    EXPECT_NEAR(p.x, c.badge.center().x, 1e-3f);
    EXPECT_NEAR(p.y, c.badge.center().y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, AnchoredLayout,
                         ::testing::Values(ScreenCase{1136,
                                                      640,
                                                      {-568.f, -320.f, 1136.f, 640.f},
                                                      {916.f, 550.f, 200.f, 80.f},
                                                      {20.f, 30.f, 1096.f, 100.f},
                                                      {518.f, 30.f, 100.f, 100.f}},
                                           ScreenCase{1024,
                                                      768,
                                                      {-1024.f / 2.4f, -320.f, 1024.f / 1.2f, 640.f},
                                                      {760.f, 660.f, 240.f, 96.f},
                                                      {24.f, 36.f, 976.f, 120.f},
                                                      {452.f, 36.f, 120.f, 120.f}},
                                           ScreenCase{1280,
                                                      720,
                                                      {-1280.f / 2.25f, -320.f, 1280.f / 1.125f, 640.f},
                                                      {1032.5f, 618.75f, 225.f, 90.f},
                                                      {22.5f, 33.75f, 1235.f, 112.5f},
                                                      {583.75f, 33.75f, 112.5f, 112.5f}}),
                         [](const auto& info) {
                             // Names each case by its size, such as 1024x768; test names must be
                             // unique, so two cases may not share one size.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(UiFixture, CanvasScaleModes) {
    Screen::SetSize(1024, 768);
    Build([](Scene&, RectTransform&) {});
    // On 1024x768 the width ratio is 1024 / 1136 and the height ratio 1.2. Match 0 takes the
    // first, 1 the second, and 0.5 their geometric mean, about 1.04. A scale of 2 leaves a canvas
    // of 512x384 units.
    struct Case {
        CanvasScaleMode mode;
        float match;
        float scale;
    } cases[] = {
        {CanvasScaleMode::ScaleWithScreenSize, 0.f, 1024.f / 1136.f},
        {CanvasScaleMode::ScaleWithScreenSize, 1.f, 1.2f},
        {CanvasScaleMode::ScaleWithScreenSize, 0.5f, std::sqrt(1024.f / 1136.f * 1.2f)},
        {CanvasScaleMode::ConstantPixelSize, 0.f, 2.f},
    };
    for (const Case& c : cases) {
        canvas->scaleMode = c.mode;
        canvas->matchWidthOrHeight = c.match;
        // Set for every case, which also shows that the screen-size modes ignore it.
        canvas->constantScaleFactor = 2.f;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        EXPECT_NEAR(canvas->size().x, 1024.f / c.scale, 1e-3f);
        EXPECT_NEAR(canvas->size().y, 768.f / c.scale, 1e-3f);
    }
}

// A marker moved under another option keeps its anchors and offsets there, and the first sibling is
// drawn first (behind).
TEST_F(UiFixture, ReparentingKeepsLocalPlacementAndSiblingOrderIsDrawOrder) {
    RectTransform *option0 = nullptr, *option1 = nullptr, *marker = nullptr;
    GameObject* label1 = nullptr;
    Build([&](Scene& s, RectTransform& root) {
        option0 = RectOf(Panel(s, "Option0", root, {-200.f, 0.f}, {120.f, 60.f}));
        option1 = RectOf(Panel(s, "Option1", root, {200.f, 100.f}, {120.f, 60.f}));
        label1 = &Panel(s, "Label1", *option1, {0.f, 0.f}, {100.f, 40.f});
        marker = RectOf(Element(s, "Marker", *option0, {0.f, 0.5f}, {10.f, 0.f}, {30.f, 30.f}));
        marker->gameObject().AddComponent<Image>();
    });
    Rect before = marker->screenRect();
    // Passing false keeps the local placement instead of the world position, so the marker moves
    // on screen by the distance between the options: (200, 100) - (-200, 0) = (400, 100).
    marker->SetParent(option1, false);
    marker->SetAsFirstSibling();
    Rect after = marker->screenRect();
    EXPECT_EQ(marker->anchoredPosition(), Vector2(10.f, 0.f));
    ExpectRect(after, Rect(before.x + 400.f, before.y + 100.f, before.width, before.height), "marker");

    std::vector<std::string> order;
    // The list runs depth first, a parent before its children, so the marker now comes after
    // Option1 but before Label1.
    for (const CanvasDrawItem& item : canvas->DrawList()) order.push_back(item.graphic->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Option0", "Option1", "Marker", "Label1"}));

    // An inactive object drops out of the draw list, leaving the marker as Option1's only drawn
    // child.
    label1->SetActive(false);
    marker->SetAsLastSibling();
    order.clear();
    for (const CanvasDrawItem& item : canvas->DrawList()) order.push_back(item.graphic->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Option0", "Option1", "Marker"}));
}

TEST_F(UiFixture, CanvasGroupAlphaMultipliesDownTheTree) {
    CanvasGroup *outer = nullptr, *inner = nullptr;
    Image* leaf = nullptr;
    Build([&](Scene& s, RectTransform& root) {
        GameObject& a = Panel(s, "Outer", root, {}, {300.f, 300.f});
        outer = &a.AddComponent<CanvasGroup>();
        GameObject& b = Panel(s, "Inner", *RectOf(a), {}, {200.f, 200.f});
        inner = &b.AddComponent<CanvasGroup>();
        leaf = Panel(s, "Leaf", *RectOf(b), {}, {100.f, 100.f}).GetComponent<Image>();
        leaf->color = Color(1.f, 0.f, 0.f, 0.8f);
    });
    auto leafAlpha = [&] {
        for (const CanvasDrawItem& item : canvas->DrawList())
            if (item.graphic == leaf) return item.color.a;
        // No real alpha is negative, so -1 tells an absent item from one drawn with alpha 0.
        return -1.f;  // not drawn
    };
    outer->alpha = 0.5f;
    inner->alpha = 0.5f;
    // The leaf's own alpha counts too: 0.8 * 0.5 * 0.5 = 0.2, and 0.4 once the inner group is
    // disabled.
    EXPECT_NEAR(leafAlpha(), 0.2f, 1e-6f);
    inner->setEnabled(false);  // a disabled group counts for nothing
    EXPECT_NEAR(leafAlpha(), 0.4f, 1e-6f);
    outer->alpha = 0.f;  // fully transparent: nothing to draw
    EXPECT_EQ(leafAlpha(), -1.f);
}

// The banner: a group that fits its height to a text whose layout element asks for its height + 80.
TEST_F(UiFixture, BannerAndDialogSizeThemselvesFromTheirText) {
    RectTransform *banner = nullptr, *dialog = nullptr;
    Text *bannerText = nullptr, *dialogText = nullptr;
    LayoutElement* element = nullptr;
    Build([&](Scene& s, RectTransform& root) {
        // The height of 10 is only a starting value that the fitter replaces; the width of 600
        // stays and decides where the text wraps.
        GameObject& b = Element(s, "Banner", root, {0.5f, 1.f}, {0.f, -20.f}, {600.f, 10.f});
        banner = RectOf(b);
        banner->setPivot({0.5f, 1.f});
        b.AddComponent<VerticalLayoutGroup>();
        b.AddComponent<ContentSizeFitter>();
        GameObject& t = s.CreateObjectWith<RectTransform>("BannerText", banner);
        bannerText = &t.AddComponent<Text>();
        bannerText->fontSize = 30;
        bannerText->alignment = TextAnchor::MiddleCenter;
        element = &t.AddComponent<LayoutElement>();

        GameObject& d = Element(s, "Dialog", root, {0.5f, 0.5f}, {}, {500.f, 10.f});
        dialog = RectOf(d);
        auto& group = d.AddComponent<VerticalLayoutGroup>();
        group.padding = {20.f, 20.f, 30.f, 30.f};
        d.AddComponent<ContentSizeFitter>();
        dialogText = &s.CreateObjectWith<RectTransform>("DialogText", dialog).AddComponent<Text>();
        dialogText->fontSize = 24;
    });
    auto show = [&](const std::string& text) {
        bannerText->text = text;
        Frame();  // the text's width comes from the group
        // Preferred height depends on the wrapping width, so it is read only after the first frame
        // has set that width. The second frame carries the new height up to the banner.
        element->preferredHeight = bannerText->preferredHeight() + 80.f;
        Frame();
        return banner->rect().height;
    };
    float one = show("Break!");
    float oneLine = bannerText->preferredHeight();
    EXPECT_NEAR(one, oneLine + 80.f, 1e-3f);
    EXPECT_NEAR(RectOf(bannerText->gameObject())->rect().width, 600.f, 1e-3f);
    float several = show("A long message that certainly does not fit on one line of the banner at this size");
    EXPECT_GE(bannerText->Layout().lineCount, 2);
    EXPECT_NEAR(several, bannerText->preferredHeight() + 80.f, 1e-3f);
    // Wrapping adds at least one more line; the factor 0.9 leaves some slack in what a line adds.
    EXPECT_GT(several, one + 0.9f * oneLine);
    // The banner grows downwards from its top edge.
    EXPECT_NEAR(banner->screenRect().yMax(), 620.f, 1e-3f);

    dialogText->text = "Line one\nLine two\nLine three";
    Frames(2);
    // The group's padding takes 30 + 30 from the height and 20 + 20 from the width, hence 60 more
    // than the text and 500 - 40 = 460 for its line width.
    EXPECT_NEAR(dialog->rect().height, dialogText->preferredHeight() + 60.f, 1e-3f);
    EXPECT_NEAR(RectOf(dialogText->gameObject())->rect().width, 460.f, 1e-3f);
    Rect textRect = RectOf(dialogText->gameObject())->screenRect();
    EXPECT_NEAR(textRect.yMax(), dialog->screenRect().yMax() - 30.f, 1e-3f);

    // Padding keeps the banner's text clear of its ends: it wraps sooner, and every glyph stays inside.
    const std::string message = "A long message that certainly does not fit on one line of the banner at this size";
    // Read before the padding changes, because later calls to Layout() describe the narrower text.
    const int unpadded = bannerText->Layout().lineCount;
    // This is the text's own padding, not the group's: 150 at each side leaves 600 - 300 = 300
    // units for a line, while the text's rect keeps its full width.
    bannerText->padding = {150.f, 0.f};
    float padded = show(message);
    EXPECT_GT(bannerText->Layout().lineCount, unpadded);
    EXPECT_GT(padded, several);
    const Rect box = RectOf(bannerText->gameObject())->rect();
    for (const GlyphQuad& q : bannerText->Layout().quads) {
        // Quads share the rect's local coordinates, so they compare directly; the extra unit
        // allows for ink passing the line's edge.
        EXPECT_GE(q.min.x, box.xMin() + 150.f - 1.f);
        EXPECT_LE(q.max.x, box.xMax() - 150.f + 1.f);
    }
}

}  // namespace
}  // namespace uitest
