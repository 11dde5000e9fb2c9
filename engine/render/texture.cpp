/*
 * Turns encoded images and raw rows into bottom-up RGBA8 pixels, and keeps those pixels in step
 * with the version number the GPU copy follows. New content goes through Reset and edits through
 * Touch, which both raise the version and forget the source file. A texture opened by
 * OpenImageFile starts with only a size and a path; EnsurePixels decodes it when pixels are read,
 * and ReleasePixels may drop them again while the path is still known. Code here that reads or
 * edits existing pixels must therefore call EnsurePixels first. Sprites only refer to a texture
 * and turn their pixel rect into UVs.
 */
#include "engine/render/texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/render/gpu.h"

namespace eng {

namespace {
// Also passed to stb as the wanted channel count, so grey or RGB files come out as RGBA with alpha
// 255.
constexpr int kBytesPerPixel = 4;

// Clamping first keeps values outside 0 to 1 from wrapping in the byte: 1.2 gives 255, not a small
// number. 0.2 gives 51.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.f)); }

// stb reads and writes rows top-down; textures keep them bottom-up.
std::vector<uint8_t> FlipRows(const uint8_t* rows, int width, int height) {
    const size_t stride = static_cast<size_t>(width) * kBytesPerPixel;
    std::vector<uint8_t> out(stride * static_cast<size_t>(height));
    // Row y lands at height - 1 - y, so of three rows 0 and 2 change places and 1 stays. The same
    // flip serves reading and writing.
    for (int y = 0; y < height; ++y)
        std::memcpy(out.data() + stride * static_cast<size_t>(height - 1 - y), rows + stride * static_cast<size_t>(y),
                    stride);
    return out;
}

// Decodes into (width, height, bottom-up pixels); false with stb's reason in `error`.
bool Decode(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& pixels,
            std::string& error) {
    // stb takes the length as an int, so a larger size would not survive the cast below. An empty
    // file ends here too.
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
        error = "no data";
        return false;
    }
    int channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, kBytesPerPixel);
    if (!decoded) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "unknown format";
        return false;
    }
    // FlipRows makes its own copy, so stb's buffer can be freed right after.
    pixels = FlipRows(decoded, width, height);
    stbi_image_free(decoded);
    return true;
}
}  // namespace

Texture::~Texture() { gpu::ReleaseTexture(gpu_); }

// The caller must pass exactly width * height * 4 bytes, as nothing is checked here. The dropped
// flag has to be cleared, or the next EnsurePixels would replace the new pixels.
void Texture::Reset(int width, int height, std::vector<uint8_t> pixels) {
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    pixelsDropped_ = false;
    Touch();
}

// Does nothing without a source file, since the pixels could not be had again. The version stays
// as it is, so the GPU copy still counts as current.
void Texture::ReleasePixels() const {
    if (sourceFile_.empty() || pixelsDropped_) return;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<uint8_t>().swap(pixels_);
    pixelsDropped_ = true;
}

void Texture::EnsurePixels() const {
    if (!pixelsDropped_) return;
    // Cleared before the attempt, so a file that fails is not decoded and logged again on every
    // read, only after another release.
    pixelsDropped_ = false;
    const size_t size = static_cast<size_t>(width_) * static_cast<size_t>(height_) * kBytesPerPixel;
    int width = 0, height = 0, channels = 0;
    stbi_uc* decoded = stbi_load(sourceFile_.c_str(), &width, &height, &channels, kBytesPerPixel);
    // The size has already been given out and pixel indexing relies on it, so a file that has
    // since changed size is refused.
    if (decoded && width == width_ && height == height_) {
        pixels_ = FlipRows(decoded, width, height);
    } else {
        Log::Error("Texture: cannot read '", sourceFile_, "' again (",
                   decoded ? "its size changed" : (stbi_failure_reason() ? stbi_failure_reason() : "unreadable"),
                   "); it shows transparent black");
        pixels_.assign(size, 0);
    }
    // Outside the branches because a picture of the wrong size was decoded too and must be freed.
    if (decoded) stbi_image_free(decoded);
}

Texture2D::Texture2D(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    Reset(width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * kBytesPerPixel, 0));
}

// The delegated constructor has already made a black buffer of the clamped size, so a mismatch
// needs only the log line.
Texture2D::Texture2D(int width, int height, std::vector<uint8_t> rgba) : Texture2D(width, height) {
    if (rgba.size() == pixels_.size()) {
        pixels_ = std::move(rgba);
    } else {
        Log::Error("Texture2D: ", rgba.size(), " bytes do not make ", width, "x", height,
                   " RGBA pixels; using transparent black");
    }
}

