// Pictures for the asset generator: a float RGBA canvas with anti-aliased shape filling, written as PNG.
// Colours are sRGB values in 0..1 with straight (not premultiplied) alpha.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace feltline::assetgen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

Rgba Hex(unsigned rgb, float alpha = 1.0f);
Rgba Mix(Rgba a, Rgba b, float t);
Rgba Scale(Rgba c, float k);  // scales the colour, keeps alpha
Rgba WithAlpha(Rgba c, float a);

struct Vec2 {
    float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
float Length(Vec2 v);
float Dot(Vec2 a, Vec2 b);
Vec2 Rotate(Vec2 v, float radians);

float Clamp01(float v);
float SmoothStep(float e0, float e1, float x);

// Signed distance in pixels: negative inside.
using Sdf = std::function<float(Vec2)>;

Sdf Circle(Vec2 centre, float radius);
Sdf Ellipse(Vec2 centre, Vec2 radii);
Sdf Box(Vec2 centre, Vec2 halfSize, float cornerRadius = 0);
Sdf Capsule(Vec2 a, Vec2 b, float radius);
Sdf Polygon(std::vector<Vec2> points);
Sdf Ring(Vec2 centre, float radius, float halfWidth);
Sdf Union(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);
Sdf Offset(Sdf a, float by);  // grows (by > 0) or shrinks a shape
Sdf Transformed(Sdf a, Vec2 pivot, float radians, Vec2 moveBy = {});

class Image {
public:
    Image(int width, int height, Rgba fill = {0, 0, 0, 0});

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgba& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Rgba& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    // Bilinear sample with pixel centres at +0.5; wraps when asked (tileable sources), else clamps.
    Rgba Sample(float x, float y, bool wrap = false) const;

    // Blends colour over the pixel with the given coverage (0..1).
    void Blend(int x, int y, Rgba colour, float coverage);
    // Fills a shape with anti-aliased edges; paint gives the colour at each pixel centre.
    void Fill(const Sdf& shape, const std::function<Rgba(Vec2)>& paint);
    void Fill(const Sdf& shape, Rgba colour);
    // A soft shadow: the shape blurred by a distance falloff of the given softness (pixels).
    void Shadow(const Sdf& shape, Rgba colour, float softness);
    // Draws another image over this one, top-left at (x, y).
    void Draw(const Image& other, int x, int y);
    void FlipX();
    // The picture at another size, each new pixel the average of the area of old ones it covers (colour
    // weighted by alpha, so clear pixels lend no colour to seen ones). Drawn large and shrunk by a whole
    // factor, a tile stays tileable.
    Image Resized(int width, int height) const;

    void WritePng(const std::string& path) const;

private:
    int width_, height_;
    std::vector<Rgba> pixels_;
};

// Linear gradient across the shape from p0 (colour c0) to p1 (colour c1).
std::function<Rgba(Vec2)> Linear(Vec2 p0, Rgba c0, Vec2 p1, Rgba c1);

}  // namespace feltline::assetgen
