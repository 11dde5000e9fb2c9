/*
 * Turns text into coverage masks with stb_truetype and blends them into images. DrawText fetches a
 * face from Font::Get, has Render rasterise the string into a mask cropped to its ink, and then
 * uses the mask's alpha to lay the colour on the target. The constructor must have parsed the font
 * file before Render can measure anything, and the parsed info goes on reading the file bytes held
 * beside it.
 */
#include "content/generator/font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#ifndef FELTLINE_FONT_PATH
#error "FELTLINE_FONT_PATH must name the TrueType font"
#endif

namespace feltline::assetgen {

namespace {
std::string BoldPath() {
    // The bold face sits beside the regular one in the same font package.
    std::string path = FELTLINE_FONT_PATH;
    const auto dot = path.rfind(".ttf");
    // A path without ".ttf" serves as the bold face unchanged, and so does the regular path when
    // the bold file cannot be opened. "x/Face.ttf" is tried as "x/Face-Bold.ttf".
    if (dot == std::string::npos) return path;
    std::string bold = path.substr(0, dot) + "-Bold.ttf";
    std::ifstream probe(bold, std::ios::binary);
    return probe ? bold : path;
}

const stbtt_fontinfo* Info(const std::vector<unsigned char>& storage) {
    return reinterpret_cast<const stbtt_fontinfo*>(storage.data());
}
}  // namespace

// Both faces load on the first call, whichever weight is asked for, and live until the program
// ends, so the reference may be kept. Initialisation of local statics is thread-safe; if a load
// throws, the next call tries that face again.
const Font& Font::Get(Weight weight) {
    static const Font regular(FELTLINE_FONT_PATH);
    static const Font bold(BoldPath());
    return weight == Weight::Bold ? bold : regular;
}

Font::Font(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read font " + path);
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    info_.resize(sizeof(stbtt_fontinfo));
    auto* info = reinterpret_cast<stbtt_fontinfo*>(info_.data());
    // stb_truetype copies no font data: the info keeps a pointer into data_, so data_ must not be
    // resized or freed while the info is in use.
    if (!stbtt_InitFont(info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0))) {
        throw std::runtime_error("not a TrueType font: " + path);
    }
}

