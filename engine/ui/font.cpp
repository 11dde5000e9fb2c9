/*
 * Loads a TrueType font, breaks text into lines and produces textured quads for its glyphs. Run is
 * the main path: it decodes UTF-8, maps characters to glyphs, has BreakLines split them into
 * measured lines, then places one quad per visible glyph. Glyphs get their place in shared atlas
 * pages on first use and are cached by pixel size; only the placement is recorded then, and the
 * pixels are drawn later by RasterGlyph or PageCoverage. Widths are summed in whole font units and
 * scaled at the end, so measuring and drawing agree. A font that failed to load gives empty
 * layouts.
 */
#include "engine/ui/font.h"

#include <fcntl.h>
#include <stb/stb_truetype.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace eng {

namespace {
// Lets a text measured at its own width be laid out again at that width without a new break.
constexpr float kFitTolerance = 1e-3f;  // layout units
constexpr char32_t kReplacement = 0xFFFD;
}  // namespace

// Keeps the stb type out of the class's own declaration, which only needs a pointer to this
// struct.
struct Font::Info {
    stbtt_fontinfo font;
};

// Each malformed lead byte, cut-off sequence or bad continuation byte yields one replacement
// character; the function never fails.
std::vector<char32_t> DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    size_t n = s.size();
    for (size_t i = 0; i < n;) {
        auto b = static_cast<unsigned char>(s[i]);
        int extra;
        char32_t cp;
        // The lead byte gives the number of bytes to follow and the top bits of the character. For
        // C3 A9, C3 gives one more byte and the bits 3; A9 adds 0x29, so (3 << 6) | 0x29 = 0xE9.
        if (b < 0x80) extra = 0, cp = b;
        else if ((b & 0xE0) == 0xC0) extra = 1, cp = b & 0x1F;
        else if ((b & 0xF0) == 0xE0) extra = 2, cp = b & 0x0F;
        else if ((b & 0xF8) == 0xF0) extra = 3, cp = b & 0x07;
        else extra = -1, cp = kReplacement;
        // A sequence that would run past the end is rejected before its bytes are read.
        bool ok = extra >= 0 && i + extra < n;
        for (int k = 1; ok && k <= extra; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(ok ? cp : kReplacement);
        // After an error only one byte is skipped, so a valid character that follows a broken lead
        // byte is still decoded.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

// The inverse of DecodeUtf8 for one character, in one to four bytes. 0x20AC falls in the
// three-byte range and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

Font& Font::Default() {
    static Font font(FELTLINE_FONT_PATH);
    return font;
}

Font::Font(const std::string& path) : info_(std::make_unique<Info>()) {
    // Mapped rather than read: of a font's outlines a game's texts touch a small part.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 0) {
        void* mapped = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            // The mapping outlives the file descriptor, which is closed next. stb keeps pointing
            // into this memory, so it must stay mapped until the destructor.
            data_ = static_cast<const unsigned char*>(mapped);
            size_ = static_cast<size_t>(st.st_size);
        }
    }
    if (fd >= 0) close(fd);
    // With no data the offset is -1, and the test below stops before stb touches a null pointer.
    int offset = data_ ? stbtt_GetFontOffsetForIndex(data_, 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&info_->font, data_, offset)) {
        Log::Error("Font: cannot read the TrueType font '", path, "'; texts will be empty");
        return;
    }
    stbtt_GetFontVMetrics(&info_->font, &ascent_, &descent_, &lineGap_);
    // Set only after everything has succeeded; the public paths check it before they use the stb
    // font.
    loaded_ = true;
}

Font::~Font() {
    if (data_) munmap(const_cast<unsigned char*>(data_), size_);
}

float Font::LineAdvance(float fontSize) const {
    if (!loaded_) return 0.f;
    // The descent is negative, below the baseline, so subtracting it adds to the height: ascent
    // 1900, descent -500 and gap 100 give 2500 font units.
    return static_cast<float>(ascent_ - descent_ + lineGap_) * stbtt_ScaleForMappingEmToPixels(&info_->font, fontSize);
}

int Font::GlyphIndex(char32_t cp) {
    auto it = glyphOf_.find(cp);
    if (it != glyphOf_.end()) return it->second;
    // Characters the font lacks give glyph 0, and that answer is cached like any other.
    int g = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(cp));
    glyphOf_[cp] = g;
    return g;
}

