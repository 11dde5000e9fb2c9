// One drawn frame at 1280x720 of a table with 16 glossy balls, contact shadows, a cue and two lights, and
// the canvas of the in-game display over it, on the machine's GL (llvmpipe here). Reports the median frame time over 300 frames.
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
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace {

using namespace eng;

constexpr int kWidth = 1280, kHeight = 720;
// Sets both the benchmark's iteration count and the space reserved for the timings. It must stay
// above 0, as the statistics index into the timings without an empty check.
constexpr int kFrames = 300;
constexpr int kBalls = 16;
constexpr float kBallRadius = 0.5f;  // world units

// Returns the renderer so that callers can go on to set its options or reach its transform, as the
// balls and the cue's shaft do.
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

    // One cloth material serves the bed and all four cushions, and one wood material the frame and
    // the cue, so changing either alters every object that uses it.
    auto cloth = std::make_shared<Material>(Color(0.1f, 0.5f, 0.25f));
    cloth->specular = 0.05f;
    auto wood = std::make_shared<Material>(Color(0.35f, 0.18f, 0.08f));
    Add(s, "Floor", Mesh::Plane(120.f, 120.f), std::make_shared<Material>(Color(0.2f, 0.2f, 0.22f)), {0.f, -6.f, 0.f});
    Add(s, "Cloth", Mesh::Plane(40.f, 20.f), cloth, {});
    // The box is 2 high and centred at -1.01, so its top lies at -0.01. That small gap below the
    // cloth keeps the two surfaces from fighting over the same depth.
    Add(s, "Frame", Mesh::Box({44.f, 2.f, 24.f}), wood, {0.f, -1.01f, 0.f});
    // Each pair is a centre and a size. The inner faces meet the edges of the 40 by 20 cloth:
    // 10.75 - 0.75 = 10 and 20.75 - 0.75 = 20.
    const Vector3 rails[][2] = {{{0.f, 0.5f, 10.75f}, {40.f, 1.f, 1.5f}}, {{0.f, 0.5f, -10.75f}, {40.f, 1.f, 1.5f}},
                                {{20.75f, 0.5f, 0.f}, {1.5f, 1.f, 20.f}}, {{-20.75f, 0.5f, 0.f}, {1.5f, 1.f, 20.f}}};
    for (const auto& rail : rails) Add(s, "Cushion", Mesh::Box(rail[1]), cloth, rail[0]);

    // All balls share this mesh, but each gets its own material for its colour.
    auto sphere = Mesh::Sphere(kBallRadius, 32, 16);
    for (int i = 0; i < kBalls; ++i) {
        auto material = std::make_shared<Material>(Color::Lerp(Color(0.9f, 0.8f, 0.1f), Color(0.7f, 0.1f, 0.2f), i / 15.f));
        material->glossiness = 0.8f;
        material->specular = 0.6f;
        // A rack of 15 in a triangle and the cue ball in front.
        int row = 0, inRow = i;
        while (inRow > row) inRow -= ++row;
        // The loop above turns the index into a row and a place in it by taking off the length of
        // each full row. For i = 4 it goes 4, 3, 1 and stops in row 2 at place 1, which gives x =
        // 9.74 and z = 0, the middle of that row. The spacing of 1.02 leaves a small gap between
        // balls of diameter 1. The last index ignores the result and becomes the cue ball.
        const Vector3 p = i == kBalls - 1 ? Vector3(-10.f, kBallRadius, 0.f)
                                          : Vector3(8.f + row * 0.87f, kBallRadius, (inRow - row * 0.5f) * 1.02f);
        Add(s, "Ball", sphere, material, p).contactShadow = true;
    }
    GameObject& cue = s.CreateObject("Cue");
    cue.transform().setPosition({-10.6f, kBallRadius + 0.3f, 0.f});
    cue.transform().setEulerAngles({-5.f, 270.f, 0.f});
    // The shaft is a child of the cue object and is placed at the parent's own position. Clearing
    // its local rotation makes it follow the tilt and heading set on the parent.
    Add(s, "Shaft", Mesh::TaperedCylinder(0.18f, 0.08f, 16.f, 24), wood, cue.transform().position(), &cue.transform())
        .transform()
        .setLocalEulerAngles({0.f, 0.f, 0.f});
}

// Both anchors and the pivot get the same point, so the position is an offset between matching
// corners of element and parent. Anchor {1, 1} with position {-10, -10} puts the top right corner
// 10 units in from the parent's top right corner.
GameObject& Element(Scene& s, const char* name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject& go = s.CreateObjectWith<RectTransform>(name, &parent);
    RectTransform& rt = *RectOf(go);
    rt.SetAnchors(anchor, anchor);
    rt.setPivot(anchor);
    rt.setAnchoredPosition(position);
    rt.setSizeDelta(size);
    return go;
}

Text& Label(Scene& s, const char* name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size,
            const char* text, int fontSize, TextAnchor alignment) {
    Text& t = Element(s, name, parent, anchor, position, size).AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.alignment = alignment;
    return t;
}

