// The computer opponent at each strength: whole frames headless on the game's own scene against a scripted
// human, over a fixed set of seeded racks of the three games the computer plays. Reports, for the
// computer's shots after its break, the balls potted per shot and the share of shots that pot legally
// and keep the table; the share of its plain, aimed and cushion shots; and the game time and the CPU time
// from the start of a computer turn to its strike. A regression measure: the stronger strength must pot
// more than the weaker.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "tests/support/played_match.h"

namespace {

using feltline::testing::PlayedMatch;

constexpr int kSeeds = 10;
constexpr int kMaxShots = 240;

void BM_ComputerFrames(benchmark::State& state) {
    eng::Log::SetLevel(eng::LogLevel::Warning);
    const int difficulty = static_cast<int>(state.range(0));
    double shots = 0, pots = 0, scoring = 0, breaks = 0, turns = 0, gameSeconds = 0, cpuSeconds = 0, frames = 0,
           decided = 0;
    std::array<double, 3> kinds{};
    for (auto _ : state) {
        for (int gameType = 0; gameType < 3; ++gameType)
            for (int seed = 1; seed <= kSeeds; ++seed) {
                PlayedMatch match(static_cast<uint64_t>(100 * gameType + seed));
                match.Start(gameType, difficulty);
                const PlayedMatch::Result r = match.PlayFrame(kMaxShots);
                shots += r.computerShots;
                pots += r.computerPots;
                scoring += r.computerScoringShots;
                breaks += r.computerBreaks;
                turns += r.computerShots;
                gameSeconds += r.gameSecondsThinking;
                cpuSeconds += r.cpuSecondsThinking;
                for (int k = 0; k < 3; ++k) kinds[k] += r.kinds[k];
                ++frames;
                decided += r.decided;
            }
    }
    state.counters["pots_per_shot"] = pots / (shots - breaks);
    state.counters["scoring_share"] = scoring / (shots - breaks);
    state.counters["plain_share"] = kinds[0] / shots;
    state.counters["aimed_share"] = kinds[1] / shots;
    state.counters["cushion_share"] = kinds[2] / shots;
    state.counters["game_s_per_turn"] = gameSeconds / turns;
    state.counters["cpu_ms_per_turn"] = 1000.0 * cpuSeconds / turns;
    state.counters["shots_per_frame"] = shots / frames;
    state.counters["frames_decided"] = decided / frames;
    state.SetLabel("difficulty " + std::to_string(difficulty));
}
BENCHMARK(BM_ComputerFrames)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kSecond)->MeasureProcessCPUTime();

}  // namespace
