#include "content/generator/ball_surface.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/generator/font.h"

namespace feltline::assetgen {

namespace {
// Proportions of a real ball: the number disc is a little under half the ball's diameter across, and
// the stripe covers the middle third of the height.
constexpr float kDiscAngle = 0.44f;              // angular radius of the disc, radians
constexpr float kStripeAngle = 0.52f;            // half height of the stripe, as a latitude
constexpr float kSpotAngle = 0.105f;             // the cue ball's red spots
constexpr float kGlyphCapPixels = 96;            // about twice the size it has on a map or an icon
constexpr float kGlyphShareOfDisc = 0.60f;       // cap height of the number over the disc's diameter
constexpr float kGlyphWidthShareOfDisc = 0.80f;  // widest a number may be, over the disc's diameter

const Rgba kIvory = Hex(0xF4F0E4);
const Rgba kNumberInk = Hex(0x161616);
const Rgba kSpotRed = Hex(0xC8202A);

float Coverage(float angle, float limit, float edge) { return 1.0f - SmoothStep(limit - edge, limit + edge, angle); }
// Coverage of a round mark of angular radius `limit` around unit direction `centre`.
float MarkCoverage(Vec3 d, Vec3 centre, float limit, float edge) {
    const float cosine = Dot(d, centre);
    if (cosine < std::cos(limit + edge)) return 0;  // cheap rejection before the arc cosine
    return Coverage(std::acos(std::fmin(1.0f, cosine)), limit, edge);
}
}  // namespace

Vec3 Normalised(Vec3 v) {
    const float l = std::sqrt(Dot(v, v));
    return l > 0 ? v * (1.0f / l) : v;
}
Vec3 RotateX(Vec3 v, float a) {
    const float c = std::cos(a), s = std::sin(a);
    return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}
Vec3 RotateY(Vec3 v, float a) {
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}
Vec3 RotateZ(Vec3 v, float a) {
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

BallLook LookOf(int set, int number) {
    if (number == 0) return {BallKind::Cue, kIvory, 0};
    // Classic colours of balls 1-8; 9-15 repeat 1-7 as stripes.
    static const unsigned kClassic[8] = {0xF5C000, 0x1C3FA8, 0xD41E26, 0x4A2A88,
                                         0xF06A1A, 0x0D7A3E, 0x7A1C1C, 0x141414};
    if (number == 8) return {BallKind::Solid, Hex(kClassic[7]), 8};
    if (set == 0) {
        const int base = number > 8 ? number - 8 : number;
        return {number > 8 ? BallKind::Stripe : BallKind::Solid, Hex(kClassic[base - 1]), number};
    }
    // The variant game's set: plain reds for balls 1-7, plain yellows for 9-15, no numbers.
    return {BallKind::Solid, number < 8 ? Hex(0xC2132B) : Hex(0xF2C41A), 0};
}

BallSurface::BallSurface(const BallLook& look)
    : look_(look),
      glyph_(look.number > 0 ? Font::Get(Font::Weight::Bold).Render(std::to_string(look.number), kGlyphCapPixels, 4)
                             : Image(1, 1, {1, 1, 1, 0})) {
    // Mask pixels per unit of disc radius; two-digit numbers shrink until they fit the disc.
    const float discPixels = kGlyphCapPixels / kGlyphShareOfDisc;
    const float widest = discPixels * kGlyphWidthShareOfDisc;
    glyphScale_ = discPixels / 2.0f * std::fmax(1.0f, (glyph_.Width() - 8) / widest);
}

Rgba BallSurface::At(Vec3 d, float edge) const {
    if (look_.kind == BallKind::Cue) {
        static const Vec3 kSpots[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        float spot = 0;
        for (const Vec3& s : kSpots) spot = std::fmax(spot, MarkCoverage(d, s, kSpotAngle, edge));
        return Mix(look_.colour, kSpotRed, spot);
    }
    Rgba c = look_.colour;
    if (look_.kind == BallKind::Stripe) {
        const float lat = std::asin(std::fmax(-1.0f, std::fmin(1.0f, d.y)));
        c = Mix(kIvory, look_.colour, Coverage(std::fabs(lat), kStripeAngle, edge));
    }
    if (look_.number == 0) return c;
    // Two discs, at +x and -x, each with the number upright for someone looking at it from outside.
    for (int side = 0; side < 2; ++side) {
        const float sx = side == 0 ? 1.0f : -1.0f;
        const Vec3 centre{sx, 0, 0};
        const float disc = MarkCoverage(d, centre, kDiscAngle, edge);
        if (disc <= 0) continue;
        c = Mix(c, kIvory, disc);
        // The disc's own plane: right is centre x up, up is +y.
        const float gx = d.z * sx, gy = d.y;
        const float unit = glyphScale_ / std::sin(kDiscAngle);
        const float mx = glyph_.Width() * 0.5f + gx * unit, my = glyph_.Height() * 0.5f - gy * unit;
        const float ink = glyph_.Sample(mx, my).a;
        c = Mix(c, kNumberInk, ink * disc);
    }
    return c;
}

void DrawShadedBall(Image& img, const BallSurface& surface, Vec2 centre, float radius, float turn, float tilt) {
    const Vec3 light = Normalised({-0.55f, 0.75f, 0.45f});  // from the upper left, in front
    const Vec3 half = Normalised(light + Vec3{0, 0, 1});
    constexpr int kSub = 3;
    const int x0 = static_cast<int>(centre.x - radius - 2), x1 = static_cast<int>(centre.x + radius + 2);
    const int y0 = static_cast<int>(centre.y - radius - 2), y1 = static_cast<int>(centre.y + radius + 2);
    // Soft contact shadow first, so the ball sits on whatever is behind it.
    img.Shadow(Ellipse(centre + Vec2{radius * 0.06f, radius * 0.1f}, {radius * 0.98f, radius * 0.98f}),
               {0, 0, 0, 0.35f}, radius * 0.08f);
    for (int py = std::max(0, y0); py < std::min(img.Height(), y1); ++py) {
        for (int px = std::max(0, x0); px < std::min(img.Width(), x1); ++px) {
            Rgba sum{0, 0, 0, 0};
            int inside = 0;
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    const float vx = (px + (sx + 0.5f) / kSub - centre.x) / radius;
                    const float vy = -(py + (sy + 0.5f) / kSub - centre.y) / radius;
                    const float r2 = vx * vx + vy * vy;
                    if (r2 >= 1) continue;
                    const Vec3 n{vx, vy, std::sqrt(1 - r2)};  // view space: x right, y up, z to the viewer
                    // View to ball: screen right is the disc's right (+z), up is +y, depth is +x.
                    Vec3 b{n.z, n.y, n.x};
                    b = RotateY(RotateZ(b, tilt), turn);
                    Rgba c = surface.At(b, 0.02f);
                    const float diffuse = 0.32f + 0.68f * std::fmax(0.0f, Dot(n, light));
                    const float spec = std::pow(std::fmax(0.0f, Dot(n, half)), 80.0f) * 0.8f;
                    const float rim = 1.0f - 0.25f * std::pow(1.0f - n.z, 3.0f);
                    c = {c.r * diffuse * rim + spec, c.g * diffuse * rim + spec, c.b * diffuse * rim + spec, 1};
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
                    ++inside;
                }
            }
            if (inside == 0) continue;
            const float k = 1.0f / inside;
            img.Blend(px, py, {sum.r * k, sum.g * k, sum.b * k, 1}, static_cast<float>(inside) / (kSub * kSub));
        }
    }
}

}  // namespace feltline::assetgen
