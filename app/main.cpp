// feltline: the desktop program. Opens the window, runs the engine's frames and draws them.
#include <SDL.h>
#include <malloc.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/strings.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/platform/services.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/ui/event_system.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kFirstScene = "Loading";
constexpr const char* kGameScene = "Game";
constexpr const char* kSceneLoaderType = "SceneLoader";
constexpr const char* kDemoScene = "Demo";
constexpr int kFallbackFrameRate = 60;  // frames a second when neither the game nor vsync sets a pace
constexpr float kScreenshotFrameSeconds = 1.f / 60.f;  // fixed steps make screenshots repeatable
constexpr int kMinimumWindowSide = 64;                 // pixels
constexpr int kMaximumWindowSide = 16384;

constexpr const char* kUsage =
    "usage: feltline [options]\n"
    "  --width W          window width in pixels (default 1136)\n"
    "  --height H         window height in pixels (default 640)\n"
    "  --fullscreen       start in full screen (F11 switches at any time)\n"
    "  --screenshot PATH  write frame N (see --frames) as a PNG and exit\n"
    "  --frames N         run N frames and exit (default with --screenshot: 60)\n"
    "  --seed N           seed of the random generator (default: from the clock)\n"
    "  --help             show this text\n";

struct Options {
    eng::WindowSettings window;
    std::string screenshot;
    int frames = 0;  // 0: run until the window closes
    std::optional<uint64_t> seed;
};

// Parses the command line; prints the reason and returns nothing when it is wrong.
std::optional<Options> Parse(int argc, char** argv, bool& help) {
    Options o;
    auto number = [&](int& i, std::string_view flag, int lo, int hi) -> std::optional<int> {
        if (i + 1 >= argc) {
            std::fprintf(stderr, "feltline: %.*s needs a value\n", static_cast<int>(flag.size()), flag.data());
            return std::nullopt;
        }
        const auto v = eng::Strings::ParseInt(argv[++i]);
        if (!v || *v < lo || *v > hi) {
            std::fprintf(stderr, "feltline: %.*s wants a whole number from %d to %d, not '%s'\n",
                         static_cast<int>(flag.size()), flag.data(), lo, hi, argv[i]);
            return std::nullopt;
        }
        return v;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--fullscreen") {
            o.window.fullscreen = true;
        } else if (a == "--width" || a == "--height") {
            const auto v = number(i, a, kMinimumWindowSide, kMaximumWindowSide);
            if (!v) return std::nullopt;
            (a == "--width" ? o.window.width : o.window.height) = *v;
        } else if (a == "--frames") {
            const auto v = number(i, a, 1, 1000000000);
            if (!v) return std::nullopt;
            o.frames = *v;
        } else if (a == "--seed") {
            const auto v = number(i, a, 0, 2147483647);
            if (!v) return std::nullopt;
            o.seed = static_cast<uint64_t>(*v);
        } else if (a == "--screenshot") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "feltline: --screenshot needs a file name\n");
                return std::nullopt;
            }
            o.screenshot = argv[++i];
        } else {
            std::fprintf(stderr, "feltline: unknown option '%s'\n%s", argv[i], kUsage);
            return std::nullopt;
        }
    }
    if (!o.screenshot.empty() && o.frames == 0) o.frames = 60;
    return o;
}

// Shown until the game's scenes are part of the program: a lit cloth and a few balls.
void BuildDemoScene(eng::Scene& scene) {
    using namespace eng;
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().setPosition({0.f, 9.f, -13.f});
    camera.transform().setEulerAngles({35.f, 0.f, 0.f});
    camera.AddComponent<Camera>().fieldOfView = 50.f;

    GameObject& sun = scene.CreateObject("Light");
    sun.transform().setEulerAngles({50.f, 30.f, 0.f});
    sun.AddComponent<Light>().intensity = 0.9f;

    auto add = [&](const char* name, std::shared_ptr<Mesh> mesh, Color color, Vector3 position, bool shadow) {
        GameObject& go = scene.CreateObject(name);
        go.transform().setPosition(position);
        go.AddComponent<MeshFilter>().mesh = std::move(mesh);
        auto& r = go.AddComponent<MeshRenderer>();
        auto material = std::make_shared<Material>(color);
        material->glossiness = shadow ? 0.8f : 0.1f;
        material->specular = shadow ? 0.6f : 0.05f;
        r.setSharedMaterial(material);
        r.contactShadow = shadow;
    };
    add("Cloth", Mesh::Plane(20.f, 12.f), Color(0.1f, 0.45f, 0.2f), {}, false);
    const auto ball = Mesh::Sphere(0.5f);
    const Color colors[] = {Color::white(), Color(0.95f, 0.75f, 0.1f), Color(0.1f, 0.2f, 0.8f), Color(0.8f, 0.1f, 0.1f),
                            Color(0.05f, 0.05f, 0.05f)};
    for (int i = 0; i < 5; ++i)
        add("Ball", ball, colors[i], {-4.f + 2.f * i, 0.5f, static_cast<float>(i % 2)}, true);
}