// Bad input gives a black texture here, never null as in LoadPNG. The size check comes before
// FlipRows, which would otherwise read past the end of the rows.
std::unique_ptr<Texture2D> Texture2D::FromTopDownRows(int width, int height, const std::vector<uint8_t>& rgba) {
    if (width < 1 || height < 1 || rgba.size() != static_cast<size_t>(width) * height * kBytesPerPixel) {
        Log::Error("Texture2D: ", rgba.size(), " bytes do not make ", width, "x", height, " RGBA pixels");
        return std::make_unique<Texture2D>(width, height);
    }
    return std::make_unique<Texture2D>(width, height, FlipRows(rgba.data(), width, height));
}

// Decodes at once and records no source file, so ReleasePixels never drops these pixels.
std::unique_ptr<Texture2D> Texture2D::LoadPNG(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Texture2D: cannot open image file '", path, "'");
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    std::string error;
    if (!Decode(bytes.data(), bytes.size(), width, height, pixels, error)) {
        Log::Error("Texture2D: cannot read image file '", path, "': ", error);
        return nullptr;
    }
    auto texture = std::make_unique<Texture2D>(width, height, std::move(pixels));
    texture->name = path;
    return texture;
}

std::unique_ptr<Texture2D> Texture2D::OpenImageFile(const std::string& path) {
    int width = 0, height = 0, channels = 0;
    // Only the header is read, so damage further into the file shows up later, in EnsurePixels, as
    // a log line and black pixels.
    if (!stbi_info(path.c_str(), &width, &height, &channels) || width < 1 || height < 1) {
        Log::Error("Texture2D: cannot read image file '", path,
                   "': ", stbi_failure_reason() ? stbi_failure_reason() : "cannot open it");
        return nullptr;
    }
    auto texture = std::make_unique<Texture2D>(1, 1);
    // Set by hand on a 1x1 placeholder, because Reset would clear the source path and mark the
    // pixels as present.
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_.clear();
    texture->sourceFile_ = path;
    texture->pixelsDropped_ = true;
    texture->name = path;
    return texture;
}

bool Texture2D::LoadImage(const uint8_t* data, size_t size) {
    // Decoding into locals leaves the texture untouched when it fails.
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    std::string error;
    if (!Decode(data, size, width, height, pixels, error)) {
        Log::Error("Texture2D: image data of ", size, " bytes cannot be read (", error, "); texture unchanged");
        return false;
    }
    Reset(width, height, std::move(pixels));
    return true;
}

Color Texture2D::GetPixel(int x, int y) const {
    EnsurePixels();
    x = Mathf::Clamp(x, 0, width_ - 1);
    y = Mathf::Clamp(y, 0, height_ - 1);
    // Four bytes a pixel, row by row: in a texture 4 wide, (1, 2) is pixel 9 and starts at byte
    // 36.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * kBytesPerPixel];
    return Color::From255(p[0], p[1], p[2], p[3]);
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Must come before Touch, which forgets the file the dropped pixels would be read from.
    EnsurePixels();
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * kBytesPerPixel];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    Touch();
}

void Texture2D::SetPixels(const std::vector<uint8_t>& rgba) {
    // Dropped pixels have size 0, so without this the check below would refuse input of the right
    // size.
    EnsurePixels();
    if (rgba.size() != pixels_.size()) {
        Log::Error("Texture2D::SetPixels: ", rgba.size(), " bytes for a ", width_, "x", height_, " texture; ignored");
        return;
    }
    pixels_ = rgba;
    Touch();
}

bool Texture2D::SavePNG(const std::string& path, bool opaque) const {
    EnsurePixels();
    std::vector<uint8_t> rows = FlipRows(pixels_.data(), width_, height_);
    // Changes the flipped copy only; the texture keeps its alpha.
    if (opaque)
        for (size_t i = 3; i < rows.size(); i += kBytesPerPixel) rows[i] = 255;
    if (!stbi_write_png(path.c_str(), width_, height_, kBytesPerPixel, rows.data(), width_ * kBytesPerPixel)) {
        Log::Error("Texture2D: cannot write PNG '", path, "'");
        return false;
    }
    return true;
}

Sprite Sprite::Create(Texture2D* texture) {
    Rect whole =
        texture ? Rect(0.f, 0.f, static_cast<float>(texture->width()), static_cast<float>(texture->height())) : Rect();
    return Create(texture, whole);
}

// The rect is not clamped to the texture, and the name is copied once, so a later rename of the
// texture does not reach the sprite.
Sprite Sprite::Create(Texture2D* texture, Rect rect, Vector2 pivot, Vector4 border) {
    Sprite s;
    s.texture = texture;
    s.rect = rect;
    s.pivot = pivot;
    s.border = border;
    if (texture) s.name = texture->name;
    return s;
}

Vector4 Sprite::uvRect() const {
    if (!texture) return {0.f, 0.f, 1.f, 1.f};
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // A rect from 32 to 64 in a texture 128 wide gives u from 0.25 to 0.5.
    return {rect.xMin() / w, rect.yMin() / h, rect.xMax() / w, rect.yMax() / h};
}

}  // namespace eng
