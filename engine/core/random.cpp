#include "engine/core/random.h"

namespace eng {

uint64_t Random::state_ = 0x853c49e6748fea9bULL;

void Random::InitState(uint64_t seed) {
    state_ = 0;
    Next();
    state_ += seed;
    Next();
}

// PCG32 (XSH RR): small, fast and the same on every machine.
uint32_t Random::Next() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps every value equally likely.
    const uint32_t limit = UINT32_MAX - (UINT32_MAX % span);
    uint32_t r;
    do {
        r = Next();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + r % span);
}

float Random::value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float a, float b) { return a + (b - a) * value(); }

}  // namespace eng
