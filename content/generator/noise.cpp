/*
 * Turns strings and lattice coordinates into repeatable numbers through one shared bit mixer,
 * SplitMix. Rng advances a counter and mixes it, so its results depend on the order of calls;
 * TileNoise hashes each lattice corner afresh and can be sampled in any order.
 */
#include "content/generator/noise.h"

#include <cmath>

namespace feltline::assetgen {

namespace {
uint64_t SplitMix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}
}  // namespace

uint64_t HashName(std::string_view name) {
    uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
    for (char c : name) {
        // Plain char may be signed; without the cast, bytes above 127 would sign-extend and hash
        // differently between platforms.
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return SplitMix(h);
}

Rng::Rng(std::string_view name) : state_(HashName(name)) {}

uint64_t Rng::Next() {
    state_ += 0x9e3779b97f4a7c15ull;
    return SplitMix(state_);
}

// The top 24 bits fit a float exactly, so the largest result is 1 - 2^-24 and never rounds up to
// 1.
float Rng::Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
float Rng::Range(float a, float b) { return a + (b - a) * Unit(); }
int Rng::Int(int lo, int hi) {
    // An empty range returns without drawing, so the state does not advance.
    if (hi <= lo) return lo;
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo));
}
float Rng::Gaussian() {
    // Irwin-Hall: the sum of 12 uniforms, exact enough for texture grain and dither.
    float s = 0;
    for (int i = 0; i < 12; ++i) s += Unit();
    // Twelve uniforms have mean 6 and variance 12 * 1/12 = 1.
    return s - 6.0f;
}

TileNoise::TileNoise(uint64_t seed, int periodX, int periodY) : seed_(seed), periodX_(periodX), periodY_(periodY) {}

float TileNoise::Lattice(int x, int y, int px, int py) const {
    // % keeps the dividend's sign: with px 8, x = -1 gives -1, then 7.
    x = ((x % px) + px) % px;
    y = ((y % py) + py) % py;
    const uint64_t key =
        (static_cast<uint64_t>(px) << 48) ^ (static_cast<uint64_t>(x) << 24) ^ static_cast<uint64_t>(y);
    const uint64_t h = SplitMix(seed_ ^ SplitMix(key));
    return static_cast<float>(h >> 40) / static_cast<float>(1ull << 23) - 1.0f;
}

float TileNoise::AtPeriod(float x, float y, int px, int py) const {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    // The quintic fade has zero slope and curvature at 0 and 1, hiding creases at cell edges.
    tx = tx * tx * tx * (tx * (tx * 6 - 15) + 10);
    ty = ty * ty * ty * (ty * (ty * 6 - 15) + 10);
    const float a = Lattice(ix, iy, px, py), b = Lattice(ix + 1, iy, px, py);
    const float c = Lattice(ix, iy + 1, px, py), d = Lattice(ix + 1, iy + 1, px, py);
    const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float TileNoise::At(float x, float y) const { return AtPeriod(x, y, periodX_, periodY_); }

float TileNoise::Fbm(float x, float y, int octaves, float gain) const {
    float sum = 0, amplitude = 1, norm = 0;
    int px = periodX_, py = periodY_;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * AtPeriod(x, y, px, py);
        norm += amplitude;
        amplitude *= gain;
        x *= 2;
        y *= 2;
        // Periods double with the coordinates, so every octave still repeats over the base tile.
        px *= 2;
        py *= 2;
    }
    // Keeps the range independent of octaves and gain: three octaves at 0.5 divide by 1.75.
    return sum / norm;
}

}  // namespace feltline::assetgen
