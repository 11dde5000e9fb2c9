#include "engine/platform/image.h"

#include <stb_image.h>

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstring>

namespace eng {

namespace {
bool IsPng(std::string_view b) { return b.size() >= 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0; }
bool IsJpeg(std::string_view b) { return b.size() >= 3 && std::memcmp(b.data(), "\xFF\xD8\xFF", 3) == 0; }

// What is wrong with a PNG's chunk layout, or "" when every chunk is whole up to the end chunk. The
// decoder's own words for a file cut short are a fragment of a chunk name, or nothing.
std::string PngLayoutProblem(std::string_view b) {
    size_t at = 8;
    for (int chunk = 1;; ++chunk) {
        if (b.size() - at < 8) return "the PNG file is cut short after chunk " + std::to_string(chunk - 1);
        const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
        const uint64_t length = (uint64_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
        std::string type(b.substr(at + 4, 4));
        for (char& c : type)
            if (!std::isalpha(static_cast<unsigned char>(c))) c = '?';
        if (b.size() - at < length + 12)
            return "the PNG file is cut short inside chunk " + std::to_string(chunk) + " (" + type + ")";
        if (type == "IEND") return {};
        at += length + 12;
    }
}

std::string DecoderReason(std::string_view bytes) {
    if (IsPng(bytes))
        if (std::string problem = PngLayoutProblem(bytes); !problem.empty()) return problem;
    const char* reason = stbi_failure_reason();
    return reason && *reason ? reason : "the decoder gives no reason";
}
}  // namespace

std::optional<Picture> Picture::Decode(std::string_view bytes, int maxSide, std::string& error) {
    // Only the two formats the game's art and downloads use: the other decoders are surface for bad input.
    if (!IsPng(bytes) && !IsJpeg(bytes)) {
        error = "not a PNG or JPEG image";
        return std::nullopt;
    }
    if (bytes.size() > INT_MAX) {
        error = "image file too large";
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, size, &w, &h, &channels)) {
        error = "image does not decode: " + DecoderReason(bytes);
        return std::nullopt;
    }
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
        error = "image of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is larger than " +
                std::to_string(maxSide) + "x" + std::to_string(maxSide);
        return std::nullopt;
    }
    stbi_uc* pixels = stbi_load_from_memory(data, size, &w, &h, &channels, 4);
    if (!pixels) {
        error = "image does not decode: " + DecoderReason(bytes);
        return std::nullopt;
    }
    Picture image;
    image.width = w;
    image.height = h;
    image.pixels.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return image;
}

}  // namespace eng
