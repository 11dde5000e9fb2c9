// Text layout and the glyph atlas of the canvas's one font (TrueType, rasterised on the CPU).
//
// Layout is in layout units (canvas units for a Text): fontSize is the em size, y points up. Line
// breaking and measuring use the font's unrounded advances, so a layout does not depend on the raster
// size: pixelsPerUnit only picks the sharpness of the glyph bitmaps. A text measured and then laid out in
// a box of the measured size keeps its lines.
//
// The atlas is a list of pages of 8-bit coverage (row 0 at the top). Glyphs are added on demand and never
// move, so a quad's texture coordinates stay valid; a page's version grows whenever a glyph is added.
// The pages keep where each glyph lies, not its pixels: the GPU holds those, and the drawing side rasters
// each new glyph once (RasterGlyph) to upload it. The font file is mapped, not read: only the parts of it
// that the texts use are ever in memory.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextSettings {
    float fontSize = 14.f;  // em size, layout units
    Rect rect;              // the box the text is placed in, layout units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;           // break lines at the box's width (else only at '\n')
    float lineSpacing = 1.f;    // multiple of the font's line advance
    float pixelsPerUnit = 1.f;  // screen pixels per layout unit; chooses the raster size only
};

struct GlyphQuad {
    Vector2 min, max;      // corners in layout units: min is the bottom left
    Vector2 uvMin, uvMax;  // atlas coordinates of the top-left and bottom-right corners (v = 0 is row 0)
    int page = 0;          // atlas page
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    Vector2 size;  // widest line and total height, layout units
    int lineCount = 0;
};

struct FontAtlasPage {
    struct Placed {
        int glyph = 0, pixelSize = 0;
        int x = 0, y = 0, w = 0, h = 0;  // its bitmap in the page, pixels; the rest of the page is empty
    };
    int width = 0, height = 0;
    std::vector<Placed> glyphs;  // in the order they were added
    uint64_t version = 0;
};

class Font {
public:
    // Pixels, square: room for the largest glyph; a game's texts at a few sizes fill about one page.
    static constexpr int kPageSize = 512;
    static constexpr int kMaxRasterPixels = 256;  // larger text scales this raster up
    static constexpr int kGlyphPadding = 1;       // empty pixels around each glyph

    // The font at FELTLINE_FONT_PATH, loaded at first use.
    static Font& Default();

    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool loaded() const { return loaded_; }

    TextLayout Layout(std::string_view utf8, const TextSettings& settings) { return Run(utf8, settings, true); }
    // The same layout without the glyph quads: its size and line count only.
    TextLayout Measure(std::string_view utf8, const TextSettings& settings) { return Run(utf8, settings, false); }
    // Advance from one baseline to the next at lineSpacing 1, layout units.
    float LineAdvance(float fontSize) const;

    int pageCount() const { return static_cast<int>(pages_.size()); }
    const FontAtlasPage& page(int index) const { return *pages_.at(index); }
    // A placed glyph's coverage, g.w by g.h bytes from the top row, `stride` bytes apart.
    void RasterGlyph(const FontAtlasPage::Placed& g, uint8_t* out, int stride) const;
    // A whole page's coverage, width * height bytes, row 0 at the top (made on demand, not kept).
    std::vector<uint8_t> PageCoverage(int index) const;
    // Grows whenever any page is added or drawn into.
    uint64_t version() const { return version_; }

private:
    struct Glyph {
        int page = -1;
        int x = 0, y = 0, w = 0, h = 0;  // in the page, pixels
        int offsetX = 0, offsetY = 0;    // bitmap box relative to the pen on the baseline, pixels, y down
    };
    struct Line {
        size_t begin, end;  // code points [begin, end)
        float width;
    };

    TextLayout Run(std::string_view utf8, const TextSettings& settings, bool withQuads);
    int GlyphIndex(char32_t cp);
    // Advance of glyph i plus the kerning toward glyph i + 1 when that is before `end`, font units.
    int AdvanceUnits(const std::vector<int>& glyphs, size_t i, size_t end) const;
    float RunWidth(const std::vector<int>& glyphs, size_t begin, size_t end, float scale) const;
    void BreakLines(const std::vector<char32_t>& cps, const std::vector<int>& glyphs, float scale,
                    const TextSettings& settings, std::vector<Line>& lines) const;
    void AvoidLoneWord(const std::vector<char32_t>& cps, const std::vector<int>& glyphs, float scale, float maxWidth,
                       size_t firstLine, std::vector<Line>& lines) const;
    const Glyph& Raster(int glyph, int pixelSize);
    bool Place(int w, int h, int& page, int& x, int& y);

    bool loaded_ = false;
    const unsigned char* data_ = nullptr;  // the mapped file
    size_t size_ = 0;
    struct Info;
    std::unique_ptr<Info> info_;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;  // font units

    std::map<char32_t, int> glyphOf_;
    std::map<std::pair<int, int>, Glyph> glyphs_;  // (pixel size, glyph) -> raster
    std::vector<std::unique_ptr<FontAtlasPage>> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;  // packing cursor on the last page
    uint64_t version_ = 0;
};

// Code points of UTF-8 text; a malformed byte becomes U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view s);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace eng
