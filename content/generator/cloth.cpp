// Felt for the cloth, the cloth patterns and the wood of the rails; all of them tile.
#include <cmath>
#include <numbers>
#include <string>

#include "content/generator/generator.h"
#include "content/generator/image.h"
#include "content/generator/noise.h"
#include "content/vocabulary/asset_names.h"

namespace feltline::assetgen {

namespace a = feltline::assets;
constexpr float kPi = std::numbers::pi_v<float>;

namespace {

float Wrap(float v, float period) { return v - period * std::floor(v / period); }

// Shortest offset between two coordinates on a torus of the given size.
float WrapDelta(float d, float size) { return d - size * std::round(d / size); }

// Felt, patterns and wood are drawn at this size and shrunk to the size they are shown at, so their fine
// detail averages out as the screen would see it.
constexpr int kDrawSize = 512;

// Felt: an even colour with soft mottling, fine grain and many short fibres lying in all directions.
Image Felt(std::string_view name, Rgba base) {
    const int n = kDrawSize;
    Rng rng(name);
    const TileNoise mottle(rng.Next(), 6, 6), grain(rng.Next(), 128, 128), nap(rng.Next(), 8, 96);
    Image img(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float u = static_cast<float>(x) / n, v = static_cast<float>(y) / n;
            const float k = 1.0f + 0.035f * mottle.Fbm(u * 6, v * 6, 3) + 0.03f * grain.At(u * 128, v * 128) +
                            0.02f * nap.At(u * 8, v * 96) + 0.012f * (rng.Unit() + rng.Unit() - 1.0f);
            img.At(x, y) = Scale(base, k);
        }
    }
    // Fibres: short strokes a shade lighter or darker, drawn across the tile's edges where they cross.
    const int fibres = n * n / 40;
    for (int i = 0; i < fibres; ++i) {
        const Vec2 c{rng.Range(0, n), rng.Range(0, n)};
        const float angle = rng.Range(0, kPi), length = rng.Range(2.5f, 9.0f);
        const Vec2 half = Vec2{std::cos(angle), std::sin(angle)} * (length * 0.5f);
        const bool light = rng.Unit() < 0.55f;
        const Rgba colour = Scale(base, light ? 1.22f : 0.72f);
        const float alpha = rng.Range(0.10f, 0.28f);
        const int reach = static_cast<int>(length * 0.5f) + 2;
        const Sdf fibre = Capsule(half * -1.0f, half, 0.35f);
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                const int px = static_cast<int>(c.x) + dx, py = static_cast<int>(c.y) + dy;
                const Vec2 p{WrapDelta(px + 0.5f - c.x, n), WrapDelta(py + 0.5f - c.y, n)};
                const float d = fibre(p);
                const float cover = Clamp01(0.5f - d);
                if (cover <= 0) continue;
                const int wx = static_cast<int>(Wrap(px, n)), wy = static_cast<int>(Wrap(py, n));
                img.Blend(wx, wy, WithAlpha(colour, alpha), cover);
            }
        }
    }
    return img.Resized(a::kClothTextureSize, a::kClothTextureSize);
}

// Coverage of a line of half width w at signed distance d, anti-aliased.
float Line(float d, float w) { return Clamp01(w + 0.5f - std::fabs(d)); }

// Distance from p to the nearest point of a square lattice of the given spacing (for dots and stars).
Vec2 CellLocal(Vec2 p, float spacing) {
    return {Wrap(p.x + spacing / 2, spacing) - spacing / 2, Wrap(p.y + spacing / 2, spacing) - spacing / 2};
}

Sdf Star(float outer, float inner) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : inner, t = -kPi / 2 + i * kPi / 5;
        points.push_back({r * std::cos(t), r * std::sin(t)});
    }
    return Polygon(points);
}

