/*
 * Draws small UI scenes to an offscreen picture and checks chosen pixels, counts and bounds
 * against hand-computed values. A test passes Build a callback that fills the canvas, takes a
 * frame with Draw, then either reads pixels directly or reduces the frame to a Coverage with Lit.
 * Several tests keep pointers to elements made in the callback, change them after the first frame
 * and draw again, so they also check that a live scene's changes reach the picture. Coordinates
 * are in pixels with y counted upward from the bottom, both for elements and for GetPixel.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "render_fixture.h"

using namespace eng;
using namespace eng::testing;

namespace {

// A canvas of one unit a pixel over a camera that sees nothing, so every lit pixel is the canvas's.
class CanvasDrawTest : public RenderTest {
protected:
    // Callers read pointers set inside the callback as soon as this returns, so the scene must be
    // fully built by then. The callback gets the canvas's own rect as root, the parent to hang
    // elements on.
    void Build(const std::function<void(Scene&, RectTransform& root)>& build) {
        NewScene([&](Scene& s) {
            // Lit tells canvas from background by brightness alone, so a background brighter than
            // its threshold would be counted as ink.
            AddCamera(s, {0.f, 0.f, -10.f}).backgroundColor = Color::black();
            GameObject& c = s.CreateObjectWith<RectTransform>("Canvas");
            Canvas& canvas = c.AddComponent<Canvas>();
            // Keeps sizes independent of the frame's size. With scaling, a rect at x 20 and 30
            // wide would no longer cover exactly columns 20 to 49.
            canvas.scaleMode = CanvasScaleMode::ConstantPixelSize;
            build(s, *RectOf(c));
        });
    }
    // An element anchored at the bottom left of its parent, its pivot at its own bottom left.
    static GameObject& Element(Scene& s, const char* name, RectTransform& parent, Vector2 position, Vector2 size) {
        GameObject& go = s.CreateObjectWith<RectTransform>(name, &parent);
        RectTransform& rt = *RectOf(go);
        // Both anchors sit on one point, so the size delta set below is the element's whole size
        // and does not grow with the parent.
        rt.SetAnchors({0.f, 0.f}, {0.f, 0.f});
        rt.setPivot({0.f, 0.f});
        rt.setAnchoredPosition(position);
        rt.setSizeDelta(size);
        return go;
    }
    // Returns the image so that a caller can set its type or sprite, or use its rect as the parent
    // of further elements.
    static Image& AddImage(Scene& s, const char* name, RectTransform& parent, Vector2 position, Vector2 size, Color c) {
        Image& image = Element(s, name, parent, position, size).AddComponent<Image>();
        image.color = c;
        return image;
    }
    // Lit pixels (any channel above a quarter) and their bounds.
    struct Coverage {
        int count = 0;
        // The bounds are inclusive and start inverted, so the first lit pixel replaces all four.
        // If nothing is lit they stay inverted, so check count before using them as a range.
        int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    };
    static Coverage Lit(const Texture2D& frame) {
        Coverage c;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                const Color p = frame.GetPixel(x, y);
                // A pixel is skipped only when all three channels are dark, so pure blue counts as
                // lit. Alpha is ignored, and faint antialiased edges drop out of both count and
                // bounds.
                if (p.r < 0.25f && p.g < 0.25f && p.b < 0.25f) continue;
                ++c.count;
                c.minX = std::min(c.minX, x);
                c.maxX = std::max(c.maxX, x);
                c.minY = std::min(c.minY, y);
                c.maxY = std::max(c.maxY, y);
            }
        return c;
    }
};

TEST_F(CanvasDrawTest, ImageFillsItsAnchoredRectExactly) {
    Build([](Scene& s, RectTransform& root) {
        AddImage(s, "Panel", root, {20.f, 10.f}, {30.f, 20.f}, Color::red());
        // Anchored to the top right corner, 4 pixels in.
        GameObject& corner = Element(s, "Corner", root, {-4.f, -4.f}, {8.f, 8.f});
        // Element set up a bottom left anchor and pivot. With both moved to the top right, the
        // same position of -4 measures inward from that corner, so the square's last column is
        // kWidth - 5.
        RectOf(corner)->SetAnchors({1.f, 1.f}, {1.f, 1.f});
        RectOf(corner)->setPivot({1.f, 1.f});
        corner.AddComponent<Image>().color = Color::green();
    });
    auto frame = Draw();
    const Coverage all = Lit(*frame);
    // 600 + 64 = 664 pixels. The exact sum catches a lost or doubled edge row that the corner
    // samples below could miss, and would also fail if the two rects overlapped.
    EXPECT_EQ(all.count, 30 * 20 + 8 * 8);
    // The last covered pixel is start + size - 1: 20 + 30 - 1 = 49 across and 10 + 20 - 1 = 29 up.
    for (auto [x, y] : {std::pair{20, 10}, {49, 10}, {20, 29}, {49, 29}})
        EXPECT_TRUE(ColorNear(frame->GetPixel(x, y), Color::red())) << x << "," << y;
    // One pixel outside the left, right, bottom and top edges in turn.
    for (auto [x, y] : {std::pair{19, 10}, {50, 10}, {20, 9}, {20, 30}})
        EXPECT_TRUE(ColorNear(frame->GetPixel(x, y), Color::black())) << x << "," << y;
    EXPECT_TRUE(ColorNear(frame->GetPixel(kWidth - 5, kHeight - 5), Color::green()));
    EXPECT_TRUE(ColorNear(frame->GetPixel(kWidth - 4, kHeight - 4), Color::black()));
}

// The canvas is drawn in hierarchy order (a parent under its children, a later sibling over an earlier
// one) with the alpha of every canvas group above a graphic.
TEST_F(CanvasDrawTest, HierarchyOrderAndCanvasGroupAlpha) {
    GameObject* back = nullptr;
    CanvasGroup* group = nullptr;
    Build([&](Scene& s, RectTransform& root) {
        Image& parent = AddImage(s, "Parent", root, {10.f, 10.f}, {60.f, 40.f}, Color::white());
        back = &AddImage(s, "Back", *parent.rectTransform(), {0.f, 0.f}, {30.f, 40.f}, Color::red()).gameObject();
        // Child positions count from the parent's corner at x 10, so red covers columns 10 to 39
        // and blue 30 to 59. They overlap at 30 to 39, and 60 to 69 show the parent alone.
        AddImage(s, "Front", *parent.rectTransform(), {20.f, 0.f}, {30.f, 40.f}, Color::blue());
        GameObject& faded = Element(s, "Faded", root, {80.f, 10.f}, {40.f, 40.f});
        group = &faded.AddComponent<CanvasGroup>();
        group->alpha = 0.5f;
        GameObject& inner = Element(s, "Inner", *RectOf(faded), {0.f, 0.f}, {40.f, 40.f});
        // This group sits on the same object as the image, the other one on its parent. Both
        // apply: 0.5 * 0.5 = 0.25 of white over black.
        inner.AddComponent<CanvasGroup>().alpha = 0.5f;
        inner.AddComponent<Image>().color = Color::white();
    });
    auto frame = Draw();
    EXPECT_TRUE(ColorNear(frame->GetPixel(65, 30), Color::white())) << "the parent shows where no child is";
    EXPECT_TRUE(ColorNear(frame->GetPixel(15, 30), Color::red()));
    EXPECT_TRUE(ColorNear(frame->GetPixel(35, 30), Color::blue())) << "the later sibling is in front";
    EXPECT_TRUE(ColorNear(frame->GetPixel(100, 30), Color(0.25f, 0.25f, 0.25f))) << "groups multiply";

    // Column 35 lies in the overlap, so moving red behind blue in sibling order, which means later
    // in drawing, flips its colour. Raising the outer alpha leaves only the inner 0.5.
    back->transform().SetAsLastSibling();
    group->alpha = 1.f;
    frame = Draw();
    EXPECT_TRUE(ColorNear(frame->GetPixel(35, 30), Color::red()));
    EXPECT_TRUE(ColorNear(frame->GetPixel(100, 30), Color(0.5f, 0.5f, 0.5f)));
}

TEST_F(CanvasDrawTest, FilledImageShowsItsFillAmount) {
    Image* bar = nullptr;
    Build([&](Scene& s, RectTransform& root) {
        bar = &AddImage(s, "Bar", root, {10.f, 10.f}, {100.f, 10.f}, Color::green());
        bar->type = ImageType::Filled;
        // A quarter of 100 pixels is 25 columns from the left edge, 10 to 34, at the full height
        // of 10.
        bar->fillAmount = 0.25f;
    });
    Coverage c = Lit(*Draw());
    EXPECT_EQ(c.minX, 10);
    EXPECT_EQ(c.maxX, 34);
    EXPECT_EQ(c.count, 25 * 10);
    // Origin 1 means the top once the method is vertical. Half of 10 rows is 5, so rows 15 to 19
    // stay lit over the full width, columns 10 to 109.
    bar->fillOrigin = 1;
    bar->fillMethod = FillMethod::Vertical;
    bar->fillAmount = 0.5f;
    c = Lit(*Draw());
    EXPECT_EQ(c.minX, 10);
    EXPECT_EQ(c.maxX, 109);
    EXPECT_EQ(c.minY, 15) << "filled from the top";
    EXPECT_EQ(c.maxY, 19);
}

// A sprite with a border is drawn in nine slices: the border keeps its size while the middle stretches.
TEST_F(CanvasDrawTest, SpriteWithBorderIsNineSliced) {
    std::vector<uint8_t> pixels(8 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // A red ring two texels wide around a green 4 by 4 middle, matching the border of 2
            // given to the sprite below.
            const bool edge = x < 2 || x >= 6 || y < 2 || y >= 6;
            uint8_t* p = &pixels[(y * 8 + x) * 4];
            p[0] = edge ? 255 : 0;
            p[1] = edge ? 0 : 255;
            p[3] = 255;
        }
    Texture2D texture(8, 8, pixels);
    // Linear filtering would mix red and green where the slices meet and spoil the exact colours
    // next to the border.
    texture.filterMode = FilterMode::Point;
    Sprite sprite = Sprite::Create(&texture, Rect(0.f, 0.f, 8.f, 8.f), {0.5f, 0.5f}, {2.f, 2.f, 2.f, 2.f});
    Build([&](Scene& s, RectTransform& root) {
        // The image gets only the sprite's address, so the sprite and its texture must stay alive
        // while the scene is drawn.
        AddImage(s, "Frame", root, {10.f, 10.f}, {80.f, 40.f}, Color::white()).sprite = &sprite;
    });
    auto frame = Draw();
    // The panel spans columns 10 to 89, with two border columns at each end. Plain stretching
    // would scale the border by 80 / 8 to 20 columns, and column 12 would come out red.
    for (int x : {10, 11, 88, 89}) EXPECT_TRUE(ColorNear(frame->GetPixel(x, 30), Color::red())) << x;
    for (int x : {12, 50, 87}) EXPECT_TRUE(ColorNear(frame->GetPixel(x, 30), Color::green())) << x;
    for (int y : {10, 11, 48, 49}) EXPECT_TRUE(ColorNear(frame->GetPixel(50, y), Color::red())) << y;
}

TEST_F(CanvasDrawTest, RawImageShowsItsUvRect) {
    // One blue texel on the left and one yellow on the right, so across 40 pixels the picture
    // changes colour at column 20.
    Texture2D texture(2, 1, {0, 0, 255, 255, 255, 255, 0, 255});
    texture.filterMode = FilterMode::Point;
    RawImage* raw = nullptr;
    Build([&](Scene& s, RectTransform& root) {
        raw = &Element(s, "Picture", root, {0.f, 0.f}, {40.f, 40.f}).AddComponent<RawImage>();
        raw->texture = &texture;
    });
    auto frame = Draw();
    EXPECT_TRUE(ColorNear(frame->GetPixel(5, 20), Color::blue()));
    EXPECT_TRUE(ColorNear(frame->GetPixel(35, 20), Color(1.f, 1.f, 0.f)));
    // Selects the right half of the texture and stretches it over the whole rect, so column 5
    // turns from blue to yellow.
    raw->uvRect = Rect(0.5f, 0.f, 0.5f, 1.f);
    frame = Draw();
    EXPECT_TRUE(ColorNear(frame->GetPixel(5, 20), Color(1.f, 1.f, 0.f)));
}

// Glyphs land inside the text's rect, placed by its alignment, in its colour.
TEST_F(CanvasDrawTest, TextIsDrawnInsideItsRectByAlignment) {
    Text* text = nullptr;
    Build([&](Scene& s, RectTransform& root) {
        text = &Element(s, "Label", root, {10.f, 20.f}, {100.f, 40.f}).AddComponent<Text>();
        text->text = "Felt 8";
        text->fontSize = 16;
        text->color = Color(1.f, 0.5f, 0.f);
        text->alignment = TextAnchor::UpperLeft;
    });
    auto frame = Draw();
    const Coverage left = Lit(*frame);
    // Stops the test here if nothing was drawn, since the bounds checked and looped over below
    // would then be the inverted starting values.
    ASSERT_GT(left.count, 40) << "some glyph pixels";
    EXPECT_GE(left.minX, 10);
    EXPECT_LE(left.maxX, 109);
    EXPECT_GE(left.minY, 20);
    EXPECT_LE(left.maxY, 59);
    // The rect covers rows 20 to 59, so row 40 is its middle.
    EXPECT_GT(left.minY, 40) << "upper: the text sits in the top half";
    EXPECT_LT(left.minX, 14);
    // The text's colour on a fully covered pixel: the brightest one is orange.
    Color brightest;
    for (int y = left.minY; y <= left.maxY; ++y)
        for (int x = left.minX; x <= left.maxX; ++x)
            if (frame->GetPixel(x, y).r > brightest.r) brightest = frame->GetPixel(x, y);
    EXPECT_TRUE(ColorNear(brightest, Color(1.f, 0.5f, 0.f), 8.f / 255.f));

    text->alignment = TextAnchor::LowerRight;
    const Coverage right = Lit(*Draw());
    // Only the position may change with alignment. A different ink width would mean the glyphs
    // were spaced or rasterised differently.
    EXPECT_EQ(right.maxX - right.minX, left.maxX - left.minX) << "the same glyphs";
    EXPECT_GT(right.maxX, 104);
    EXPECT_LE(right.maxX, 109);
    EXPECT_LT(right.maxY, 40) << "lower: the bottom half";
    EXPECT_GE(right.minY, 20);
}

// Glyphs first needed in a later frame are added to the page already drawn from, and the glyphs drawn
// before stay as they were.
TEST_F(CanvasDrawTest, GlyphsAddedInALaterFrameJoinThoseAlreadyDrawn) {
    Text* text = nullptr;
    Build([&](Scene& s, RectTransform& root) {
        text = &Element(s, "Label", root, {10.f, 20.f}, {180.f, 60.f}).AddComponent<Text>();
        text->text = "Wk";
        text->fontSize = 37;  // a raster size no other text here uses
        // Keeps the longer second string on one line, so that the new glyphs land to the right of
        // the old ones.
        text->wrap = false;
        text->alignment = TextAnchor::UpperLeft;
    });
    auto before = Draw();
    const Coverage first = Lit(*before);
    ASSERT_GT(first.count, 40);
    // The new characters are appended and the text is aligned left, so the first two glyphs keep
    // their place and can be compared pixel by pixel.
    text->text = "Wk \u00A7\u00B6@";
    auto after = Draw();
    const Coverage both = Lit(*after);
    ASSERT_GT(both.maxX, first.maxX + 40) << "the new glyphs are drawn";
    int newInk = 0;
    // Starts a few columns past the old ink, so nothing drawn in the first frame is counted as
    // new.
    for (int y = 0; y < after->height(); ++y)
        for (int x = first.maxX + 4; x < after->width(); ++x) newInk += after->GetPixel(x, y).r > 0.5f;
    EXPECT_GT(newInk, 60);
    for (int y = first.minY; y <= first.maxY; ++y)
        for (int x = first.minX; x <= first.maxX; ++x)
            ASSERT_EQ(after->GetPixel(x, y), before->GetPixel(x, y)) << "at " << x << "," << y;
}

TEST_F(CanvasDrawTest, CanvasStaysSharpOverTheBlur) {
    BlurEffect* blur = nullptr;
    Build([&](Scene& s, RectTransform& root) {
        AddImage(s, "Panel", root, {40.f, 20.f}, {40.f, 40.f}, Color::white());
        blur = &s.FindAny("Camera")->AddComponent<BlurEffect>();
        // Four wide and centred at x 6, so the wall's left edge is at x 4, the point projected
        // below.
        AddMesh(s, "Wall", Mesh::Box({4.f, 30.f, 0.1f}), Color::red(), MaterialKind::Unlit, {6.f, 0.f, 0.f});
    });
    blur->setEnabled(true);
    auto frame = Draw();
    // Columns 39 and 40 lie on either side of the panel's left edge. Had the blur touched the
    // canvas, both would be grey.
    EXPECT_TRUE(ColorNear(frame->GetPixel(40, 30), Color::white()));
    EXPECT_TRUE(ColorNear(frame->GetPixel(39, 30), Color::black()));
    // Under the panel the 3D picture is blurred: the wall's edge is soft.
    Camera& camera = *Camera::main();
    const int edge = static_cast<int>(camera.WorldToScreenPoint({4.f, 0.f, 0.f}).x);
    // Row 80 is above the panel, whose top row is 59, so only the camera's picture shows. Two
    // pixels outside the wall an unblurred frame would be black, so some red here is the blur's
    // spread.
    const Color beside = frame->GetPixel(edge - 2, 80);
    EXPECT_GT(beside.r, 0.05f);
    EXPECT_LT(beside.r, 0.95f);
}

}  // namespace
