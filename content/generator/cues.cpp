// The six cue sticks, as maps for a long cylinder: u round the shaft, v from the tip (top) to the butt.
#include <cmath>
#include <string>

#include "content/generator/generator.h"
#include "content/generator/image.h"
#include "content/generator/noise.h"
#include "content/vocabulary/asset_names.h"

namespace feltline::assetgen {

namespace a = feltline::assets;

namespace {

struct CueStyle {
    unsigned forearm, points, veneer, ring, wrap, butt, inlay;
    bool linenWrap;   // woven linen rather than smooth leather
    bool buttInlays;  // diamonds round the butt sleeve
};

// Where each part ends, as a share of the length from the tip.
constexpr float kTipEnd = 0.007f, kFerruleEnd = 0.024f, kShaftEnd = 0.50f, kJointEnd = 0.512f;
constexpr float kForearmEnd = 0.72f, kWrapStart = 0.73f, kWrapEnd = 0.88f, kButtStart = 0.89f;
constexpr float kBumperStart = 0.99f;
constexpr float kPointTip = 0.555f;  // how far toward the tip the inlaid points reach
constexpr int kPoints = 4;

// Drawn this wide and shrunk round the shaft to the picture's width, so the inlaid points keep their edges.
constexpr int kDrawWidth = 128;

Image Cue(int index, const CueStyle& style) {
    const int w = kDrawWidth, h = a::kCueTextureHeight;
    const std::string name = a::Numbered(a::kCueTexturePrefix, index);
    Rng rng(name);
    const TileNoise grain(rng.Next(), 4, 256), figure(rng.Next(), 2, 24);
    Image img(w, h);
    const Rgba maple = Hex(0xE9D3A5), chalk = Hex(0x2E5E9E), ferrule = Hex(0xF3F1EA), bumper = Hex(0x141414);

    // One point: a long triangle from the forearm's end toward the tip, with a veneer border round it.
    std::vector<Sdf> points;
    for (int i = 0; i < kPoints; ++i) {
        const float cu = (i + 0.5f) * w / kPoints, half = w / kPoints * 0.36f;
        points.push_back(Polygon({{cu - half, kForearmEnd * h}, {cu, kPointTip * h}, {cu + half, kForearmEnd * h}}));
    }
    auto pointDistance = [&](Vec2 p) {
        float d = 1e9f;
        for (const Sdf& s : points) d = std::fmin(d, s(p));
        return d;
    };
    for (int y = 0; y < h; ++y) {
        const float v = (y + 0.5f) / h;
        for (int x = 0; x < w; ++x) {
            const float u = (x + 0.5f) / w;
            const Vec2 p{x + 0.5f, y + 0.5f};
            const float woodGrain = grain.Fbm(u * 4, v * 256, 2);
            Rgba c;
            if (v < kTipEnd) {
                c = Scale(chalk, 1.0f + 0.08f * rng.Gaussian() / 3);
            } else if (v < kFerruleEnd) {
                c = ferrule;
            } else if (v < kShaftEnd) {
                c = Scale(maple, 1.0f + 0.05f * woodGrain);
            } else if (v < kJointEnd) {
                c = Hex(style.ring);
                // A thin dark seam where the two halves of the cue screw together.
                if (std::fabs(v - (kShaftEnd + kJointEnd) / 2) * h < 1.0f) c = Scale(c, 0.4f);
            } else if (v < kForearmEnd) {
                c = Scale(Hex(style.forearm), 1.0f + 0.08f * woodGrain + 0.05f * figure.At(u * 2, v * 24));
                const float d = pointDistance(p);
                const float veneer = Clamp01(0.5f - (d - 2.2f));
                c = Mix(c, Hex(style.veneer), veneer);
                c = Mix(c, Scale(Hex(style.points), 1.0f + 0.05f * woodGrain), Clamp01(0.5f - (d + 1.2f)));
            } else if (v < kWrapStart) {
                c = Hex(style.ring);
            } else if (v < kWrapEnd) {
                const Rgba base = Hex(style.wrap);
                if (style.linenWrap) {
                    // Woven linen: a diagonal twill of threads.
                    const float t = std::fmod(std::fabs(x * 1.0f + y * 0.5f), 6.0f);
                    c = Scale(base, 0.85f + 0.3f * SmoothStep(0.0f, 3.0f, t) * (1 - SmoothStep(3.0f, 6.0f, t)));
                } else {
                    c = Scale(base, 1.0f + 0.06f * grain.At(u * 8, v * 128) + 0.04f * rng.Gaussian() / 3);
                }
            } else if (v < kButtStart) {
                c = Hex(style.ring);
            } else if (v < kBumperStart) {
                c = Scale(Hex(style.butt), 1.0f + 0.07f * woodGrain);
                if (style.buttInlays) {
                    // Diamonds round the sleeve, one under each point.
                    const float cv = (kButtStart + kBumperStart) / 2 * h;
                    for (int i = 0; i < kPoints; ++i) {
                        const float cu = (i + 0.5f) * w / kPoints;
                        const Vec2 q{std::fabs(p.x - cu) / 9.0f, std::fabs(p.y - cv) / 30.0f};
                        const float d = (q.x + q.y - 1.0f) * 9.0f;
                        c = Mix(c, Hex(style.inlay), Clamp01(0.5f - d));
                    }
                }
            } else {
                c = bumper;
            }
            img.At(x, y) = c;
        }
    }
    return img.Resized(a::kCueTextureWidth, a::kCueTextureHeight);
}

}  // namespace

void MakeCueTextures(Jobs& jobs, const std::string& root) {
    // forearm, points, veneer, ring, wrap, butt, inlay, linen, inlays
    const CueStyle styles[a::kCueCount] = {
        {0x21160F, 0xE6CF9C, 0xF2F2F2, 0xF0EEE8, 0x1A1A1A, 0x21160F, 0xF0EEE8, true, false},   // ebony
        {0x5C3722, 0xD9BE8A, 0x1A1A1A, 0xE8E4D8, 0xA27446, 0x5C3722, 0xE8E4D8, false, false},  // walnut
        {0x9C1B24, 0x141414, 0xE0E0E0, 0xC9CCD1, 0x161616, 0x9C1B24, 0xC9CCD1, true, false},   // crimson
        {0x1F4E8C, 0xF1F1F1, 0x111111, 0xC9CCD1, 0x4F5358, 0x1F4E8C, 0xF1F1F1, true, true},    // ocean
        {0x165C3A, 0xD9A935, 0x111111, 0xD9A935, 0x141414, 0x165C3A, 0xD9A935, false, true},   // emerald
        {0x0E0E12, 0xD8AA3A, 0xF4EEDC, 0xD8AA3A, 0x3B1F52, 0x0E0E12, 0xEDE6F0, false, true},   // the special cue
    };
    for (int i = 0; i < a::kCueCount; ++i) {
        jobs.Add([=, style = styles[i]] { Save(root, a::Numbered(a::kCueTexturePrefix, i), Cue(i, style)); });
    }
}

}  // namespace feltline::assetgen
