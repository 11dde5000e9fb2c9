/*
 * Turns a PNG or JPEG file in memory into RGBA pixels with stb_image, checking the signature, byte
 * count and header dimensions before the full decode so that an oversized picture is refused
 * before its pixels are allocated.
 */
#include "engine/platform/image.h"

#include <stb_image.h>

#include <climits>
#include <cstring>

namespace eng {

namespace {
bool IsPng(std::string_view b) { return b.size() >= 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0; }
bool IsJpeg(std::string_view b) { return b.size() >= 3 && std::memcmp(b.data(), "\xFF\xD8\xFF", 3) == 0; }
}  // namespace

std::optional<Picture> Picture::Decode(std::string_view bytes, int maxSide, std::string& error) {
    // Only the two formats the game's art and downloads use: the other decoders are surface for bad input.
    if (!IsPng(bytes) && !IsJpeg(bytes)) {
        error = "not a PNG or JPEG image";
        return std::nullopt;
    }
    // The decoder takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > INT_MAX) {
        error = "image file too large";
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, size, &w, &h, &channels)) {
        error = std::string("image does not decode: ") + stbi_failure_reason();
        return std::nullopt;
    }
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
        error = "image of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is larger than " +
                std::to_string(maxSide) + "x" + std::to_string(maxSide);
        return std::nullopt;
    }
    // The final 4 forces RGBA output, while channels still receives the file's own count, such as
    // 3 for a colour JPEG.
    stbi_uc* pixels = stbi_load_from_memory(data, size, &w, &h, &channels, 4);
    if (!pixels) {
        error = std::string("image does not decode: ") + stbi_failure_reason();
        return std::nullopt;
    }
    Picture image;
    image.width = w;
    image.height = h;
    // Multiplied as size_t: 30000 x 30000 x 4 is 3.6 billion, more than a 32-bit int holds.
    image.pixels.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return image;
}

}  // namespace eng
