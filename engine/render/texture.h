// Textures and sprites. A texture keeps its pixels in memory (RGBA8, rows from the bottom up, as GL wants
// them) and is uploaded to the GPU the first time it is drawn, and again only after its pixels change.
// A texture opened from an image file is the exception: it decodes the file only when its pixels are first
// needed (drawn or read), and lets them go once the GPU holds them, reading the file again if they are
// asked for later. Once its pixels are changed it keeps them like any other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

class Texture {
public:
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    // Rows from the bottom up, 4 bytes a pixel (r, g, b, a).
    const std::vector<uint8_t>& pixels() const {
        EnsurePixels();
        return pixels_;
    }
    // Whether the decoded pixels are in memory now (false for a file's texture not yet needed or uploaded).
    bool pixelsInMemory() const { return !pixelsDropped_; }
    // The drawing side calls this once the GPU holds the pixels: a file's unchanged texture drops them.
    void ReleasePixels() const;
    // Bumped by every change of size or pixels; the GPU copy follows it (filter and wrap apply at binding).
    uint64_t version() const { return version_; }

    // The drawing side's record of the uploaded copy (0: none yet).
    struct GpuHandle {
        uint32_t id = 0;
        uint64_t context = 0;  // which GL context made it
        uint64_t version = 0;  // which version of the pixels it holds
        FilterMode filter = FilterMode::Bilinear;
        TextureWrapMode wrap = TextureWrapMode::Clamp;
        uint64_t lastDrawn = 0;  // the drawing side's frame count when it was last bound
    };
    GpuHandle& gpu() const { return gpu_; }

protected:
    Texture() = default;
    void Reset(int width, int height, std::vector<uint8_t> pixels);
    // After any change of the pixels: they are now the only copy.
    void Touch() {
        ++version_;
        sourceFile_.clear();
    }
    // Decodes the source file again when the pixels were dropped.
    void EnsurePixels() const;

    int width_ = 0, height_ = 0;
    mutable std::vector<uint8_t> pixels_;
    std::string sourceFile_;  // the file the pixels can be read from again, while they are unchanged
    mutable bool pixelsDropped_ = false;

private:
    uint64_t version_ = 1;
    mutable GpuHandle gpu_;
};

class Texture2D : public Texture {
public:
    // A texture of the given size, every pixel transparent black (a size below 1 becomes 1).
    Texture2D(int width, int height);
    // From RGBA8 pixels, rows from the bottom up; a pixel count that does not fit is logged and gives
    // transparent black.
    Texture2D(int width, int height, std::vector<uint8_t> rgba);

    // From RGBA8 rows listed from the top (as decoders and downloads give them).
    static std::unique_ptr<Texture2D> FromTopDownRows(int width, int height, const std::vector<uint8_t>& rgba);
    // A PNG (or any format stb_image reads) from a file; null, with a log line, when it cannot be read.
    static std::unique_ptr<Texture2D> LoadPNG(const std::string& path);
    // The same, reading only the file's size now and its pixels when they are first needed.
    static std::unique_ptr<Texture2D> OpenImageFile(const std::string& path);
    // Replaces size and pixels with an encoded image in memory (a download). On failure logs, keeps the
    // texture as it was and returns false.
    bool LoadImage(const uint8_t* data, size_t size);

    Color GetPixel(int x, int y) const;  // clamped to the edges
    void SetPixel(int x, int y, Color c);
    void SetPixels(const std::vector<uint8_t>& rgba);  // same size; a mismatch is logged and ignored

    // Writes the pixels as a PNG; alpha is written as 255 when opaque is set. False, logged, on failure.
    bool SavePNG(const std::string& path, bool opaque = false) const;
};

// A region of a texture as a canvas image shows it.
class Sprite {
public:
    Texture2D* texture = nullptr;  // not owned; textures live as long as the resources that load them
    Rect rect;                     // in texture pixels, origin at the bottom left
    Vector4 border;                // 9-slice border in pixels: left, bottom, right, top (x, y, z, w)
    Vector2 pivot{0.5f, 0.5f};     // fraction of the rect
    float pixelsPerUnit = 100.f;
    std::string name;

    // The whole texture, no border.
    static Sprite Create(Texture2D* texture);
    static Sprite Create(Texture2D* texture, Rect rect, Vector2 pivot = {0.5f, 0.5f}, Vector4 border = {});
    bool hasBorder() const { return border.x > 0.f || border.y > 0.f || border.z > 0.f || border.w > 0.f; }
    // The rect as UV fractions of the texture: (uMin, vMin, uMax, vMax).
    Vector4 uvRect() const;
};

}  // namespace eng
