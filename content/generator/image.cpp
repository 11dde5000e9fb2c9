/*
 * Paints shapes onto a float canvas and saves it as an 8-bit PNG. A shape is a function from a
 * point to its distance from the edge; the combinators wrap such functions in new ones, and
 * nothing is evaluated until Fill or Shadow calls the result at pixel centres. The distance
 * becomes a coverage, which Blend composites over what the canvas already holds, so the order of
 * drawing calls is the stacking order. Resized returns a new image, and WritePng works on a copy
 * of the pixels, so neither alters the canvas.
 */
#include "content/generator/image.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace feltline::assetgen {

// Reads 0xRRGGBB and ignores higher bits: 0xFF8000 gives r = 1, g = 128 / 255 = 0.502, b = 0.
Rgba Hex(unsigned rgb, float alpha) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

// t is not clamped here, so a value outside 0..1 extrapolates; callers that need a limit apply
// Clamp01 first. Alpha is interpolated separately and does not weight the colour.
Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The result may pass 1; channels stay unclamped until WritePng quantises them.
Rgba Scale(Rgba c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Rgba WithAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Since y grows downward in an image, a positive angle turns clockwise on screen: (1, 0) turned by
// a quarter turn becomes (0, 1), which points down.
Vec2 Rotate(Vec2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// The edges must differ, as their difference is the divisor.
float SmoothStep(float e0, float e1, float x) {
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

Sdf Circle(Vec2 centre, float radius) {
    return [=](Vec2 p) { return Length(p - centre) - radius; };
}

Sdf Ellipse(Vec2 centre, Vec2 radii) {
    // Scaled-circle distance: exact on the axes, close enough elsewhere for edge smoothing.
    return [=](Vec2 p) {
        const Vec2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
        return (Length(q) - 1.0f) * std::min(radii.x, radii.y);
    };
}

// halfSize includes the rounded corners: the distance is taken to a box smaller by cornerRadius,
// then reduced by that radius. With half size 10 and radius 4, a point 12 right of the centre has
// qx = 6 and qy = -6, so the result is 6 - 4 = 2 pixels outside.
Sdf Box(Vec2 centre, Vec2 halfSize, float cornerRadius) {
    return [=](Vec2 p) {
        const float qx = std::fabs(p.x - centre.x) - halfSize.x + cornerRadius;
        const float qy = std::fabs(p.y - centre.y) - halfSize.y + cornerRadius;
        const float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
        // The min term is non-zero only within the inner box, where it supplies the negative depth
        // to the nearest side.
        return outside + std::min(std::max(qx, qy), 0.0f) - cornerRadius;
    };
}

Sdf Capsule(Vec2 a, Vec2 b, float radius) {
    return [=](Vec2 p) {
        const Vec2 pa = p - a, ba = b - a;
        // h is the nearest point's position along the segment, 0 at a and 1 at b. The floor on the
        // divisor lets a equal b, which gives a circle.
        const float h = Clamp01(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-12f));
        return Length(pa - ba * h) - radius;
    };
}

// Keeps the smallest squared distance to an edge and flips the sign at each edge that a horizontal
// line through p crosses on one side, so points may run in either direction. Needs at least one
// point, and neighbouring points must differ because the edge's squared length is a divisor.
Sdf Polygon(std::vector<Vec2> v) {
    return [v = std::move(v)](Vec2 p) {
        float d = Dot(p - v[0], p - v[0]);
        float s = 1.0f;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, i++) {
            const Vec2 e = v[j] - v[i], w = p - v[i];
            const Vec2 b = w - e * Clamp01(Dot(w, e) / Dot(e, e));
            d = std::min(d, Dot(b, b));
            // One comparison includes equality and the other does not, so a vertex shared by two
            // edges is not counted twice.
            const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Sdf Ring(Vec2 centre, float radius, float halfWidth) {
    return [=](Vec2 p) { return std::fabs(Length(p - centre) - radius) - halfWidth; };
}

// Union, Intersect and Subtract keep the zero outline right, but away from it the value can be
// smaller in size than the true distance, which shows when Offset or Shadow is applied to the
// result.
Sdf Union(Sdf a, Sdf b) {
    return [=](Vec2 p) { return std::min(a(p), b(p)); };
}
Sdf Intersect(Sdf a, Sdf b) {
    return [=](Vec2 p) { return std::max(a(p), b(p)); };
}
Sdf Subtract(Sdf a, Sdf b) {
    return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}
// Subtracting an inward offset from its own shape leaves a rim: Subtract(body, Offset(body, -2))
// is a band 2 pixels wide inside the edge.
Sdf Offset(Sdf a, float by) {
    return [=](Vec2 p) { return a(p) - by; };
}
// Moves the query point backward instead of the shape forward, so the shape appears turned about
// the pivot first and then moved. With moveBy (0, 3), pixel row 10 asks the shape about row 7, and
// the shape shows 3 pixels lower.
Sdf Transformed(Sdf a, Vec2 pivot, float radians, Vec2 moveBy) {
    return [=](Vec2 p) { return a(Rotate(p - pivot - moveBy, -radians) + pivot); };
}

// Projects p onto the line from p0 to p1; beyond either end the end colour holds. Equal points
// give c0 throughout.
std::function<Rgba(Vec2)> Linear(Vec2 p0, Rgba c0, Vec2 p1, Rgba c1) {
    const Vec2 d = p1 - p0;
    const float len2 = std::max(Dot(d, d), 1e-12f);
    return [=](Vec2 p) { return Mix(c0, c1, Clamp01(Dot(p - p0, d) / len2)); };
}

Image::Image(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

Rgba Image::Sample(float x, float y, bool wrap) const {
    x -= 0.5f;
    y -= 0.5f;
    // floor, unlike a cast, rounds negatives down: x = 0.2 becomes -0.3, so fx = -1 and tx = 0.7,
    // and column -1 (wrapped or clamped) lends 30%.
    const float fx = std::floor(x), fy = std::floor(y);
    const float tx = x - fx, ty = y - fy;
    auto index = [&](int i, int n) {
        // The remainder of a negative number is negative in C++, so n is added: -1 with n = 8
        // gives 7.
        if (wrap) return ((i % n) + n) % n;
        return std::clamp(i, 0, n - 1);
    };
    const int x0 = index(static_cast<int>(fx), width_), x1 = index(static_cast<int>(fx) + 1, width_);
    const int y0 = index(static_cast<int>(fy), height_), y1 = index(static_cast<int>(fy) + 1, height_);
    return Mix(Mix(At(x0, y0), At(x1, y0), tx), Mix(At(x0, y1), At(x1, y1), tx), ty);
}

// Source-over for straight alpha, hence the division by the resulting alpha. Over a clear pixel k
// is 0 and the new colour arrives undiluted; half-covering white over opaque black gives 0.5 grey,
// still opaque. There is no bounds check, so x and y must lie on the canvas.
void Image::Blend(int x, int y, Rgba c, float coverage) {
    const float a = Clamp01(c.a * coverage);
    if (a <= 0) return;
    Rgba& d = At(x, y);
    const float outA = a + d.a * (1 - a);
    if (outA <= 0) return;
    const float k = d.a * (1 - a);
    d.r = (c.r * a + d.r * k) / outA;
    d.g = (c.g * a + d.g * k) / outA;
    d.b = (c.b * a + d.b * k) / outA;
    d.a = outA;
}

void Image::Fill(const Sdf& shape, const std::function<Rgba(Vec2)>& paint) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            // Turns distance into a ramp one pixel wide: half covered on the outline, full from
            // 0.5 pixels inside, none from 0.5 outside.
            const float coverage = Clamp01(0.5f - shape(p));
            if (coverage > 0) Blend(x, y, paint(p), coverage);
        }
    }
}

void Image::Fill(const Sdf& shape, Rgba colour) {
    Fill(shape, [colour](Vec2) { return colour; });
}

// Coverage falls from 1 at softness inside the edge, through 0.5 on it, to 0 at softness outside.
// The inside is painted too, so the shadow has to be drawn before its shape. softness must be
// above zero.
void Image::Shadow(const Sdf& shape, Rgba colour, float softness) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const float d = shape({x + 0.5f, y + 0.5f});
            const float coverage = 1.0f - SmoothStep(-softness, softness, d);
            if (coverage > 0) Blend(x, y, colour, coverage);
        }
    }
}

