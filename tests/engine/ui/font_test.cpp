#include "engine/ui/font.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"

namespace {

using namespace eng;

TextSettings Box(float width, float size = 20.f, TextAnchor align = TextAnchor::UpperLeft) {
    TextSettings s;
    s.fontSize = size;
    s.rect = Rect(0.f, 0.f, width, 400.f);
    s.alignment = align;
    return s;
}

// Quads' bounds, in layout units.
Rect Bounds(const TextLayout& l) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const GlyphQuad& q : l.quads) {
        x0 = std::min(x0, q.min.x);
        y0 = std::min(y0, q.min.y);
        x1 = std::max(x1, q.max.x);
        y1 = std::max(y1, q.max.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

TEST(Font, LoadsTheConfiguredFont) {
    ASSERT_TRUE(Font::Default().loaded());
    EXPECT_GT(Font::Default().LineAdvance(20.f), 20.f);  // a line is taller than the em
}

TEST(Font, MissingFileGivesEmptyTextsAndALogLine) {
    LogCapture log;
    Font missing("/nonexistent/font.ttf");
    EXPECT_FALSE(missing.loaded());
    EXPECT_TRUE(log.Contains("/nonexistent/font.ttf"));
    TextLayout l = missing.Layout("hello", Box(100.f));
    EXPECT_TRUE(l.quads.empty());
    EXPECT_EQ(l.size, Vector2());
}

TEST(Font, WrapsAtWordsAndKeepsItsLinesInTheMeasuredBox) {
    Font& f = Font::Default();
    const std::string text = "The quick brown fox jumps over the lazy dog and keeps running";
    TextLayout wrapped = f.Layout(text, Box(200.f));
    EXPECT_GE(wrapped.lineCount, 3);
    EXPECT_LE(wrapped.size.x, 200.f);
    // Measured, then laid out in a box exactly that wide: the same lines.
    TextSettings unwrapped = Box(0.f);
    unwrapped.wrap = false;
    TextLayout natural = f.Layout(text, unwrapped);
    EXPECT_EQ(natural.lineCount, 1);
    TextLayout refit = f.Layout(text, Box(natural.size.x));
    EXPECT_EQ(refit.lineCount, 1);
    EXPECT_FLOAT_EQ(refit.size.x, natural.size.x);
    // Every glyph of the wrapped text lies inside the measured size (a little ink may pass the advance).
    Rect b = Bounds(wrapped);
    EXPECT_GE(b.xMin(), -2.f);
    EXPECT_LE(b.xMax(), wrapped.size.x + 2.f);
    // Glyph bitmaps are whole pixels, so ink may pass the line box by up to a pixel.
    EXPECT_GE(b.yMin(), 400.f - wrapped.size.y - 1.f);
    EXPECT_LE(b.yMax(), 400.f + 1.f);
    // Measuring alone gives the same size as the full layout.
    TextLayout measured = f.Measure(text, Box(200.f));
    EXPECT_EQ(measured.size, wrapped.size);
    EXPECT_TRUE(measured.quads.empty());
}

TEST(Font, LineBreaksHeightAndSpacing) {
    Font& f = Font::Default();
    struct Case {
        const char* text;
        int lines;
    } cases[] = {{"", 0}, {"one", 1}, {"one\ntwo", 2}, {"one\n\nthree", 3}, {"one two three four", 2}};
    float advance = f.LineAdvance(20.f);
    float oneLine = f.Measure("one", Box(500.f)).size.y;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextLayout l = f.Measure(c.text, Box(120.f));
        EXPECT_EQ(l.lineCount, c.lines);
        float expected = c.lines == 0 ? 0.f : oneLine + static_cast<float>(c.lines - 1) * advance;
        EXPECT_NEAR(l.size.y, expected, 1e-3f);
    }
    // A word wider than the box breaks where it stops fitting.
    TextLayout word = f.Measure("Supercalifragilistic", Box(100.f));
    EXPECT_GE(word.lineCount, 2);
    EXPECT_LE(word.size.x, 100.f);
    EXPECT_GT(word.size.x, 80.f);

    TextSettings spaced = Box(500.f);
    spaced.lineSpacing = 1.5f;
    EXPECT_NEAR(f.Measure("a\nb", spaced).size.y, oneLine + 1.5f * advance, 1e-3f);
}

TEST(Font, AlignmentPlacesTheBlockInTheBox) {
    Font& f = Font::Default();
    TextSettings s;
    s.fontSize = 24.f;
    s.rect = Rect(-150.f, -50.f, 300.f, 100.f);
    struct Case {
        TextAnchor anchor;
        float left;  // of the line, by its measured width
        float top;
    };
    TextLayout l = f.Layout("Pool", s);
    float w = l.size.x, h = l.size.y;
    const Case cases[] = {{TextAnchor::UpperLeft, -150.f, 50.f},
                          {TextAnchor::MiddleCenter, -w / 2.f, h / 2.f},
                          {TextAnchor::LowerRight, 150.f - w, -50.f + h}};
    TextLayout reference = f.Layout("Pool", s);
    for (const Case& c : cases) {
        s.alignment = c.anchor;
        TextLayout placed = f.Layout("Pool", s);
        ASSERT_EQ(placed.quads.size(), reference.quads.size());
        // Same glyphs shifted from the upper-left placement.
        float dx = placed.quads[0].min.x - reference.quads[0].min.x;
        float dy = placed.quads[0].max.y - reference.quads[0].max.y;
        EXPECT_NEAR(dx, c.left + 150.f, 1e-3f);
        EXPECT_NEAR(dy, c.top - 50.f, 1e-3f);
    }
}

TEST(Font, AtlasHoldsTheGlyphsAndCountsItsChanges) {
    Font& f = Font::Default();
    TextSettings s = Box(1000.f, 33.f);
    TextLayout first = f.Layout("Frame 7", s);
    uint64_t version = f.version();
    ASSERT_FALSE(first.quads.empty());
    EXPECT_EQ(first.quads.size(), 6u);  // the space has no quad
    const FontAtlasPage& page = f.page(first.quads[0].page);
    const std::vector<uint8_t> coverage = f.PageCoverage(first.quads[0].page);
    EXPECT_EQ(coverage.size(), static_cast<size_t>(page.width) * page.height);
    for (const GlyphQuad& q : first.quads) {
        EXPECT_LT(q.uvMin.x, q.uvMax.x);
        EXPECT_LT(q.uvMin.y, q.uvMax.y);
        EXPECT_GE(q.uvMin.x, 0.f);
        EXPECT_LE(q.uvMax.y, 1.f);
        // The glyph's pixels are in the page where the quad says.
        int x0 = static_cast<int>(q.uvMin.x * page.width), x1 = static_cast<int>(q.uvMax.x * page.width);
        int y0 = static_cast<int>(q.uvMin.y * page.height), y1 = static_cast<int>(q.uvMax.y * page.height);
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) ink += coverage[static_cast<size_t>(y) * page.width + x] > 128;
        EXPECT_GT(ink, 0);
    }
    // The same text again adds nothing; a new raster size does, without moving the earlier glyphs.
    TextLayout again = f.Layout("Frame 7", s);
    EXPECT_EQ(f.version(), version);
    EXPECT_EQ(again.quads[0].uvMin, first.quads[0].uvMin);
    s.pixelsPerUnit = 1.5f;
    TextLayout sharper = f.Layout("Frame 7", s);
    EXPECT_GT(f.version(), version);
    EXPECT_EQ(sharper.size, first.size);  // the raster size never changes the layout
    EXPECT_NE(sharper.quads[0].uvMin, first.quads[0].uvMin);
}