// Cloth patterns 1..10: white (or black) marks with low alpha, so they print on any cloth colour.
Image Pattern(int index) {
    const int n = kDrawSize;
    const float fn = static_cast<float>(n);
    Image img(n, n, {1, 1, 1, 0});
    const Rgba white{1, 1, 1, 1}, black{0, 0, 0, 1};
    const Sdf star = Star(13, 5.5f);
    const Sdf petal = Ellipse({0, -8.5f}, {4.5f, 7.5f});
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            float cover = 0, alpha = 0.2f;
            Rgba colour = white;
            switch (index) {
                case 1: {  // pinstripes
                    cover = Line(Wrap(p.x, 32) - 16, 0.6f);
                    alpha = 0.22f;
                    break;
                }
                case 2: {  // diamonds: two families of diagonal lines
                    cover = std::fmax(Line(Wrap(p.x + p.y, 64) - 32, 0.7f), Line(Wrap(p.x - p.y, 64) - 32, 0.7f));
                    alpha = 0.2f;
                    break;
                }
                case 3: {  // dots on a staggered grid
                    const Vec2 q = CellLocal(p, 32), r = CellLocal(p + Vec2{16, 16}, 32);
                    cover = Clamp01(0.5f - (std::fmin(Length(q), Length(r)) - 4.0f));
                    alpha = 0.22f;
                    break;
                }
                case 4: {  // checks, dark and light
                    const bool odd = (static_cast<int>(p.x / 64) + static_cast<int>(p.y / 64)) % 2 == 1;
                    colour = odd ? white : black;
                    cover = 1;
                    alpha = 0.06f;
                    break;
                }
                case 5: {  // honeycomb, squeezed a little so that 8 x 5 cells fill the tile exactly
                    const float w = fn / 8, h = fn / 5;  // pitch of the centred rectangular lattice
                    // Cell edges lie where the nearest and second-nearest lattice points are equally far.
                    float d1 = 1e9f, d2 = 1e9f;
                    const float ci = std::floor(p.x / w), cj = std::floor(p.y / h);
                    for (int j = -1; j <= 1; ++j) {
                        for (int i = -1; i <= 1; ++i) {
                            for (const Vec2 offset : {Vec2{0, 0}, Vec2{w / 2, h / 2}}) {
                                const Vec2 c{(ci + i) * w + offset.x, (cj + j) * h + offset.y};
                                const float d = Length(p - c);
                                if (d < d1) {
                                    d2 = d1;
                                    d1 = d;
                                } else if (d < d2) {
                                    d2 = d;
                                }
                            }
                        }
                    }
                    cover = Line((d2 - d1) * 0.5f, 0.8f);
                    alpha = 0.2f;
                    break;
                }
                case 6: {  // waves
                    const float wave = 7.0f * std::sin(2 * kPi * p.x * 4 / fn);
                    cover = Line(Wrap(p.y + wave, 32) - 16, 0.9f);
                    alpha = 0.2f;
                    break;
                }
                case 7: {  // stars on a staggered grid
                    const Vec2 q = CellLocal(p, 64), r = CellLocal(p + Vec2{32, 32}, 64);
                    cover = Clamp01(0.5f - std::fmin(star(q), star(r)));
                    alpha = 0.2f;
                    break;
                }
                case 8: {                    // overlapping scales: rows of rings, each row in front of the one above it
                    constexpr float r = 32;  // 16 rows and 8 columns fill the tile
                    const int top = static_cast<int>(std::floor(p.y / r)) + 1;
                    for (int j = top; j >= top - 2; --j) {
                        const float shift = ((j % 2) + 2) % 2 == 0 ? 0 : r;
                        const Vec2 q{Wrap(p.x - shift + r, 2 * r) - r, p.y - j * r};
                        const float d = Length(q);
                        if (d >= r + 0.5f) continue;
                        cover = std::fmax(Line(d - r, 0.8f),
                                          std::fmax(Line(d - r * 0.72f, 0.7f), Line(d - r * 0.44f, 0.7f)));
                        break;
                    }
                    alpha = 0.2f;
                    break;
                }
                case 9: {  // plaid: bands of two widths in both directions
                    const float bx = Line(Wrap(p.x, 128) - 64, 10) * 0.6f + Line(Wrap(p.x + 40, 128) - 64, 1.5f);
                    const float by = Line(Wrap(p.y, 128) - 64, 10) * 0.6f + Line(Wrap(p.y + 40, 128) - 64, 1.5f);
                    cover = Clamp01(bx + by);
                    colour = black;
                    alpha = 0.18f;
                    break;
                }
                default: {  // five-petal flowers on a staggered grid
                    const Vec2 q = CellLocal(p, 64), r = CellLocal(p + Vec2{32, 32}, 64);
                    float d = 1e9f;
                    for (const Vec2 c : {q, r}) {
                        for (int k = 0; k < 5; ++k) d = std::fmin(d, petal(Rotate(c, k * 2 * kPi / 5)));
                        d = std::fmax(d, -(Length(c) - 3.0f));  // an open centre
                    }
                    cover = Clamp01(0.5f - d);
                    alpha = 0.2f;
                    break;
                }
            }
            if (cover > 0) img.At(x, y) = WithAlpha(colour, alpha * cover);
        }
    }
    return img.Resized(a::kPatternTextureSize, a::kPatternTextureSize);
}