// CPU seconds so far of every thread of the process, or of the calling thread.
double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void SetScreenFromWindow(const eng::Window& window) {
    eng::Screen::SetSize(window.drawableWidth(), window.drawableHeight());
}

}  // namespace

int main(int argc, char** argv) {
    const auto launched = Clock::now();
    // The GL driver frees and takes back a large block every frame: without this glibc hands it to the
    // system each time and faults it in again.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    bool help = false;
    const auto options = Parse(argc, argv, help);
    if (help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!options) return 2;

    eng::Random::InitState(options->seed ? *options->seed
                                         : static_cast<uint64_t>(Clock::now().time_since_epoch().count()));
    auto window = eng::Window::Open(options->window);
    if (!window) return 1;
    SetScreenFromWindow(*window);

    eng::Engine engine;
    eng::PhysicsWorld physics(engine);
    eng::SdlInput desktopInput;
    eng::InputSystem input(engine, &desktopInput);
    eng::EventSystem events(engine);
    eng::RenderSystem renderer(engine, window.get());
    eng::AttachServiceSystems();

    // The loading scene only makes sense once its loader exists; until then the game scene starts directly.
    const bool hasLoader = eng::TypeRegistry::Find(kSceneLoaderType) != nullptr;
    const char* first = hasLoader && eng::SceneManager::IsRegistered(kFirstScene) ? kFirstScene : kGameScene;
    const bool demo = !eng::SceneManager::IsRegistered(first);
    if (demo) engine.LoadScene(kDemoScene, BuildDemoScene);
    else engine.LoadScene(first);

    const bool fixedSteps = !options->screenshot.empty();
    auto last = Clock::now();
    auto nextFrame = last;
    bool running = true;
    int frames = 0;
    // For the closing line: how many frames were shown after the first, and at what cost.
    bool firstShown = false;
    long framesShown = 0;
    auto firstShownAt = last;
    double firstShownCpu = 0.0, firstShownMainCpu = 0.0;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                running = false;
            } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                SetScreenFromWindow(*window);
            } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) {
                if (!e.key.repeat) window->SetFullscreen(!window->fullscreen());
            } else if (demo && e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) {
                running = false;  // the demo has no back key of its own
            } else {
                desktopInput.HandleEvent(e);
            }
        }
        if (!running || eng::Application::quitRequested()) break;

        // A hidden or minimised window draws nothing (the game still runs).
        const bool drawn = window->shown();
        renderer.SetDrawing(drawn);

        const auto now = Clock::now();
        const float realSeconds = fixedSteps ? kScreenshotFrameSeconds : std::chrono::duration<float>(now - last).count();
        last = now;
        engine.Tick(realSeconds);
        ++frames;
        if (eng::Application::quitRequested()) break;

        if (options->frames > 0 && frames >= options->frames) {
            if (!options->screenshot.empty()) {
                if (!renderer.SaveScreenshot(options->screenshot)) return 1;
                eng::Log::Info("screenshot of frame ", frames, " written to ", options->screenshot);
            }
            break;
        }
        if (drawn) {
            window->Swap();
            if (!firstShown) {
                firstShown = true;
                firstShownAt = Clock::now();
                firstShownCpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
                firstShownMainCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
                eng::Log::Info("first frame shown ", std::chrono::duration<double>(firstShownAt - launched).count(),
                               " s after start");
            }
            ++framesShown;
        }

        // Pace to the game's frame rate without spinning; vsync alone paces when the game sets none and a
        // frame is swapped.
        const int rate = engine.targetFrameRate > 0 ? engine.targetFrameRate : (window->vsync() && drawn ? 0 : kFallbackFrameRate);
        if (rate > 0 && !fixedSteps) {
            nextFrame += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
            const auto after = Clock::now();
            if (nextFrame < after) nextFrame = after;  // a slow frame does not make the next ones rush
            else std::this_thread::sleep_until(nextFrame);
        }
    }
    if (framesShown > 1) {
        const double seconds = std::chrono::duration<double>(Clock::now() - firstShownAt).count();
        const double cpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - firstShownCpu;
        const double mainCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - firstShownMainCpu;
        const double frames = static_cast<double>(framesShown - 1);
        eng::Log::Info("shown ", framesShown - 1, " frames in ", seconds, " s after the first: ", frames / seconds,
                       " a second, ", cpu * 1000.0 / frames, " ms of CPU each, ", mainCpu * 1000.0 / frames,
                       " ms of it on the main thread");
    }
    return 0;
}
