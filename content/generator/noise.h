// Deterministic randomness for the generator: every asset seeds its own generator from its name, so
// adding or reordering assets never changes the others, and tileable noise for cloth and wood.
#pragma once

#include <cstdint>
#include <string_view>

namespace feltline::assetgen {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    explicit Rng(std::string_view name);
    uint64_t Next();
    float Unit();                   // [0, 1)
    float Range(float a, float b);  // [a, b)
    int Int(int minInclusive, int maxExclusive);
    float Gaussian();  // mean 0, deviation 1

private:
    uint64_t state_;
};

uint64_t HashName(std::string_view name);

// Value noise on a lattice that repeats every periodX by periodY cells, so it tiles.
class TileNoise {
public:
    TileNoise(uint64_t seed, int periodX, int periodY);
    float At(float x, float y) const;  // about -1..1
    // Sum of octaves, each of double frequency and `gain` times the amplitude; still tileable.
    float Fbm(float x, float y, int octaves, float gain = 0.5f) const;

private:
    float Lattice(int x, int y, int px, int py) const;
    float AtPeriod(float x, float y, int px, int py) const;
    uint64_t seed_;
    int periodX_, periodY_;
};

}  // namespace feltline::assetgen
