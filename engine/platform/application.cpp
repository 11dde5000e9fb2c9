/*
 * Keeps one process-wide state behind the static calls of Application and hands the per-frame work
 * to a registered engine system. OpenURL checks the address, spawns the opener and stores its pid;
 * the system's BeginFrame later collects the finished child and applies the sleep timeout again.
 * Quit only sets a flag that quitRequested reads back. State and system are created on first use,
 * so static initialisers can reach them in any order.
 */
#include "engine/platform/application.h"

#include <SDL.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/services.h"

extern char** environ;

namespace eng {

namespace {

constexpr const char* kDefaultOpener = "xdg-open";

struct AppState {
    std::string opener;
    std::vector<pid_t> children;  // openers not reaped yet
    // Only this field is atomic; the others need callers that do not touch them from several
    // threads at once.
    std::atomic<bool> quit{false};
    std::function<void()> closeHandler;
    int sleepTimeout = SleepTimeout::SystemSetting;
};

AppState& State() {
    // Never deleted, so the state stays valid for code that runs during static destruction.
    static AppState* s = new AppState;
    return *s;
}

void ReapOpeners() {
    auto& children = State().children;
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](pid_t pid) {
                                      int status = 0;
                                      // WNOHANG gives 0 while the opener still runs, and the pid
                                      // then stays in the list. ECHILD means there is no such
                                      // child left to wait for; without that case the entry would
                                      // stay forever. Waiting for single pids leaves the exit
                                      // status of other child processes alone.
                                      const pid_t r = waitpid(pid, &status, WNOHANG);
                                      return r == pid || (r < 0 && errno == ECHILD);
                                  }),
                   children.end());
}

void ApplySleepTimeout() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    const bool wantSaver = State().sleepTimeout != SleepTimeout::NeverSleep;
    // Compared first, so that the call in each frame changes nothing in SDL unless the two differ.
    if (static_cast<bool>(SDL_IsScreenSaverEnabled()) == wantSaver) return;
    if (wantSaver) SDL_EnableScreenSaver();
    else SDL_DisableScreenSaver();
}

class AppSystem final : public EngineSystem {
public:
    // SDL holds the screen saver off whenever its video starts, so the wish is re-applied every frame.
    void BeginFrame() override {
        ApplySleepTimeout();
        if (!State().children.empty()) ReapOpeners();
    }
};

AppSystem& System() {
    static AppSystem* system = new AppSystem;
    return *system;
}

// The initialiser exists for its side effect: it registers the system during static
// initialisation. The comma expression gives the constant a value.
[[maybe_unused]] const bool systemRegistered = (RegisterServiceSystem(System()), true);

// Only `s` is lowered, so `prefix` must be given in lower case. The cast matters because tolower
// is undefined for negative char values.
bool HasPrefixNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool Application::IsOpenableURL(std::string_view url, std::string* why) {
    const auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (url.size() > kMaxURLBytes) return refuse("the address is too long");
    for (const char c : url) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b >= 0x7F) return refuse("the address holds a space, a control character or non-ASCII text");
    }
    // Length of the matched scheme with its slashes, which is where the authority starts. If no
    // '/', '?' or '#' follows, substr clamps the oversized count and the authority runs to the
    // end.
    size_t rest;
    if (HasPrefixNoCase(url, "http://")) rest = 7;
    else if (HasPrefixNoCase(url, "https://")) rest = 8;
    else return refuse("only http and https addresses are opened");
    // The host: the authority up to the path, without the user part and the port.
    std::string_view authority = url.substr(rest, url.find_first_of("/?#", rest) - rest);
    // The last '@' ends the user part, so an earlier one counts as part of it. From u@h:80 this
    // leaves h:80, and the port cut below leaves h.
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority;
    // A bracketed host may contain colons, so it is cut at the bracket and not at the first colon:
    // [a:b]:80 gives a:b. Without a closing bracket the host becomes empty and is refused below.
    if (!host.empty() && host.front() == '[') {
        const size_t close = host.find(']');
        host = close == std::string_view::npos ? std::string_view() : host.substr(1, close - 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    if (host.empty()) return refuse("the address has no host");
    return true;
}

bool Application::OpenURL(const std::string& url) {
    AttachServiceSystems();
    ReapOpeners();
    std::string why;
    if (!IsOpenableURL(url, &why)) {
        Log::Warning("open link: refused (", why, "): ", url.substr(0, 200));
        return false;
    }
    // A local copy, because argv points into this string until the spawn returns.
    const std::string opener = URLOpener();
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    // Blocked and ignored signals are inherited across exec. The opener therefore starts with an
    // empty mask and the default SIGPIPE action, whatever this process has set.
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // The mask and the default set take effect only when these flags name them.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::vector<char*> argv = {const_cast<char*>(opener.c_str()), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, opener.c_str(), nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    // posix_spawnp returns the error number itself and does not report through errno.
    if (err != 0) {
        Log::Error("open link: cannot start ", opener, ": ", std::strerror(err));
        return false;
    }
    // From here ReapOpeners owns the pid. It discards the exit status, so an opener that starts
    // and then fails is not reported.
    State().children.push_back(pid);
    return true;
}

void Application::SetURLOpener(std::string program) { State().opener = std::move(program); }

std::string Application::URLOpener() {
    if (!State().opener.empty()) return State().opener;
    if (const char* env = std::getenv("FELTLINE_URL_OPENER"); env && *env) return env;
    return kDefaultOpener;
}

void Application::Quit() { State().quit = true; }

bool Application::quitRequested() { return State().quit; }

void Application::SetCloseHandler(std::function<void()> handler) { State().closeHandler = std::move(handler); }

void Application::RequestClose() {
    // Runs a copy, so the handler may replace or clear the stored one while it is running.
    if (const auto handler = State().closeHandler) {
        try {
            handler();
        } catch (const std::exception& e) {
            Log::Error("closing the window: ", e.what());
        }
    }
    Quit();
}

void Application::SetSleepTimeout(int timeout) {
    State().sleepTimeout = timeout == SleepTimeout::NeverSleep ? timeout : SleepTimeout::SystemSetting;
    AttachServiceSystems();
    // Takes effect at once when SDL video is running; otherwise BeginFrame applies it in a later
    // frame.
    ApplySleepTimeout();
}

int Application::sleepTimeout() { return State().sleepTimeout; }

void Application::SetTargetFrameRate(int framesPerSecond) {
    // Without an engine the value is not kept, and the getter answers -1.
    if (Engine::exists()) Engine::current().targetFrameRate = framesPerSecond;
}

int Application::targetFrameRate() { return Engine::exists() ? Engine::current().targetFrameRate : -1; }

}  // namespace eng
