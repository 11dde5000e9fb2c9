// Many seeded random shots on the real table, on demand: how many leave a ball outside the cushions,
// two balls overlapping at rest, a shot not at rest within 15 s, or a NaN.
//
//     bench_soak --benchmark_filter=Soak/10000    (shots; 50 per seed, seeds from 1000 up)
#include <benchmark/benchmark.h>

#include <iostream>

#include "tests/game/soak.h"

namespace {

constexpr int kShotsPerSeed = 50;

void Soak(benchmark::State& state) {
    const int shots = static_cast<int>(state.range(0));
    for (auto _ : state) {
        int played = 0, faulty = 0, notAtRest = 0, outside = 0, overlaps = 0, nans = 0;
        float longest = 0.f;
        for (uint64_t seed = 1000; played < shots; ++seed) {
            const auto r = feltline::tabletest::Soak(seed, std::min(kShotsPerSeed, shots - played));
            played += r.shots;
            longest = std::max(longest, r.longest);
            notAtRest += r.notAtRest;
            faulty += r.faultyShots;
            outside += r.firstFault.find("outside") != std::string::npos;
            overlaps += r.firstFault.find("overlap") != std::string::npos;
            nans += r.firstFault.find("NaN") != std::string::npos;
            if (!r.firstFault.empty()) std::cerr << "seed " << seed << ", " << r.firstFault << "\n";
        }
        state.counters["shots"] = played;
        state.counters["faulty"] = faulty;
        state.counters["outside"] = outside;
        state.counters["overlaps"] = overlaps;
        state.counters["notAtRest"] = notAtRest;
        state.counters["nan"] = nans;
        state.counters["longestRest_s"] = longest;
    }
}

}  // namespace

BENCHMARK(Soak)->Arg(200)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);