// The in-game display: two player panels with names and scores, a row of ball icons each, the shot
// power bar, the spin marker, a message and the menu and camera buttons.
void BuildDisplay(Scene& s) {
    GameObject& canvasObject = s.CreateObjectWith<RectTransform>("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    // The positions and sizes below are laid out for this resolution, not for the 1280x720 window.
    canvas.referenceResolution = {1136.f, 640.f};
    canvas.matchWidthOrHeight = 1.f;
    Transform& root = canvasObject.transform();
    const Color panel(0.f, 0.f, 0.f, 0.55f);
    for (int player = 0; player < 2; ++player) {
        // Player 0 sits at the top left and player 1 at the top right. The sign in side turns the
        // horizontal offset inward for both: +10 from the left edge, -10 from the right.
        const Vector2 anchor(player == 0 ? 0.f : 1.f, 1.f);
        const float side = player == 0 ? 1.f : -1.f;
        GameObject& box = Element(s, "PlayerPanel", root, anchor, {side * 10.f, -10.f}, {380.f, 90.f});
        box.AddComponent<Image>().color = panel;
        Label(s, "Name", box.transform(), {0.f, 1.f}, {12.f, -8.f}, {250.f, 34.f}, player == 0 ? "Player One" : "Computer",
              26, TextAnchor::UpperLeft);
        Label(s, "Score", box.transform(), {1.f, 1.f}, {-12.f, -8.f}, {100.f, 34.f}, "3", 28, TextAnchor::UpperRight);
        // Icons 30 wide at a step of 36 leave gaps of 6. The last starts at 12 + 216 = 228 and
        // ends at 258, inside the panel's width of 380.
        for (int i = 0; i < 7; ++i)
            Element(s, "BallIcon", box.transform(), {0.f, 0.f}, {12.f + 36.f * i, 8.f}, {30.f, 30.f})
                .AddComponent<Image>()
                .color = Color::Lerp(Color::yellow(), Color::red(), i / 6.f);
    }
    GameObject& power = Element(s, "PowerBar", root, {0.f, 0.f}, {20.f, 20.f}, {40.f, 300.f});
    power.AddComponent<Image>().color = panel;
    // Inset by 4 on each side of the bar: 40 - 8 = 32 wide and 300 - 8 = 292 high.
    Image& fill = Element(s, "PowerFill", power.transform(), {0.f, 0.f}, {4.f, 4.f}, {32.f, 292.f}).AddComponent<Image>();
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Vertical;
    fill.fillAmount = 0.6f;
    fill.color = Color(1.f, 0.5f, 0.1f);
    Element(s, "Spin", root, {1.f, 0.f}, {-20.f, 20.f}, {110.f, 110.f}).AddComponent<Image>().color = Color::white();
    Label(s, "Message", root, {0.5f, 0.f}, {0.f, 30.f}, {600.f, 80.f}, "Player One to break. Drag to aim, then pull the cue back.",
          24, TextAnchor::MiddleCenter);
    // The offsets come out as -45 and 45, so two buttons 80 wide stand 10 apart around the centre.
    for (int i = 0; i < 2; ++i)
        Element(s, "Button", root, {0.5f, 1.f}, {(i - 0.5f) * 90.f, -14.f}, {80.f, 50.f}).AddComponent<Image>().color = panel;
}

void BM_RenderFrame(benchmark::State& state) {
    // Must run before the window opens, since SDL reads the variable when its video starts. The
    // final 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);  // no display needed; the same pixels as a window
    WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.visible = false;
    // With vsync on, Swap could wait for the display, and that wait would be counted as frame
    // time.
    settings.vsync = false;
    auto window = Window::Open(settings);
    if (!window) {
        state.SkipWithError("no GL window");
        return;
    }
    Screen::SetSize(window->drawableWidth(), window->drawableHeight());
    Engine engine;
    RenderSystem renderer(engine, window.get());
    engine.LoadScene("table", [](Scene& s) {
        BuildTable(s);
        BuildDisplay(s);
    });
    for (int i = 0; i < 10; ++i) engine.Tick(1.f / 60.f);  // uploads and warm-up
    // Closes the warm-up the way each timed frame is closed, so that its pending drawing is not
    // charged to the first measurement.
    renderer.Finish();

    std::vector<double> frames;
    frames.reserve(kFrames);
    for (auto _ : state) {
        // The span covers the tick, the swap and Finish. Without Finish, drawing still queued
        // could slip into a later frame's time.
        const auto start = std::chrono::steady_clock::now();
        engine.Tick(1.f / 60.f);
        window->Swap();
        renderer.Finish();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // Taken after the loop, so saving the picture does not affect the timings.
    if (const char* path = std::getenv("FELTLINE_BENCH_PICTURE")) renderer.SaveScreenshot(path);
    std::sort(frames.begin(), frames.end());
    // With 300 sorted times this is index 150, the upper of the two middle values; the 90th
    // percentile below is index 270.
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p90_ms"] = frames[frames.size() * 9 / 10];
}
// The fixed count overrides the library's own choice of iterations, so the percentiles rest on the
// same number of frames in each run.
BENCHMARK(BM_RenderFrame)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace
