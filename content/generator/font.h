// Text for the generated art (ball numbers, icons, the logo), from the DejaVu font.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/generator/image.h"

namespace feltline::assetgen {

class Font {
public:
    enum class Weight { Regular, Bold };
    // Loaded once; throws when the font file cannot be read.
    static const Font& Get(Weight weight);

    // White text on transparent, cropped to its ink with `pad` pixels round it; capital letters and
    // digits are `capHeight` pixels tall.
    Image Render(std::string_view text, float capHeight, int pad = 2) const;

private:
    explicit Font(const std::string& path);
    std::vector<unsigned char> data_;
    std::vector<unsigned char> info_;  // stbtt_fontinfo, kept opaque here
};

// Draws text centred on its ink at `centre`, in `colour`.
void DrawText(Image& target, Font::Weight weight, std::string_view text, Vec2 centre, float capHeight, Rgba colour);

}  // namespace feltline::assetgen
