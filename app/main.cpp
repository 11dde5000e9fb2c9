// feltline: the desktop program. Opens the window, runs the engine's frames and draws them.
#include <SDL.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "content/vocabulary/names.h"
#include "content/vocabulary/web_addresses.h"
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

constexpr int kFallbackFrameRate = 60;                 // frames a second when neither the game nor vsync sets a pace
constexpr float kScreenshotFrameSeconds = 1.f / 60.f;  // fixed steps make screenshots repeatable
// Both limits are inclusive and apply to --width and --height alike.
constexpr int kMinimumWindowSide = 64;                 // pixels
constexpr int kMaximumWindowSide = 16384;

// The defaults quoted here are plain text. Keep 1136 and 640 in step with eng::WindowSettings, and
// 60 with the last step of Parse.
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
    // Empty means no screenshot. A path also switches main to fixed time steps and turns off its
    // frame pacing.
    std::string screenshot;
    int frames = 0;  // 0: run until the window closes
    // Kept optional because 0 is a valid seed, so no number could stand for "not given".
    std::optional<uint64_t> seed;
};

// Parses the command line; prints the reason and returns nothing when it is wrong.
std::optional<Options> Parse(int argc, char** argv, bool& help) {
    Options o;
    // Reads the value after a flag. It takes i by reference and moves it onto the value, so the
    // caller's loop then steps to the next flag. With "--width 800" at 1 and 2, i becomes 2 here
    // and the loop goes on at 3.
    auto number = [&](int& i, std::string_view flag, int lo, int hi) -> std::optional<int> {
        if (i + 1 >= argc) {
            std::fprintf(stderr, "feltline: %.*s needs a value\n", static_cast<int>(flag.size()), flag.data());
            return std::nullopt;
        }
        const auto v = eng::Strings::ParseInt(argv[++i]);
        // The empty check comes first, because the range tests read the parsed number.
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
            // Parsing goes on after --help. Main looks at this flag before the result, so "--help
            // --bogus" prints the error and then the usage with status 0, while "--bogus --help"
            // stops at the first word with status 2.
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
    // Done after the loop so that the order of the flags does not matter. Since --frames accepts
    // nothing below 1, a 0 here means it was not given.
    if (!o.screenshot.empty() && o.frames == 0) o.frames = 60;
    return o;
}

// The web addresses of this run, from the environment: FELTLINE_BUILT_IN_LINK, FELTLINE_LINK_TEXT_URL,
// FELTLINE_PROMOTION_URL and FELTLINE_PAGE_URL_A to _E. Taken as they stand: what may be fetched or
// opened is decided where that happens.
void ReadWebAddresses() {
    feltline::web::Addresses& a = feltline::web::CurrentAddresses();
    const auto read = [](const char* variable, std::string& into) {
        if (const char* value = std::getenv(variable)) {
            into = value;
            eng::Log::Info("web addresses: ", variable, " set");
        }
    };
    read("FELTLINE_BUILT_IN_LINK", a.builtInLink);
    read("FELTLINE_LINK_TEXT_URL", a.linkText);
    read("FELTLINE_PROMOTION_URL", a.promotion);
    const char* pages[] = {"FELTLINE_PAGE_URL_A", "FELTLINE_PAGE_URL_B", "FELTLINE_PAGE_URL_C", "FELTLINE_PAGE_URL_D",
                           "FELTLINE_PAGE_URL_E"};
    for (size_t i = 0; i < a.pages.size(); ++i) read(pages[i], a.pages[i]);
}

// CPU seconds so far of every thread of the process, or of the calling thread.
double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0 || (width == eng::Screen::width() && height == eng::Screen::height())) return;
    eng::Screen::SetSize(width, height);
    eng::Log::Info("window: ", width, "x", height);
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
    eng::Screen::SetSize(window->drawableWidth(), window->drawableHeight());

    eng::Engine engine;
    eng::PhysicsWorld physics(engine);
    eng::SdlInput desktopInput;
    eng::InputSystem input(engine, &desktopInput);
    eng::EventSystem events(engine);
    eng::RenderSystem renderer(engine, window.get());
    eng::AttachServiceSystems();
    ReadWebAddresses();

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
    // For the closing line: how many frames were shown after the first, and at what cost.
    bool firstShown = false;
    long framesShown = 0;
    auto firstShownAt = last;
    double firstShownCpu = 0.0, firstShownMainCpu = 0.0;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                eng::Application::RequestClose();  // the game's own quit: what it must keep, it saves
                running = false;
            } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The event carries the size the window really got; without a window manager, asking
                // the window right after F11 gives the size it was asked for instead.
                SetScreenSize(e.window.data1, e.window.data2);
            } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) {
                if (!e.key.repeat) window->SetFullscreen(!window->fullscreen());
            } else {
                desktopInput.HandleEvent(e);
            }
        }
        if (!running || eng::Application::quitRequested()) break;

        // A hidden or minimised window draws nothing (the game still runs).
        const bool drawn = window->shown();
        renderer.SetDrawing(drawn);

        const auto now = Clock::now();
        const float realSeconds =
            fixedSteps ? kScreenshotFrameSeconds : std::chrono::duration<float>(now - last).count();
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
        const int rate =
            engine.targetFrameRate > 0 ? engine.targetFrameRate : (window->vsync() && drawn ? 0 : kFallbackFrameRate);
        if (rate > 0 && !fixedSteps) {
            nextFrame += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
            const auto after = Clock::now();
            if (nextFrame < after) nextFrame = after;  // a slow frame does not make the next ones rush
            else std::this_thread::sleep_until(nextFrame);
        }
    }
    // However the run ends, the game hears of it while its scene still stands.
    engine.SendApplicationQuit();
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
