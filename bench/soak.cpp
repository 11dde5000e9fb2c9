// Many seeded random shots on the real table, on demand: how many leave a ball outside the cushions, two
// balls overlapping at rest, a shot not at rest within 15 s, or a NaN; and, for the record, how many end
// with a ball resting over a pocket's drawn hole.
//
//     bench_soak --benchmark_filter=Soak/10000    (shots; 50 per seed, seeds from 1000 up)
//
// The seeds are shared among worker processes (the engine is one per process); FELTLINE_SOAK_WORKERS sets
// how many (default 6). Each faulty seed is printed with its first fault.
#include "tests/game/soak.h"

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "engine/core/log.h"

namespace {

constexpr int kShotsPerSeed = 50;
constexpr uint64_t kFirstSeed = 1000;

struct Totals {
    long shots = 0, faultySeeds = 0, outside = 0, overHole = 0 /* shots */, overlaps = 0, notAtRest = 0, nan = 0;
    double longest = 0.0;
};

// One worker: every `workers`-th seed from its own; one line per seed on `out`.
[[noreturn]] void Worker(int index, int workers, int seeds, int out) {
    eng::Log::SetStderr(false);
    for (int s = index; s < seeds; s += workers) {
        const auto r = feltline::tabletest::Soak(kFirstSeed + static_cast<uint64_t>(s), kShotsPerSeed);
        const std::string& f = r.firstFault;
        std::ostringstream line;
        line << kFirstSeed + s << ' ' << r.shots << ' ' << r.longest << ' ' << r.notAtRest << ' '
             << (f.find("outside") != std::string::npos) << ' ' << r.restsOverAHole << ' '
             << (f.find("overlap") != std::string::npos) << ' ' << (f.find("NaN") != std::string::npos) << ' ' << f
             << '\n';
        const std::string text = line.str();
        if (write(out, text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(2);
    }
    _exit(0);
}

Totals Run(int shots) {
    const char* env = std::getenv("FELTLINE_SOAK_WORKERS");
    const int workers = env && std::atoi(env) > 0 ? std::atoi(env) : 6;
    const int seeds = (shots + kShotsPerSeed - 1) / kShotsPerSeed;
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    std::vector<pid_t> children;
    for (int w = 0; w < workers; ++w) {
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            Worker(w, workers, seeds, fds[1]);
        }
        children.push_back(pid);
    }
    close(fds[1]);
    Totals t;
    FILE* in = fdopen(fds[0], "r");
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, in)) {
        std::istringstream line(buffer);
        long seed, played, notAtRest, outside, overHole, overlap, nan;
        double longest;
        line >> seed >> played >> longest >> notAtRest >> outside >> overHole >> overlap >> nan;
        std::string fault;
        std::getline(line >> std::ws, fault);
        t.shots += played;
        t.longest = std::max(t.longest, longest);
        t.notAtRest += notAtRest;
        t.outside += outside;
        t.overHole += overHole;  // shots, not seeds
        t.overlaps += overlap;
        t.nan += nan;
        if (!fault.empty()) {
            ++t.faultySeeds;
            std::cerr << "seed " << seed << ", " << fault << "\n";
        }
    }
    fclose(in);
    for (pid_t pid : children) waitpid(pid, nullptr, 0);
    return t;
}

void Soak(benchmark::State& state) {
    for (auto _ : state) {
        const Totals t = Run(static_cast<int>(state.range(0)));
        state.counters["shots"] = static_cast<double>(t.shots);
        state.counters["faultySeeds"] = static_cast<double>(t.faultySeeds);
        state.counters["outside"] = static_cast<double>(t.outside);
        state.counters["shotsEndingOverAHole"] = static_cast<double>(t.overHole);
        state.counters["overlaps"] = static_cast<double>(t.overlaps);
        state.counters["notAtRest"] = static_cast<double>(t.notAtRest);
        state.counters["nan"] = static_cast<double>(t.nan);
        state.counters["longestRest_s"] = t.longest;
    }
}

}  // namespace

BENCHMARK(Soak)->Arg(200)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