int Font::AdvanceUnits(const std::vector<int>& glyphs, size_t i, size_t end) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_->font, glyphs[i], &advance, &bearing);
    // Kerning applies only to a following glyph inside the run, so a line's last glyph is not
    // pulled towards a character that went to the next line.
    if (i + 1 < end) advance += stbtt_GetGlyphKernAdvance(&info_->font, glyphs[i], glyphs[i + 1]);
    return advance;
}

// Sums integer units and scales once, so no rounding error builds up over a long run. Because
// kerning stops at the end, two runs measured apart can differ from the same text measured as one.
float Font::RunWidth(const std::vector<int>& glyphs, size_t begin, size_t end, float scale) const {
    int units = 0;
    for (size_t i = begin; i < end; ++i) units += AdvanceUnits(glyphs, i, end);
    return static_cast<float>(units) * scale;
}

void Font::BreakLines(const std::vector<char32_t>& cps, const std::vector<int>& glyphs, float scale,
                      const TextSettings& settings, std::vector<Line>& lines) const {
    // A box without width (not laid out yet) does not wrap: one character per line helps nobody.
    bool wrap = settings.wrap && settings.rect.width > 0.f;
    float maxWidth = settings.rect.width + kFitTolerance;
    auto emit = [&](size_t begin, size_t end) {
        // Spaces at the end of a line are neither measured nor drawn, which keeps centred and
        // right-aligned lines in place.
        size_t trimmed = end;
        while (trimmed > begin && cps[trimmed - 1] == U' ') --trimmed;
        lines.push_back({begin, trimmed, RunWidth(glyphs, begin, trimmed, scale)});
    };
    size_t n = cps.size();
    // The bound is inclusive so that text ending in a line break gets a last, empty line: "a\n"
    // has two characters and gives two lines.
    for (size_t paraStart = 0; paraStart <= n;) {
        size_t paraEnd = paraStart;
        while (paraEnd < n && cps[paraEnd] != U'\n') ++paraEnd;
        if (!wrap) {
            emit(paraStart, paraEnd);
        } else {
            const size_t firstLine = lines.size();
            size_t lineStart = paraStart, lineEnd = paraStart;
            bool emitted = false;
            for (size_t i = paraStart;;) {
                size_t ws = i;
                while (ws < paraEnd && cps[ws] == U' ') ++ws;
                if (ws == paraEnd) break;
                size_t we = ws;
                while (we < paraEnd && cps[we] != U' ') ++we;
                // Measured from the start of the line each time, so the spaces and kerning between
                // words are counted.
                if (RunWidth(glyphs, lineStart, we, scale) <= maxWidth) {
                    lineEnd = i = we;
                    continue;
                }
                if (lineEnd > lineStart) {  // the word starts the next line
                    emit(lineStart, lineEnd);
                    emitted = true;
                    // Starting at the word rather than after the last one drops the spaces at the
                    // break.
                    lineStart = lineEnd = i = ws;
                    continue;
                }
                // One word wider than the box: break it where it stops fitting, keeping one character.
                size_t k = ws + 1;
                while (k < we && RunWidth(glyphs, lineStart, k + 1, scale) <= maxWidth) ++k;
                emit(lineStart, k);
                emitted = true;
                // The rest of the word goes round again as the start of a new line, and is broken
                // further if it is still too wide. Taking at least one character each time keeps
                // the loop moving in a box narrower than a single glyph.
                lineStart = lineEnd = i = k;
            }
            // An empty paragraph still yields one line, while one whose last line was already
            // emitted by a break gets no empty line after it.
            if (lineEnd > lineStart || !emitted) emit(lineStart, lineEnd);
            AvoidLoneWord(cps, glyphs, scale, maxWidth, firstLine, lines);
        }
        paraStart = paraEnd + 1;
    }
}

