// The application as the game sees it: opening web links, quitting, the screen's sleep timeout and the
// frame rate it asks for.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {

namespace SleepTimeout {
inline constexpr int NeverSleep = -1;     // the screen saver is held off while this is set
inline constexpr int SystemSetting = -2;  // the desktop decides
}  // namespace SleepTimeout

class Application {
public:
    // Opens an http or https address with the desktop's opener: the program is started through
    // posix_spawnp with the address as its one argument, never through a shell, and reaped later.
    // Refuses (with a log line) any other scheme, an address without a host, longer than kMaxURLBytes or
    // with anything but printable ASCII (no spaces, no control characters). True when the opener started.
    static bool OpenURL(const std::string& url);
    static bool IsOpenableURL(std::string_view url, std::string* why = nullptr);
    static constexpr size_t kMaxURLBytes = 2048;

    // The opener program: the last SetURLOpener with a non-empty name, else $FELTLINE_URL_OPENER, else
    // xdg-open. A name without a slash is looked up on PATH.
    static void SetURLOpener(std::string program);
    static std::string URLOpener();

    // Asks the program to end after this frame; the desktop program's loop reads the flag.
    static void Quit();
    static bool quitRequested();

    // Closing the window: the desktop program calls RequestClose, which runs the close handler (the
    // game's own way out, which ends in Quit) and then quits in any case, also when there is no handler
    // or it fails (logged).
    static void SetCloseHandler(std::function<void()> handler);
    static void RequestClose();

    // SleepTimeout::NeverSleep or SystemSetting (any other value counts as SystemSetting: the desktop
    // has no per-program timeout). Applied through SDL whenever its video part is running.
    static void SetSleepTimeout(int timeout);
    static int sleepTimeout();

    // The engine's target frame rate (-1: as fast as the display allows).
    static void SetTargetFrameRate(int framesPerSecond);
    static int targetFrameRate();
};

}  // namespace eng