Image Font::Render(std::string_view text, float capHeight, int pad) const {
    const stbtt_fontinfo* info = Info(info_);
    int x0, y0, x1, y1;
    stbtt_GetCodepointBox(info, 'H', &x0, &y0, &x1, &y1);
    // Pixels per font unit, chosen so that a capital H comes out capHeight tall: an H of 1400
    // units at 28 pixels gives 0.02.
    const float scale = capHeight / static_cast<float>(y1 - y0);

    // Lay the glyphs out on a generous coverage buffer, then crop to the ink.
    int ascent, descent, lineGap;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &lineGap);
    // descent is negative below the baseline, so the subtraction adds the two: 1900 and -500 at
    // scale 0.02 make 48 pixels, plus padding.
    const int bufH = static_cast<int>(std::ceil((ascent - descent) * scale)) + 2 * pad + 2;
    float penX = static_cast<float>(pad);
    float totalW = pad;
    for (size_t i = 0; i < text.size(); ++i) {
        int adv, lsb;
        stbtt_GetCodepointHMetrics(info, text[i], &adv, &lsb);
        totalW += adv * scale;
        if (i + 1 < text.size()) totalW += stbtt_GetCodepointKernAdvance(info, text[i], text[i + 1]) * scale;
    }
    const int bufW = static_cast<int>(std::ceil(totalW)) + 2 * pad + 4;
    std::vector<float> cover(static_cast<size_t>(bufW) * bufH, 0.0f);
    const float baseline = pad + ascent * scale;
    for (size_t i = 0; i < text.size(); ++i) {
        const int cp = static_cast<unsigned char>(text[i]);
        // The pen's fraction goes to the rasteriser and its whole part to ox. At 10.25 the glyph
        // is drawn shifted by 0.25 and placed from column 10, which keeps the spacing even at
        // small sizes.
        const float shiftX = penX - std::floor(penX);
        int bx0, by0, bx1, by1;
        stbtt_GetCodepointBitmapBoxSubpixel(info, cp, scale, scale, shiftX, 0, &bx0, &by0, &bx1, &by1);
        const int gw = bx1 - bx0, gh = by1 - by0;
        // A space has no bitmap but must still advance the pen below.
        if (gw > 0 && gh > 0) {
            std::vector<unsigned char> glyph(static_cast<size_t>(gw) * gh);
            stbtt_MakeCodepointBitmapSubpixel(info, glyph.data(), gw, gh, gw, scale, scale, shiftX, 0, cp);
            const int ox = static_cast<int>(std::floor(penX)) + bx0;
            const int oy = static_cast<int>(std::lround(baseline)) + by0;
            for (int y = 0; y < gh; ++y) {
                for (int x = 0; x < gw; ++x) {
                    const int tx = ox + x, ty = oy + y;
                    if (tx < 0 || ty < 0 || tx >= bufW || ty >= bufH) continue;
                    float& c = cover[static_cast<size_t>(ty) * bufW + tx];
                    // Neighbouring glyph boxes can overlap after kerning, so coverage adds up,
                    // capped at 1, rather than overwriting.
                    c = std::min(1.0f, c + glyph[static_cast<size_t>(y) * gw + x] / 255.0f);
                }
            }
        }
        int adv, lsb;
        stbtt_GetCodepointHMetrics(info, cp, &adv, &lsb);
        penX += adv * scale;
        if (i + 1 < text.size()) penX += stbtt_GetCodepointKernAdvance(info, cp, text[i + 1]) * scale;
    }
    int minX = bufW, minY = bufH, maxX = -1, maxY = -1;
    for (int y = 0; y < bufH; ++y) {
        for (int x = 0; x < bufW; ++x) {
            if (cover[static_cast<size_t>(y) * bufW + x] > 0) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        }
    }
    // maxX is still -1 when no pixel has ink, as with empty text or only spaces; a single
    // transparent pixel keeps the result a valid image.
    if (maxX < 0) return Image(1, 1, {1, 1, 1, 0});
    // Inclusive bounds need the + 1: ink in columns 3 to 12 with a pad of 1 makes an image 12
    // wide.
    Image out(maxX - minX + 1 + 2 * pad, maxY - minY + 1 + 2 * pad, {1, 1, 1, 0});
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            out.At(x - minX + pad, y - minY + pad).a = cover[static_cast<size_t>(y) * bufW + x];
        }
    }
    return out;
}

// The centre is that of the ink, not of the line box, so separate calls with and without
// descenders do not share a baseline.
void DrawText(Image& target, Font::Weight weight, std::string_view text, Vec2 centre, float capHeight, Rgba colour) {
    const Image mask = Font::Get(weight).Render(text, capHeight, 1);
    const float left = centre.x - mask.Width() * 0.5f, top = centre.y - mask.Height() * 0.5f;
    // The rectangle is clipped to the target, so text partly outside is cut off and text wholly
    // outside leaves the loops empty.
    const int x0 = std::max(0, static_cast<int>(std::floor(left)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(top)) - 1);
    const int x1 = std::min(target.Width(), static_cast<int>(std::ceil(left + mask.Width())) + 1);
    const int y1 = std::min(target.Height(), static_cast<int>(std::ceil(top + mask.Height())) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float mx = x + 0.5f - left, my = y + 0.5f - top;
            if (mx < -0.5f || my < -0.5f || mx > mask.Width() + 0.5f || my > mask.Height() + 0.5f) continue;
            // The mask's one-pixel empty border makes the clamped sample fade out at its edges.
            target.Blend(x, y, colour, mask.Sample(mx, my).a);
        }
    }
}

}  // namespace feltline::assetgen
