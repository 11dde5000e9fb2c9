// Decoded pictures: 8-bit RGBA pixels, rows from the top. Textures and sprites are made from these.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    // Decodes a PNG or JPEG file held in memory. Anything else, a picture wider or higher than
    // maxSide pixels, or a file that does not decode gives nothing and sets `error`.
    static std::optional<Picture> Decode(std::string_view bytes, int maxSide, std::string& error);
};

}  // namespace eng
