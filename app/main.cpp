// feltline: the desktop program. Opens the window, runs the engine's frames and draws them.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "content/vocabulary/names.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/strings.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/platform/services.h"
#include "engine/render/render_system.h"
#include "engine/render/window.h"
#include "engine/ui/control_report.h"
#include "engine/ui/event_system.h"

namespace {

using Clock = std::chrono::steady_clock;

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

void SetScreenFromWindow(const eng::Window& window) {
    eng::Screen::SetSize(window.drawableWidth(), window.drawableHeight());
}

}  // namespace

int main(int argc, char** argv) {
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

    // The loading scene comes first: it loads the game scene and hands over to it.
    const std::string firstScene(feltline::names::kLoadingScene);
    if (!eng::SceneManager::IsRegistered(firstScene)) {
        eng::Log::Error("feltline: the program has no scene named '", firstScene, "'");
        return 1;
    }
    // Scripts that drive the program ask for the controls' places: they click by name, not by guess.
    std::optional<eng::ControlReport> controlReport;
    if (const char* v = std::getenv("FELTLINE_LOG_CONTROLS"); v && std::string_view(v) == "1")
        controlReport.emplace(engine);
    engine.LoadScene(firstScene);

    const bool fixedSteps = !options->screenshot.empty();
    auto last = Clock::now();
    auto nextFrame = last;
    bool running = true;
    int frames = 0;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                running = false;
            } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                SetScreenFromWindow(*window);
            } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) {
                if (!e.key.repeat) window->SetFullscreen(!window->fullscreen());
            } else {
                desktopInput.HandleEvent(e);
            }
        }
        if (!running || eng::Application::quitRequested()) break;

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
        window->Swap();

        // Pace to the game's frame rate without spinning; vsync alone paces when the game sets none.
        const int rate = engine.targetFrameRate > 0 ? engine.targetFrameRate : (window->vsync() ? 0 : kFallbackFrameRate);
        if (rate > 0 && !fixedSteps) {
            nextFrame += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
            const auto after = Clock::now();
            if (nextFrame < after) nextFrame = after;  // a slow frame does not make the next ones rush
            else std::this_thread::sleep_until(nextFrame);
        }
    }
    return 0;
}
