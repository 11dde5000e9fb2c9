// The engine's random numbers: whole numbers in [a, b) with b excluded, fractions in [a, b] with both
// ends possible. One generator for the whole run, seedable so tests and replays repeat.
#pragma once

#include <cstdint>

namespace eng {

class Random {
public:
    static void InitState(uint64_t seed);
    // Whole number in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Fraction in [a, b], both ends included.
    static float Range(float a, float b);
    // Fraction in [0, 1].
    static float value();

private:
    static uint32_t Next();
    static uint64_t state_;
};

}  // namespace eng