void Font::AvoidLoneWord(const std::vector<char32_t>& cps, const std::vector<int>& glyphs, float scale, float maxWidth,
                         size_t firstLine, std::vector<Line>& lines) const {
    // A short word alone on a paragraph's last line reads badly: it takes the word before it along,
    // when both fit.
    constexpr float kShortLine = 1.f / 3.f;  // of the box's width
    // Needs two lines within this paragraph; firstLine keeps the fix-up from pulling a word out of
    // the paragraph before.
    if (lines.size() < firstLine + 2) return;
    Line& last = lines.back();
    Line& before = lines[lines.size() - 2];
    const auto hasSpace = [&](size_t b, size_t e) {
        for (size_t i = b; i < e; ++i)
            if (cps[i] == U' ') return true;
        return false;
    };
    // In a box 300 wide, a last line of up to about 100 without a space counts as lone.
    if (last.end <= last.begin || hasSpace(last.begin, last.end) || last.width > maxWidth * kShortLine) return;
    size_t wordStart = before.end;
    while (wordStart > before.begin && cps[wordStart - 1] != U' ') --wordStart;
    size_t newEnd = wordStart;
    while (newEnd > before.begin && cps[newEnd - 1] == U' ') --newEnd;
    if (newEnd <= before.begin) return;  // the line before is one word as well
    // The range runs from the moved word through the spaces dropped at the break to the end of the
    // last line. "the quick brown" over "fox" becomes "the quick" over "brown fox".
    const float joined = RunWidth(glyphs, wordStart, last.end, scale);
    if (joined > maxWidth) return;
    before.end = newEnd;
    before.width = RunWidth(glyphs, before.begin, newEnd, scale);
    last.begin = wordStart;
    last.width = joined;
}

