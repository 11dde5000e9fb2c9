// Drawn frames of the real game at 1136x640 on the machine's GL (llvmpipe here), in an offscreen window:
//   BM_MenuFrame: the whole game scene as the program loads it, on the main menu with its swaying camera
//                 (the room, the patterned cloth, rails, pockets, balls and the menu's canvas);
//   BM_BreakFrame: the real table during the first two seconds of a break, seen from the aim view (the table
//                 harness: the game's 3D world and table components, without the in-game display).
// Each frame ticks the engine, swaps and waits for the GPU. The figure that counts is cpu_ms: the CPU time
// of every thread of the process (llvmpipe's raster threads included) over the frames drawn; wall_ms is
// the median frame's wall time; allocs the C++ allocations a frame (the engine's and the game's; the GL
// driver's own are not counted).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "content/resource_loading.h"
#include "content/vocabulary/names.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/physics/physics.h"
#include "engine/render/render_system.h"
#include "engine/render/window.h"
#include "tests/game/table_harness.h"

std::atomic<long> allocations{0};

namespace {

using namespace feltline;

constexpr int kWidth = 1136, kHeight = 640;
constexpr float kFrame = 1.f / 60.f;

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The benchmarks' window, opened once; null (and the benchmark skipped) when there is no GL.
eng::Window* BenchWindow(benchmark::State& state) {
    eng::Log::SetLevel(eng::LogLevel::Warning);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);  // no display needed; the same pixels as a window
    static std::unique_ptr<eng::Window> window = [] {
        eng::WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.visible = false;
        settings.vsync = false;
        return eng::Window::Open(settings);
    }();
    if (!window) state.SkipWithError("no GL window");
    return window.get();
}

// Times one frame per iteration: `frame` ticks the engine; then the swap and the wait for the GPU.
template <class F>
void TimeFrames(benchmark::State& state, eng::Window& window, eng::RenderSystem& renderer, const F& frame) {
    std::vector<double> wall;
    wall.reserve(static_cast<size_t>(state.max_iterations));
    double cpu = 0.0;
    const long allocationsBefore = allocations.load();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ProcessCpuSeconds();
        frame();
        window.Swap();
        renderer.Finish();
        cpu += ProcessCpuSeconds() - cpuStart;
        wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["allocs"] =
        static_cast<double>(allocations.load() - allocationsBefore) / static_cast<double>(wall.size());
    std::sort(wall.begin(), wall.end());
    state.counters["cpu_ms"] = cpu * 1000.0 / static_cast<double>(wall.size());
    state.counters["wall_ms"] = wall[wall.size() / 2];
    if (const char* path = std::getenv("FELTLINE_BENCH_PICTURE")) renderer.SaveScreenshot(path);
}

void BM_MenuFrame(benchmark::State& state) {
    eng::Window* window = BenchWindow(state);
    if (!window) return;
    eng::Screen::SetSize(window->drawableWidth(), window->drawableHeight());
    content::SetAssetFolder(FELTLINE_ASSET_DIR);
    eng::Engine engine;
    eng::PhysicsWorld physics(engine);
    eng::RenderSystem renderer(engine, window);
    engine.LoadScene(std::string(names::kGameScene));
    for (int i = 0; i < 240; ++i) engine.Tick(kFrame);  // start-up, uploads, the camera's glide to the menu
    renderer.Finish();
    TimeFrames(state, *window, renderer, [&] { engine.Tick(kFrame); });
}
BENCHMARK(BM_MenuFrame)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BreakFrame(benchmark::State& state) {
    eng::Window* window = BenchWindow(state);
    if (!window) return;
    tabletest::Table table(5);
    table.ShowAsInPlay();
    table.game->aimEachFrame = false;
    table.Aim(0.f);

    eng::RenderSystem renderer(table.engine, window);
    eng::Screen::SetSize(window->drawableWidth(), window->drawableHeight());
    // The aim view behind the cue ball, as the frame loop settles it.
    eng::Transform& anchor = table.scene->FindAny(names::kAimCameraAnchor)->transform();
    anchor.setPosition(table.CuePosition());
    anchor.setEulerAngles({30.f, 0.f, 0.f});
    eng::Transform& camera = *table.game->cameraTransform;
    camera.SetParent(&anchor, false);
    camera.setLocalPosition({0.f, 2.f, 30.f / -2.4f - 10.f});
    camera.setLocalRotation(eng::Quaternion::identity());
    for (int i = 0; i < 10; ++i) table.engine.Tick(kFrame);  // uploads
    renderer.Finish();

    table.game->shotsThisRack = 0;
    table.game->Shoot(1.f);
    TimeFrames(state, *window, renderer, [&] { table.engine.Tick(kFrame); });
}
BENCHMARK(BM_BreakFrame)->Iterations(120)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// Every C++ allocation of the process goes through here and is counted. (GCC takes the free in the
// replaced delete for a mismatch with the replaced new.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