void Image::Draw(const Image& other, int ox, int oy) {
    for (int y = 0; y < other.height_; ++y) {
        for (int x = 0; x < other.width_; ++x) {
            const int tx = ox + x, ty = oy + y;
            // Parts that fall off the canvas are skipped, so offsets may be negative.
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
            Blend(tx, ty, other.At(x, y), 1.0f);
        }
    }
}

void Image::FlipX() {
    for (int y = 0; y < height_; ++y) std::reverse(&At(0, y), &At(0, y) + width_);
}

namespace {
// Overlaps of new pixel i's span [i * k, (i + 1) * k) with the old pixels, k = old / new size.
struct Span {
    int first = 0;
    // Share of each old pixel from `first` onward; they add up to 1 apart from rounding.
    std::vector<float> weights;
};
// From 3 to 2 pixels k is 1.5: new pixel 0 takes weights 0.667 and 0.333 from old 0 and 1, and new
// pixel 1 takes 0.333 and 0.667 from old 1 and 2. When enlarging, a span may lie inside a single
// old pixel, which is then repeated. `to` must be positive.
std::vector<Span> Spans(int from, int to) {
    const double k = static_cast<double>(from) / to;
    std::vector<Span> spans(static_cast<size_t>(to));
    for (int i = 0; i < to; ++i) {
        const double lo = i * k, hi = (i + 1) * k;
        Span& s = spans[static_cast<size_t>(i)];
        s.first = static_cast<int>(std::floor(lo));
        // The j < from test stops rounding in hi from reaching past the last old pixel.
        for (int j = s.first; j < from && j < hi; ++j)
            s.weights.push_back(static_cast<float>((std::min<double>(j + 1, hi) - std::max<double>(j, lo)) / k));
    }
    return spans;
}
}  // namespace