// Wood for the rails: growth rings along u, each a thin soft dark line of its own weight, over fine
// long streaks and open pores; a warm lacquered brown.
Image Wood() {
    const int n = kDrawSize;
    Rng rng(a::kWoodTexture);
    const TileNoise warp(rng.Next(), 2, 3), streaks(rng.Next(), 3, 512), pores(rng.Next(), 48, 512),
        figure(rng.Next(), 3, 10);
    constexpr int kRings = 12;  // growth rings across the tile (a whole number, so it tiles)
    float weight[kRings], place[kRings];
    for (int k = 0; k < kRings; ++k) {
        weight[k] = rng.Range(0.35f, 1.0f);
        place[k] = rng.Range(0.3f, 0.7f);
    }
    const Rgba dark = Hex(0x4A2312), light = Hex(0x8E5232), warm = Hex(0x7A4024);
    Image img(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float u = static_cast<float>(x) / n, v = static_cast<float>(y) / n;
            const float r = v * kRings + 0.35f * warp.Fbm(u * 2, v * 3, 3);
            const float ring = Wrap(r, static_cast<float>(kRings));
            const int k = static_cast<int>(ring) % kRings;
            const float off = (ring - std::floor(ring) - place[k]) / 0.07f;
            const float line = weight[k] * std::exp(-off * off);
            Rgba c = Mix(light, warm, Clamp01(0.5f + 0.6f * figure.Fbm(u * 3, v * 10, 2)));
            c = Mix(c, dark, 0.6f * line);
            c = Scale(c, 1.0f + 0.06f * streaks.Fbm(u * 3, v * 512, 2));
            const float pore = pores.At(u * 48, v * 512);
            if (pore > 0.55f) c = Scale(c, 1.0f - 0.5f * (pore - 0.55f));
            img.At(x, y) = c;
        }
    }
    return img.Resized(a::kWoodTextureWidth, a::kWoodTextureHeight);
}

}  // namespace

void MakeClothAndWood(Jobs& jobs, const std::string& root) {
    // 0 green, 1 blue, 2 wine red, untinted; 3 a light neutral felt for the tinted cloths.
    const unsigned bases[a::kClothTextureCount] = {0x23804A, 0x2462A8, 0x8A1E2E, 0xE2E2E2};
    for (int i = 0; i < a::kClothTextureCount; ++i) {
        const std::string name = a::Numbered(a::kClothTexturePrefix, i);
        jobs.Add([=, base = bases[i]] { Save(root, name, Felt(name, Hex(base))); });
    }
    for (int p = a::kFirstPattern; p <= a::kLastPattern; ++p) {
        jobs.Add([=] { Save(root, a::Numbered(a::kPatternTexturePrefix, p), Pattern(p)); });
    }
    jobs.Add([=] { Save(root, a::kWoodTexture, Wood()); });
}

}  // namespace feltline::assetgen