TEST(Font, Utf8RoundTripsAndReplacesBrokenBytes) {
    std::string text = "Caf\xC3\xA9 \xE2\x82\xAC";
    std::vector<char32_t> cps = DecodeUtf8(text);
    EXPECT_EQ(cps, (std::vector<char32_t>{U'C', U'a', U'f', 0xE9, U' ', 0x20AC}));
    std::string back;
    for (char32_t c : cps) AppendUtf8(back, c);
    EXPECT_EQ(back, text);
    EXPECT_EQ(DecodeUtf8("a\xC3"), (std::vector<char32_t>{U'a', 0xFFFD}));
    EXPECT_EQ(DecodeUtf8("\xFF"
                         "b"),
              (std::vector<char32_t>{0xFFFD, U'b'}));
}

}  // namespace

namespace {

// Glyphs on the last line of a top-aligned layout (the lowest baseline).
int GlyphsOnLastLine(const TextLayout& l) {
    float lowest = 1e9f;
    for (const GlyphQuad& q : l.quads) lowest = std::min(lowest, q.min.y);
    int n = 0;
    for (const GlyphQuad& q : l.quads)
        if (q.min.y < lowest + 8.f) ++n;
    return n;
}

}  // namespace

TEST(Font, AShortWordIsNotLeftAloneOnTheLastLine) {
    Font& f = Font::Default();
    TextSettings one = Box(0.f);
    one.wrap = false;
    struct Case {
        const char* text;
        const char* firstLine;  // what fits the box, so that the rest wraps
        int lastLineGlyphs;
    };
    const Case cases[] = {
        {"mmmm nnnn oooo pp", "mmmm nnnn oooo", 6},           // "pp" takes "oooo" along
        {"mmmm nnnn oooo pppppppppp", "mmmm nnnn oooo", 10},  // a long last word may stand alone
        {"mmmmmmmmmmmmmm pp", "mmmmmmmmmmmmmm", 2},           // a one-word line gives nothing up
        {"mmmm nnnn oooo pp\nqq", "mmmm nnnn oooo", 2},       // each paragraph on its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const float width = f.Measure(c.firstLine, one).size.x + 1.f;
        const TextLayout l = f.Layout(c.text, Box(width));
        EXPECT_LE(l.size.x, width);
        EXPECT_EQ(GlyphsOnLastLine(l), c.lastLineGlyphs);
    }
}