Image Image::Resized(int width, int height) const {
    Image out(width, height);
    const std::vector<Span> xs = Spans(width_, width), ys = Spans(height_, height);
    for (int y = 0; y < height; ++y) {
        const Span& sy = ys[static_cast<size_t>(y)];
        for (int x = 0; x < width; ++x) {
            const Span& sx = xs[static_cast<size_t>(x)];
            // Two sums are kept: r, g, b weighted by alpha for visible results, and pr, pg, pb by
            // area alone for clear ones. Averaging opaque red with clear black gives r = 0.5 and a
            // = 0.5, so the output is full red at half alpha.
            double r = 0, g = 0, b = 0, a = 0, pr = 0, pg = 0, pb = 0;
            for (size_t j = 0; j < sy.weights.size(); ++j)
                for (size_t i = 0; i < sx.weights.size(); ++i) {
                    const Rgba& p = At(sx.first + static_cast<int>(i), sy.first + static_cast<int>(j));
                    const double w = static_cast<double>(sx.weights[i]) * sy.weights[j], wa = w * p.a;
                    r += p.r * wa;
                    g += p.g * wa;
                    b += p.b * wa;
                    a += wa;
                    pr += p.r * w;
                    pg += p.g * w;
                    pb += p.b * w;
                }
            // A wholly transparent pixel keeps the colour under it, as a tinted sprite's clear edge wants.
            if (a > 1e-9)
                out.At(x, y) = {static_cast<float>(r / a), static_cast<float>(g / a), static_cast<float>(b / a),
                                static_cast<float>(a)};
            else out.At(x, y) = {static_cast<float>(pr), static_cast<float>(pg), static_cast<float>(pb), 0};
        }
    }
    return out;
}

void Image::WritePng(const std::string& path) const {
    // Transparent pixels take the colour of their visible neighbours (a few pixels deep), so filtering
    // at a sprite's edge blends toward the sprite's own colour and not toward black.
    std::vector<Rgba> out = pixels_;
    // Marks pixels whose colour may spread: visible ones at first, then those filled by earlier
    // passes.
    std::vector<bool> known(out.size());
    for (size_t i = 0; i < out.size(); ++i) known[i] = out[i].a > 0;
    constexpr int kBleedPasses = 4;
    for (int pass = 0; pass < kBleedPasses; ++pass) {
        // Each pass reads the old arrays and writes to copies, so colour advances one pixel per
        // pass; in place, it would run along the scan direction.
        std::vector<Rgba> next = out;
        std::vector<bool> nextKnown = known;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const size_t i = static_cast<size_t>(y) * width_ + x;
                if (known[i]) continue;
                float r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                        const size_t j = static_cast<size_t>(ny) * width_ + nx;
                        if (!known[j]) continue;
                        r += out[j].r, g += out[j].g, b += out[j].b, n += 1;
                    }
                }
                if (n > 0) {
                    // Alpha stays 0, so the bleed changes hidden colour but not the visible
                    // outline.
                    next[i] = {r / n, g / n, b / n, 0};
                    nextKnown[i] = true;
                }
            }
        }
        out.swap(next);
        known.swap(nextKnown);
    }
    std::vector<uint8_t> bytes(out.size() * 4);
    // Clamping comes before the cast, since a value above 255 would wrap round in a byte. 0.5
    // becomes 127.5 and rounds to 128.
    auto quantise = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
    for (size_t i = 0; i < out.size(); ++i) {
        bytes[i * 4 + 0] = quantise(out[i].r);
        bytes[i * 4 + 1] = quantise(out[i].g);
        bytes[i * 4 + 2] = quantise(out[i].b);
        bytes[i * 4 + 3] = quantise(out[i].a);
    }
    // The last argument is the row stride in bytes; a zero return means failure.
    if (!stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4)) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace feltline::assetgen