// Packs boxes in rows from left to right, each row as high as its tallest box. Only the newest
// page is filled; space left on earlier pages is not revisited. A box larger than a page is
// refused.
bool Font::Place(int w, int h, int& page, int& x, int& y) {
    if (w > kPageSize || h > kPageSize) return false;
    if (!pages_.empty() && shelfX_ + w > kPageSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    // Tested after the move to a new row, so a box that no longer fits below the last row opens a
    // fresh page and starts at its corner.
    if (pages_.empty() || shelfY_ + h > kPageSize) {
        auto p = std::make_unique<FontAtlasPage>();
        p->width = p->height = kPageSize;
        pages_.push_back(std::move(p));
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    page = static_cast<int>(pages_.size()) - 1;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

const Font::Glyph& Font::Raster(int glyph, int pixelSize) {
    auto key = std::make_pair(pixelSize, glyph);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    // The entry is made before the glyph is known to have pixels, so spaces and glyphs that could
    // not be placed are cached too and not tried again.
    Glyph& out = glyphs_[key];
    float s = stbtt_ScaleForMappingEmToPixels(&info_->font, static_cast<float>(pixelSize));
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&info_->font, glyph, s, s, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return out;  // a space: nothing to draw
    int page, x, y;
    // The padding on all sides keeps neighbouring glyphs apart in the atlas; the position moves
    // past it below, so the stored box covers the glyph alone.
    if (!Place(w + 2 * kGlyphPadding, h + 2 * kGlyphPadding, page, x, y)) return out;
    FontAtlasPage& p = *pages_[page];
    x += kGlyphPadding;
    y += kGlyphPadding;
    p.glyphs.push_back({glyph, pixelSize, x, y, w, h});
    // Both counters rise with each glyph placed, so a holder of a page's or the font's earlier
    // state can tell that it has grown.
    ++p.version;
    ++version_;
    out = {page, x, y, w, h, x0, y0};
    return out;
}

void Font::RasterGlyph(const FontAtlasPage::Placed& g, uint8_t* out, int stride) const {
    if (!loaded_ || g.w <= 0 || g.h <= 0) return;
    const float s = stbtt_ScaleForMappingEmToPixels(&info_->font, static_cast<float>(g.pixelSize));
    // The scale is computed as in Raster, so the drawn bitmap matches the box reserved there.
    stbtt_MakeGlyphBitmap(&info_->font, out, g.w, g.h, stride, s, s, g.glyph);
}

std::vector<uint8_t> Font::PageCoverage(int index) const {
    const FontAtlasPage& p = page(index);
    // Starts at zero so that padding and unused space have no coverage. Each glyph is drawn
    // straight into its place, with the page width as the stride.
    std::vector<uint8_t> out(static_cast<size_t>(p.width) * p.height, 0);
    for (const FontAtlasPage::Placed& g : p.glyphs)
        RasterGlyph(g, &out[static_cast<size_t>(g.y) * p.width + g.x], p.width);
    return out;
}

TextLayout Font::Run(std::string_view utf8, const TextSettings& settings, bool withQuads) {
    TextLayout out;
    // Written as a negated comparison so that a NaN size is turned away along with zero and
    // negative ones.
    if (!loaded_ || utf8.empty() || !(settings.fontSize > 0.f)) return out;
    std::vector<char32_t> cps = DecodeUtf8(utf8);
    std::vector<int> glyphs(cps.size());
    // Line breaks get glyph 0 only to keep the two lists index for index; no line contains them,
    // so it is neither measured nor drawn.
    for (size_t i = 0; i < cps.size(); ++i) glyphs[i] = cps[i] == U'\n' ? 0 : GlyphIndex(cps[i]);

    float scale = stbtt_ScaleForMappingEmToPixels(&info_->font, settings.fontSize);
    std::vector<Line> lines;
    BreakLines(cps, glyphs, scale, settings, lines);

    float ascent = static_cast<float>(ascent_) * scale;
    float descent = static_cast<float>(descent_) * scale;
    float lineAdvance = LineAdvance(settings.fontSize) * settings.lineSpacing;
    out.lineCount = static_cast<int>(lines.size());
    // The first line counts from ascent to descent and each further one adds a full advance, so
    // line spacing does not change the height of a single line.
    out.size.y = (ascent - descent) + static_cast<float>(out.lineCount - 1) * lineAdvance;
    for (const Line& l : lines) out.size.x = std::max(out.size.x, l.width);

    const Rect& r = settings.rect;
    // The alignment value counts through a 3 by 3 grid row by row: 5 gives row 1, column 2, which
    // is centred vertically and flush right.
    int row = static_cast<int>(settings.alignment) / 3, column = static_cast<int>(settings.alignment) % 3;
    float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + out.size.y * 0.5f : r.yMin() + out.size.y;

    int pixelSize =
        std::clamp(static_cast<int>(std::lround(settings.fontSize * settings.pixelsPerUnit)), 1, kMaxRasterPixels);
    // Converts bitmap pixels back to layout units. Size 20 at 1.5 pixels per unit is rastered at
    // 30 pixels, so one pixel is 20 / 30 units. Dividing by the clamped size keeps very large text
    // at its proper size, only drawn from a smaller bitmap.
    float unitsPerPixel = settings.fontSize / static_cast<float>(pixelSize);
    // When only measuring, the loop is skipped altogether, so no glyph is added to the atlas.
    for (size_t li = 0; withQuads && li < lines.size(); ++li) {
        const Line& line = lines[li];
        float baseline = top - ascent - static_cast<float>(li) * lineAdvance;
        float start = column == 0 ? r.xMin() : column == 1 ? r.center().x - line.width * 0.5f : r.xMax() - line.width;
        int penUnits = 0;  // summed like RunWidth, so the last pen position is the measured width
        for (size_t i = line.begin; i < line.end; ++i) {
            float pen = start + static_cast<float>(penUnits) * scale;
            const Glyph& g = Raster(glyphs[i], pixelSize);
            if (g.page >= 0) {
                const FontAtlasPage& p = *pages_[g.page];
                GlyphQuad q;
                // Bitmap offsets count downwards from the baseline while the layout's y goes up,
                // hence the subtraction. With offsetY -10, height 12 and one unit per pixel, the
                // quad reaches from 2 below the baseline to 10 above it.
                q.min = {pen + static_cast<float>(g.offsetX) * unitsPerPixel,
                         baseline - static_cast<float>(g.offsetY + g.h) * unitsPerPixel};
                q.max = {pen + static_cast<float>(g.offsetX + g.w) * unitsPerPixel,
                         baseline - static_cast<float>(g.offsetY) * unitsPerPixel};
                q.uvMin = {static_cast<float>(g.x) / p.width, static_cast<float>(g.y) / p.height};
                q.uvMax = {static_cast<float>(g.x + g.w) / p.width, static_cast<float>(g.y + g.h) / p.height};
                q.page = g.page;
                out.quads.push_back(q);
            }
            // The pen moves on even for glyphs without a quad, which is how spaces take up room.
            penUnits += AdvanceUnits(glyphs, i, line.end);
        }
    }
    return out;
}

}  // namespace eng
