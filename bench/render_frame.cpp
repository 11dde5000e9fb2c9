// One drawn frame at 1280x720 of a table with 16 glossy balls, contact shadows, a cue and two lights, on
// the machine's GL (llvmpipe here). Reports the median frame time over 300 frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"

namespace {

using namespace eng;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kFrames = 300;
constexpr int kBalls = 16;
constexpr float kBallRadius = 0.5f;  // world units

MeshRenderer& Add(Scene& s, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                  Vector3 position, Transform* parent = nullptr) {
    GameObject& go = s.CreateObject(name, parent);
    go.transform().setPosition(position);
    go.AddComponent<MeshFilter>().mesh = std::move(mesh);
    auto& r = go.AddComponent<MeshRenderer>();
    r.setSharedMaterial(std::move(material));
    return r;
}

void BuildTable(Scene& s) {
    GameObject& camera = s.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().setPosition({0.f, 22.f, -26.f});
    camera.transform().setEulerAngles({38.f, 0.f, 0.f});
    camera.AddComponent<Camera>().fieldOfView = 45.f;

    GameObject& key = s.CreateObject("Key Light");
    key.transform().setEulerAngles({60.f, 20.f, 0.f});
    key.AddComponent<Light>();
    GameObject& lamp = s.CreateObject("Lamp");
    lamp.transform().setPosition({0.f, 12.f, 0.f});
    Light& point = lamp.AddComponent<Light>();
    point.type = LightType::Point;
    point.range = 40.f;
    point.intensity = 0.4f;

    auto cloth = std::make_shared<Material>(Color(0.1f, 0.5f, 0.25f));
    cloth->specular = 0.05f;
    auto wood = std::make_shared<Material>(Color(0.35f, 0.18f, 0.08f));
    Add(s, "Floor", Mesh::Plane(120.f, 120.f), std::make_shared<Material>(Color(0.2f, 0.2f, 0.22f)), {0.f, -6.f, 0.f});
    Add(s, "Cloth", Mesh::Plane(40.f, 20.f), cloth, {});
    Add(s, "Frame", Mesh::Box({44.f, 2.f, 24.f}), wood, {0.f, -1.01f, 0.f});
    const Vector3 rails[][2] = {{{0.f, 0.5f, 10.75f}, {40.f, 1.f, 1.5f}}, {{0.f, 0.5f, -10.75f}, {40.f, 1.f, 1.5f}},
                                {{20.75f, 0.5f, 0.f}, {1.5f, 1.f, 20.f}}, {{-20.75f, 0.5f, 0.f}, {1.5f, 1.f, 20.f}}};
    for (const auto& rail : rails) Add(s, "Cushion", Mesh::Box(rail[1]), cloth, rail[0]);

    auto sphere = Mesh::Sphere(kBallRadius, 32, 16);
    for (int i = 0; i < kBalls; ++i) {
        auto material = std::make_shared<Material>(Color::Lerp(Color(0.9f, 0.8f, 0.1f), Color(0.7f, 0.1f, 0.2f), i / 15.f));
        material->glossiness = 0.8f;
        material->specular = 0.6f;
        // A rack of 15 in a triangle and the cue ball in front.
        int row = 0, inRow = i;
        while (inRow > row) inRow -= ++row;
        const Vector3 p = i == kBalls - 1 ? Vector3(-10.f, kBallRadius, 0.f)
                                          : Vector3(8.f + row * 0.87f, kBallRadius, (inRow - row * 0.5f) * 1.02f);
        Add(s, "Ball", sphere, material, p).contactShadow = true;
    }
    GameObject& cue = s.CreateObject("Cue");
    cue.transform().setPosition({-10.6f, kBallRadius + 0.3f, 0.f});
    cue.transform().setEulerAngles({-5.f, 270.f, 0.f});
    Add(s, "Shaft", Mesh::TaperedCylinder(0.18f, 0.08f, 16.f, 24), wood, cue.transform().position(), &cue.transform())
        .transform()
        .setLocalEulerAngles({0.f, 0.f, 0.f});
}

void BM_RenderFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);  // no display needed; the same pixels as a window
    WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.visible = false;
    settings.vsync = false;
    auto window = Window::Open(settings);
    if (!window) {
        state.SkipWithError("no GL window");
        return;
    }
    Screen::SetSize(window->drawableWidth(), window->drawableHeight());
    RenderSystem renderer(window.get());  // outlives the engine that calls it
    Engine engine;
    engine.AddSystem(&renderer);
    engine.LoadScene("table", BuildTable);
    for (int i = 0; i < 10; ++i) engine.Tick(1.f / 60.f);  // uploads and warm-up
    renderer.Finish();

    std::vector<double> frames;
    frames.reserve(kFrames);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Tick(1.f / 60.f);
        window->Swap();
        renderer.Finish();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p90_ms"] = frames[frames.size() * 9 / 10];
}
BENCHMARK(BM_RenderFrame)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace
