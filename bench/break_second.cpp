// One simulated second of a break on the real table: the engine's physics steps with the game's own
// per-step code (the cue ball's damping, scripted contact and break push, fifteen object balls' damping
// and roll, their collision and pocket handlers). Each iteration racks a fresh table, strikes the break
// (untimed) and times the first second of game time after the strike, ticked in frames of 1/60 s.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/log.h"
#include "tests/game/table_harness.h"

namespace {

using feltline::tabletest::Table;

void BM_BreakSecond(benchmark::State& state) {
    eng::Log::SetLevel(eng::LogLevel::Warning);
    for (auto _ : state) {
        state.PauseTiming();
        auto table = std::make_unique<Table>(5);
        table->game->aimEachFrame = false;  // the balls roll: the guide does not run in play
        table->Aim(0.f);
        table->game->shotsThisRack = 0;
        table->game->Shoot(1.f);
        state.ResumeTiming();
        table->engine.RunFor(1.f);
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
    state.SetLabel("CPU time per simulated second");
}
BENCHMARK(BM_BreakSecond)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
