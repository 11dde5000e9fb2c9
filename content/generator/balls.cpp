// Ball maps for the 3D balls and the ball icons of the in-game display.
#include <cmath>
#include <numbers>

#include "content/generator/ball_surface.h"
#include "content/generator/generator.h"
#include "content/vocabulary/asset_names.h"

namespace feltline::assetgen {

namespace a = feltline::assets;
constexpr float kPi = std::numbers::pi_v<float>;

namespace {

// Treats the map as longitude across and latitude down, and averages kSub x kSub directions per
// pixel. Columns go once round the ball, so the left and right edges meet.
Image BallMap(const BallSurface& surface) {
    const int w = a::kBallTextureWidth, h = a::kBallTextureHeight;
    Image img(w, h);
    constexpr int kSub = 2;  // samples per pixel along each axis
    // One row spans kPi / h radians, so edges are smoothed over half a row, the same step as
    // between two samples down the map.
    const float edge = kPi / h * 0.5f;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    const float u = (x + (sx + 0.5f) / kSub) / w, v = (y + (sy + 0.5f) / kSub) / h;
                    // For example, u = 0.75 and v = 0.5 give phi = 3 * kPi / 2 and lat = 0, so d =
                    // (1, 0, 0), the +x side; v = 0 gives +y. The cos(lat) factor keeps d at unit
                    // length, which At requires.
                    const float phi = 2 * kPi * u, lat = kPi / 2 - kPi * v;
                    const Vec3 d{-std::sin(phi) * std::cos(lat), std::sin(lat), std::cos(phi) * std::cos(lat)};
                    const Rgba c = surface.At(d, edge);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
                }
            }
            const float k = 1.0f / (kSub * kSub);
            img.At(x, y) = {sum.r * k, sum.g * k, sum.b * k, 1};
        }
    }
    return img;
}

// Icons are drawn at this size and shrunk to theirs: the same edges and highlights at any icon size.
constexpr int kIconDrawSize = 128;

Image BallIcon(int slot) {
    const float s = kIconDrawSize;
    Image img(kIconDrawSize, kIconDrawSize);
    const Vec2 mid{s / 2, s / 2};
    if (slot <= a::kLastBallNumber) {
        DrawShadedBall(img, BallSurface(LookOf(0, slot)), mid, s * 0.44f, -0.18f, 0.12f);
    } else if (slot == a::kBallIconSolids || slot == a::kBallIconStripes) {
        // Three balls of the group, without numbers: the icon stands for the group, not a ball. Only the
        // variant game shows a group as a whole, so its icons are drawn from the variant's ball set.
        constexpr int kVariantSet = 1;
        const int first = slot == a::kBallIconSolids ? 1 : 9;
        const float r = s * 0.27f;
        const Vec2 spots[3] = {{s * 0.30f, s * 0.66f}, {s * 0.70f, s * 0.66f}, {s * 0.50f, s * 0.34f}};
        for (int i = 0; i < 3; ++i) {
            BallLook look = LookOf(kVariantSet, first + i);
            look.number = 0;
            DrawShadedBall(img, BallSurface(look), spots[i], r, kPi / 2 + 0.3f * i, 0.25f);
        }
    } else if (slot == a::kBallIconEightBall) {
        // The eight ball in a gold ring: the ball that wins the frame.
        img.Fill(Ring(mid, s * 0.45f, s * 0.035f), Hex(0xE8B730));
        DrawShadedBall(img, BallSurface(LookOf(0, 8)), mid, s * 0.37f, -0.1f, 0.1f);
    } else {
        // The empty slot: a dark socket with a faint rim.
        img.Fill(Circle(mid, s * 0.42f),
                 Linear({0, s * 0.1f}, Hex(0x0A0A0A, 0.55f), {0, s * 0.9f}, Hex(0x303030, 0.45f)));
        img.Fill(Ring(mid, s * 0.42f, s * 0.012f), Hex(0xFFFFFF, 0.35f));
    }
    return img.Resized(a::BallIconSize(slot), a::BallIconSize(slot));
}

}  // namespace

void MakeBallTextures(Jobs& jobs, const std::string& root) {
    for (int set = 0; set < a::kBallSetCount; ++set) {
        for (int n = a::kFirstBallNumber; n <= a::kLastBallNumber; ++n) {
            jobs.Add(
                [=] { Save(root, a::Numbered(a::kBallTexturePrefix[set], n), BallMap(BallSurface(LookOf(set, n)))); });
        }
    }
    jobs.Add([=] { Save(root, a::kCueBallTexture, BallMap(BallSurface(LookOf(0, 0)))); });
}

void MakeBallIcons(Jobs& jobs, const std::string& root) {
    for (int i = 0; i < a::kBallIconCount; ++i) {
        const int number = a::kBallIconFirst + i;
        // The same number names the file and selects the drawing, so the two cannot drift apart.
        jobs.Add([=] { Save(root, a::Numbered(a::kBallIconPrefix, number), BallIcon(number)); });
    }
}

}  // namespace feltline::assetgen
